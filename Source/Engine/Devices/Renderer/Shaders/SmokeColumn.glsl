// A distant fire's smoke: puffs that rise, swell and drift. The mesh is a heap of quads; the vertex colour holds the
// corner in red and green, and the puff's place in the queue in blue.
#include "Frame"
#include "Mesh"
#include "Fog"

uniform float Seed;

#ifdef VERTEX
// What the fog adds, and what it lets through.
out vec4 Haze;
out vec2 Corner;
out vec2 AgeAndRandom;

void main()
{
    const float HeightCm = 11000.0, RiseSeconds = 70.0;

    float Age = fract(VertexColor.b + Seed + Time / RiseSeconds);
    float Random = Hash(vec2(VertexColor.b, Seed) * 977.0);
    float Scale = length(Model[2].xyz);
    vec3 Drift = vec3(0.9, 0.35, 0.0) * (Age * Age * 4200.0) + vec3(cos(Random * 40.0), sin(Random * 40.0), 0.0) * (Age * 600.0);
    vec3 Center = vec4(0.0, 0.0, 0.0, 1.0) * Model + (Drift + vec3(0.0, 0.0, Age * HeightCm)) * Scale;

    Corner = VertexColor.rg * 2.0 - 1.0;
    vec3 Side = normalize(vec3(-Center.y, Center.x, 0.0));
    vec3 Position = Center + (Side * Corner.x + vec3(0.0, 0.0, Corner.y)) * ((600.0 + 1300.0 * Age) * Scale);
    float Distance = length(Position);
    Haze = vec4(ApplyFog(vec3(0.0), Position / Distance, Distance), 1.0 - FogOpacity(Position / Distance, Distance));
    AgeAndRandom = vec2(Age, Random);
    gl_Position = WorldToClip * vec4(Position, 1.0);
}
#else
uniform float Amount;
uniform float FireGlow;
uniform vec3 SmokeTint;
in vec4 Haze;
in vec2 Corner;
in vec2 AgeAndRandom;
out vec4 Output;

void main()
{
    float Age = AgeAndRandom.x;
    vec4 Noise = textureLod(NoiseMap, Corner * 0.16 + AgeAndRandom.y * vec2(7.0, 13.0), 0.0);
    float Shape = Saturate((1.0 - dot(Corner, Corner)) * (0.2 + 2.6 * Noise.g) - 0.55);
    float Opacity = Shape * Amount * Saturate(Age * 30.0) * Saturate(1.5 - 1.5 * Age);

    float Fire = Saturate(1.0 - Age * 4.0);
    vec3 Light = SmokeTint * (AmbientAbove + SunLight * 0.25) * (0.45 + 0.6 * Noise.b + 0.2 * Corner.y) +
                 vec3(1.0, 0.3, 0.05) * (FireGlow * 0.05 * Fire * Fire * Noise.r * (1.0 + 0.2 * sin(Time * 5.0 + Seed * 20.0)));
    Output = vec4(Light * Haze.a + Haze.rgb, Saturate(Opacity));
}
#endif
