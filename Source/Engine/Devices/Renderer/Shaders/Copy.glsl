// With SHRINK, averages the source around each pixel, for a target that is two or four times smaller.
#include "Fullscreen"

#ifdef FRAGMENT
uniform sampler2D Source;

void main()
{
#ifdef SHRINK
    const float BrightestLight = 60.0;
    vec2 Step = 1.0 / vec2(textureSize(Source, 0));
    Output = textureLod(Source, Uv + Step, 0.0) + textureLod(Source, Uv - Step, 0.0) +
             textureLod(Source, Uv + vec2(Step.x, -Step.y), 0.0) + textureLod(Source, Uv + vec2(-Step.x, Step.y), 0.0);
    Output = clamp(Output * 0.25, 0.0, BrightestLight);
#else
    Output = textureLod(Source, Uv, 0.0);
#endif
}
#endif
