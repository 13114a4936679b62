// One pixel: in red the factor to expose the picture with, in green the brightness that the eye is used to, in stops.
#include "Frame"
#include "Fullscreen"

#ifdef FRAGMENT
uniform sampler2D Source;
uniform sampler2D ExposureMap;
uniform vec2 BrightnessRange;
uniform float Bias;
// 1 adapts at once.
uniform float Adaptation;

void main()
{
    const int Side = 8;
    const float MiddleGrey = 0.155;

    // The middle of the picture counts most.
    vec2 Sum = vec2(0.0);
    for (int Index = 0; Index < Side * Side; ++Index)
    {
        vec2 Place = (vec2(Index % Side, Index / Side) + 0.5) / float(Side);
        Sum += vec2(log2(Luminance(textureLod(Source, Place, 0.0).rgb) + 1e-4), 1.0) * (0.8 - length(Place - 0.5));
    }
    float Seen = clamp(Sum.x / Sum.y, log2(BrightnessRange.x), log2(BrightnessRange.y));
    float Used = Adaptation < 1.0 ? mix(texelFetch(ExposureMap, ivec2(0), 0).g, Seen, Adaptation) : Seen;
    Output = vec4(MiddleGrey * exp2(Bias - Used), Used, 0.0, 1.0);
}
#endif
