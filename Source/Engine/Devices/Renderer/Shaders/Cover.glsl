// From the world's heights as seen from above, works out for each place:
//   r  the height of the topmost surface
//   g  the share of the sky that is seen from there
//   b  how much higher one must be to see nearly all of it
//   a  how near the surface is to ending in a drop, which lets light in beneath it
#include "Fullscreen"

#ifdef FRAGMENT
uniform sampler2D Source;
uniform float DepthCm;
uniform float WidthCm;

float HeightAt(vec2 Place)
{
    return (0.5 - textureLod(Source, Place, 0.0).r) * DepthCm;
}

void main()
{
    const int Directions = 8;
    const float NearCm = 45.0, MiddleCm = 130.0, FarCm = 340.0;

    float Height = HeightAt(Uv);
    float Hidden = 0.0, Tallest = 0.0, Drops = 0.0;
    for (int Index = 0; Index < Directions; ++Index)
    {
        vec3 Angles = (float(Index) + vec3(0.0, 0.33, 0.67)) * (6.28319 / float(Directions));
        vec3 Reaches = vec3(NearCm, MiddleCm, FarCm);
        vec3 X = cos(Angles) * Reaches / WidthCm, Y = sin(Angles) * Reaches / WidthCm;
        vec3 Rises = vec3(HeightAt(Uv + vec2(X.x, Y.x)), HeightAt(Uv + vec2(X.y, Y.y)), HeightAt(Uv + vec2(X.z, Y.z))) - Height;

        vec3 Slopes = max(Rises, 0.0) / Reaches;
        Hidden += dot(Slopes * Slopes / (1.0 + Slopes * Slopes), vec3(0.36, 0.34, 0.3));
        Tallest += max(max(Rises.x, Rises.y), max(Rises.z, 0.0));
        Drops += dot(smoothstep(120.0, 240.0, -Rises - Reaches * 0.7), vec3(0.33));
    }
    Output = vec4(Height, max(1.0 - 1.15 * Hidden / float(Directions), 0.3), 40.0 + 1.5 * Tallest / float(Directions),
                  min(2.0 * Drops / float(Directions), 1.0));
}
#endif
