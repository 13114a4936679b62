// What the lens does that changes slowly across the picture, in eight bits, which are the cheapest to enlarge: the root
// of the exposed bloom, and in alpha the light that the vignette and the grime let through.
#include "Frame"
#include "Fullscreen"

#ifdef FRAGMENT
// The scene at an eighth, a sixteenth and a thirty-second of its size.
uniform sampler2D BlurMap;
uniform sampler2D BloomMap;
uniform sampler2D Source;
uniform sampler2D ExposureMap;
uniform float Bloom, Vignette, Grime;

vec3 Blur(sampler2D Map)
{
    vec2 Step = 0.7 / vec2(textureSize(Map, 0));
    return (textureLod(Map, Uv + Step, 0.0) + textureLod(Map, Uv - Step, 0.0) +
            textureLod(Map, Uv + vec2(Step.x, -Step.y), 0.0) + textureLod(Map, Uv + vec2(-Step.x, Step.y), 0.0)).rgb * 0.25;
}

void main()
{
    vec3 Glow = (Blur(BlurMap) + Blur(BloomMap) + Blur(Source)) * (Bloom / 3.0 * texelFetch(ExposureMap, ivec2(0), 0).r);

    vec2 FromCenter = Uv - 0.5;
    float Rim = dot(FromCenter, FromCenter) * 2.0;
    vec4 Dirt = textureLod(NoiseMap, Uv * vec2(1.3, 0.8), 0.0);
    float Smudge = Grime * Saturate(Dirt.g + Dirt.a * 0.6 - 0.65 + Rim * 0.5) * Saturate(0.15 + Rim);
    Output = vec4(sqrt(Glow), (1.0 - Vignette * Rim * (0.6 + 0.4 * Rim)) * (1.0 - 0.6 * Smudge));
}
#endif
