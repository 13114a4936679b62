// Adds a blurred copy of one of the shrunken pictures to the bloom.
#include "Fullscreen"

#ifdef FRAGMENT
uniform sampler2D Source;
uniform float Weight;

void main()
{
    vec2 Step = 1.0 / vec2(textureSize(Source, 0));
    vec3 Sum = vec3(0.0);
    for (int Y = -1; Y <= 1; ++Y)
        for (int X = -1; X <= 1; ++X)
            Sum += textureLod(Source, Uv + Step * vec2(X, Y), 0.0).rgb * float((2 - abs(X)) * (2 - abs(Y)));
    Output = vec4(Sum / 16.0, Weight);
}
#endif
