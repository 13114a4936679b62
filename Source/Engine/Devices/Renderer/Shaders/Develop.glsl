// Turns light into the picture on the screen: lens, exposure, grading, tone mapping and the stylising effects.
#define OWN_VERTEX_STAGE
#include "Frame"
#include "Fullscreen"

#ifdef VERTEX
uniform sampler2D ExposureMap;
flat out float Exposure;

void main()
{
    CoverTarget();
    Exposure = texelFetch(ExposureMap, ivec2(0), 0).r;
}
#else
uniform sampler2D Source;
uniform sampler2D BloomMap;
uniform sampler2D BlurMap;
uniform sampler2D DepthMap;
uniform float Bloom, Grain, Saturation, Contrast;
uniform vec3 Gain, ShadowGain;
uniform float Fringe, FocalDistance, Fstop;
uniform float Outline, OutlineThickness, Bands, PixelSize;
uniform vec3 OutlineColor;
flat in float Exposure;

const float MiddleGrey = 0.18;

vec3 ThroughLens(vec2 Place)
{
#ifdef LENS
    vec2 Split = (Place - 0.5) * (Fringe * 0.004);
    vec3 Light = vec3(textureLod(Source, Place - Split, 0.0).r, textureLod(Source, Place, 0.0).g, textureLod(Source, Place + Split, 0.0).b);
    float Defocus = abs(1.0 - FocalDistance * InverseDistanceOf(textureLod(DepthMap, Place, 0.0).r));
    return mix(Light, textureLod(BlurMap, Place, 0.0).rgb, Saturate(Defocus * Saturate(FocalDistance / 10.0) * 0.55 / Fstop));
#else
    return texelFetch(Source, ivec2(Place * vec2(textureSize(Source, 0))), 0).rgb;
#endif
}

// Inverse distance is linear across a plane, so its curvature marks both silhouettes and creases.
float EdgeAt(vec2 Place)
{
    vec2 Step = max(round(OutlineThickness * float(textureSize(DepthMap, 0).y) / 1080.0), 1.0) / vec2(textureSize(DepthMap, 0));
    float Center = InverseDistanceOf(textureLod(DepthMap, Place, 0.0).r);
    float Across = InverseDistanceOf(textureLod(DepthMap, Place + vec2(Step.x, 0.0), 0.0).r) +
                   InverseDistanceOf(textureLod(DepthMap, Place - vec2(Step.x, 0.0), 0.0).r);
    float Upright = InverseDistanceOf(textureLod(DepthMap, Place + vec2(0.0, Step.y), 0.0).r) +
                    InverseDistanceOf(textureLod(DepthMap, Place - vec2(0.0, Step.y), 0.0).r);
    return smoothstep(0.5, 1.5, (abs(Across - 2.0 * Center) + abs(Upright - 2.0 * Center)) / (Center * Step.y * 1.2));
}

vec3 Grade(vec3 Light)
{
    float Grey = max(Luminance(Light), 1e-5);
    Light = max(mix(vec3(Grey), Light, Saturation), 0.0);
    float Stops = log2(Grey / MiddleGrey);
    float Graded = Stops * Contrast;
#ifdef BANDS
    const float StopsPerBand = 0.8;
    float Band = Graded / StopsPerBand;
    Graded = mix(Graded, (floor(Band) + smoothstep(0.42, 0.58, fract(Band))) * StopsPerBand, Saturate(Bands));
#endif
    return Light * exp2(Graded - Stops) * Gain * mix(ShadowGain, vec3(1.0), Saturate(Grey / MiddleGrey));
}

// A gentle toe, so that shadows stay readable, and a shoulder that ends in white.
vec3 ToneMap(vec3 Light)
{
    return min(Light * (2.5 * Light + 0.14) / (Light * (2.42 * Light + 0.68) + 0.17), 1.0);
}

// Within a third of a step of the sRGB curve, without its three powers.
vec3 Encode(vec3 Color)
{
    vec3 Root = sqrt(Color), FourthRoot = sqrt(Root);
    return max(0.662003 * Root + 0.684122 * FourthRoot - 0.323584 * sqrt(FourthRoot) - 0.022541 * Color, 0.0);
}

void main()
{
    vec2 Place = Uv;
#ifdef PIXELS
    vec2 Size = vec2(textureSize(Source, 0));
    float Block = max(round(PixelSize * Size.y / 720.0), 1.0);
    Place = min((floor(gl_FragCoord.xy / Block) * Block + floor(Block * 0.5) + 0.5) / Size, 1.0 - 0.5 / Size);
#endif
    vec4 Lens = textureLod(BloomMap, Place, 0.0);
    vec3 Light = (ThroughLens(Place) * (Exposure * (1.0 - Bloom)) + Lens.rgb * Lens.rgb) * Lens.a;

    vec3 Color = ToneMap(Grade(Light));
#ifdef OUTLINE
    Color = mix(Color, min(Color, OutlineColor), EdgeAt(Place) * Saturate(Outline));
#endif
    Color = Encode(Color);
    // The least of the grain also dithers the sky's gradients.
    Color += (Hash(gl_FragCoord.xy + floor(fract(Time * 7.0) * 61.0) * 37.0) - 0.5) * (0.004 + Grain * 0.075);
    Output = vec4(Color, Luminance(Color));
}
#endif
