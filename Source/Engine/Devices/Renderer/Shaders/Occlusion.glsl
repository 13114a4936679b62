// How open each visible point is, judged from the depth buffer alone.
#include "Frame"
#include "Fullscreen"

#ifdef FRAGMENT
uniform sampler2D DepthMap;
uniform float Intensity;

vec3 PositionAt(vec2 Place)
{
    vec2 Size = vec2(textureSize(DepthMap, 0));
    Place = (floor(Place * Size) + 0.5) / Size;
    return RayThrough(Place) / InverseDistanceOf(textureLod(DepthMap, Place, 0.0).r);
}

// Of the two neighbours, the one on the same surface.
vec3 TangentAt(vec2 Place, vec3 Position, vec2 Step)
{
    vec3 Ahead = PositionAt(Place + Step) - Position, Behind = Position - PositionAt(Place - Step);
    return dot(Ahead, Ahead) < dot(Behind, Behind) ? Ahead : Behind;
}

void main()
{
    const int Taps = 12;
    const float RadiusCm = 70.0, FarthestCm = 6000.0;

    vec2 Pixel = 1.0 / vec2(textureSize(DepthMap, 0));
    vec2 Place = Uv + Pixel * 0.25;
    vec3 Position = PositionAt(Place);
    vec3 Normal = normalize(cross(TangentAt(Place, Position, vec2(Pixel.x, 0.0)), TangentAt(Place, Position, vec2(0.0, Pixel.y))));
    Normal = faceforward(Normal, Position, Normal);

    float Ahead = dot(Position, ViewForward);
    vec2 Radius = min(RadiusCm / Ahead, 0.16) * 0.5 / vec2(length(ViewRight), length(ViewUp));
    // The pattern repeats every four pixels, which is what the blur after this pass spans.
    ivec2 Tile = ivec2(gl_FragCoord.xy) & 3;
    float Turn = float((Tile.x * 4 + Tile.y) * 7 % 16) / 16.0;

    float Hidden = 0.0;
    for (int Tap = 0; Tap < Taps; ++Tap)
    {
        float Angle = float(Tap) * 2.39996 + Turn * 6.28319;
        vec3 Offset = PositionAt(Place + vec2(cos(Angle), sin(Angle)) * Radius * ((float(Tap) + 0.5 + Turn) / float(Taps))) - Position;
        float Length = length(Offset) + 0.01;
        Hidden += Saturate(dot(Offset, Normal) / Length - 0.12) * Saturate(2.0 - Length / RadiusCm);
    }
    bool bFirstPerson = textureLod(DepthMap, Place, 0.0).r < FirstPersonDepthRange;
    Output = vec4(1.0 - Hidden * (bFirstPerson ? 0.0 : 1.7 * Intensity / float(Taps)) * Saturate(2.0 - 2.0 * Ahead / FarthestCm));
}
#endif
