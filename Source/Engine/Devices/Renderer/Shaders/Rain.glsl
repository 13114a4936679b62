// Falling drops, or with SPLASH their rings on the ground. The mesh is a heap of quads whose four corners share one
// position; the vertex colour holds the corner in red and green, and a random number in blue.
#include "Frame"
#include "Mesh"

#ifdef VERTEX
uniform float RainAmount;
uniform vec2 Wind;
// How far below OccCenter the rain lands, in rows from +X to -X and columns from -Y to +Y.
uniform sampler2D DataMap;
uniform vec3 OccCenter;
uniform float OccSize;
uniform float OccOn;
out vec2 Corner;
out vec2 AgeAndOpacity;

// The drops fill a box that repeats through the world, so that they stay put while the eye moves.
const vec3 FieldCm = vec3(1800.0, 1800.0, 1000.0);
const float FallCmPerSecond = 950.0;

vec3 WrapAroundEye(vec3 World)
{
    return (fract((World - Eye) / FieldCm + 0.5) - 0.5) * FieldCm;
}

float LandingHeight(vec3 Position)
{
    vec2 Place = (Position.xy + Eye.xy - OccCenter.xy) / OccSize;
    return OccOn > 0.5 ? OccCenter.z - Eye.z - textureLod(DataMap, 0.5 + vec2(Place.y, -Place.x), 0.0).r : -1e6;
}

void main()
{
    float Random = VertexColor.b;
    Corner = VertexColor.rg * 2.0 - 1.0;
#ifdef SPLASH
    float Cycle = mod(Time, 600.0) * 2.6 + Random * 97.0;
    float Age = fract(Cycle);
    vec3 Center = WrapAroundEye(VertexPosition + vec3(fract(floor(Cycle) * vec2(0.618, 0.414)), 0.0) * FieldCm);
    Center.z = LandingHeight(Center) + 1.5;
    vec3 Position = Center + vec3(Corner * (3.0 + 9.0 * Age), 0.0);
    float Opacity = (1.0 - Age) * 0.36;
    bool bShown = OccOn > 0.5;
#else
    const float Age = 0.0;
    // The drift repeats with the fall, so that a change of wind does not set the drops racing.
    float Fallen = fract(VertexPosition.z / FieldCm.z + mod(Time, 600.0) * (0.85 + 0.3 * Hash(VertexPosition.xy)) * FallCmPerSecond / FieldCm.z);
    vec3 Path = vec3(Wind / FallCmPerSecond, -1.0);
    vec3 Center = WrapAroundEye(vec3(VertexPosition.xy, 0.0) + Path * (Fallen * FieldCm.z));
    float Distance = length(Center);
    vec3 Side = normalize(cross(Path, Center)) * (0.16 + Distance * 0.0013);
    vec3 Position = Center + Side * Corner.x + Path * (Corner.y * 20.0);
    float Opacity = 0.28 * Saturate(Distance / 120.0 - 0.3) * Saturate(1.4 - Distance / 900.0);
    bool bShown = Center.z > LandingHeight(Center);
#endif
    AgeAndOpacity = vec2(Age, Opacity);
    gl_Position = bShown && Random < RainAmount ? WorldToClip * vec4(Position, 1.0) : vec4(2.0, 2.0, 2.0, 1.0);
}
#else
in vec2 Corner;
in vec2 AgeAndOpacity;
out vec4 Output;

void main()
{
#ifdef SPLASH
    float Shape = Saturate(1.0 - abs(length(Corner) - 0.75) * (3.0 + 3.0 * AgeAndOpacity.x)) * step(length(Corner), 1.0);
#else
    float Shape = (1.0 - abs(Corner.x)) * (1.0 - Corner.y * Corner.y);
#endif
    Output = vec4(FogColor * 0.8 + AmbientAbove * 0.7, Shape * AgeAndOpacity.y);
}
#endif
