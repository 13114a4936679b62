// A ball of smoke as a volume: it meets the ground softly and also blinds an eye inside it. Drawn by its back faces.
#include "Frame"
#include "Mesh"

#ifdef VERTEX
out vec3 Position;

void main()
{
    Position = vec4(VertexPosition, 1.0) * Model;
    gl_Position = WorldToClip * vec4(Position, 1.0);
}
#else
#include "Fog"

uniform sampler2D DepthMap;
uniform vec2 TargetSize;
uniform vec3 Center;
uniform vec3 Radii;
uniform vec4 Color;
uniform float Seed;
uniform float Emissive;
in vec3 Position;
out vec4 Output;

void main()
{
    vec3 Direction = normalize(Position);
    float Solid = 1.0 / (InverseDistanceOf(textureLod(DepthMap, gl_FragCoord.xy / TargetSize, 0.0).r) * dot(Direction, ViewForward));

    // In the space where the ball has radius 1; distances along the ray stay in centimetres.
    vec3 Origin = -Center / Radii, Step = Direction / Radii;
    float Nearest = -dot(Origin, Step) / dot(Step, Step);
    vec3 Closest = Origin + Step * Nearest;
    float Core = max(1.0 - dot(Closest, Closest), 0.0);
    float HalfChord = sqrt(Core / dot(Step, Step));
    float Entry = max(Nearest - HalfChord, 0.0);
    float Crossed = max(min(Nearest + HalfChord, Solid) - Entry, 0.0);

    vec3 Skin = Origin + Step * (Entry + min(Crossed, 60.0) * 0.5);
    vec4 Noise = textureLod(NoiseMap, (Skin.xy + Skin.zz * vec2(0.8, -0.7)) * 0.09 + Seed * vec2(7.0, 3.0) + Time * 0.004, 0.0);
    float Billow = Noise.g * 0.65 + Noise.b * 0.35;
    float Opacity = (1.0 - exp(-Crossed * 0.02 * Saturate(Core * 1.7 - (1.0 - Billow) * 0.7))) * Color.a;

    vec3 Light = mix(AmbientBelow, AmbientAbove, 0.7 + 0.3 * Skin.z) + SunLight * (0.3 + 0.25 * dot(Skin, TowardsSun));
    // Fire is hottest in the middle, and sooty at the rim and in its folds.
    float Heat = Saturate(Core * 1.3 + Billow * 2.0 - 1.5);
    vec3 Fire = Color.rgb * vec3(Heat, Heat * Heat, Heat * Heat * Heat) + Light * 0.03;
    vec3 Seen = mix(Color.rgb * Light * (0.7 + 0.6 * Billow), Fire, Emissive);
    Output = vec4(ApplyFog(Seen, Direction, Entry) * Opacity, Opacity);
}
#endif
