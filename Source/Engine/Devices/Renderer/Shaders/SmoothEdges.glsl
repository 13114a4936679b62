// Blurs along the edges that it finds in the finished picture, whose alpha holds its brightness.
#include "Fullscreen"

#ifdef FRAGMENT
uniform sampler2D Source;

void main()
{
    const float LeastContrast = 0.07;

    ivec2 Pixel = ivec2(gl_FragCoord.xy), Last = textureSize(Source, 0) - 1;
    ivec2 Low = max(Pixel - 1, 0), High = min(Pixel + 1, Last);
    vec4 Center = texelFetch(Source, Pixel, 0);
    vec4 Corners = vec4(texelFetch(Source, Low, 0).a, texelFetch(Source, ivec2(High.x, Low.y), 0).a,
                        texelFetch(Source, ivec2(Low.x, High.y), 0).a, texelFetch(Source, High, 0).a);
    vec2 Along = vec2(Corners.x + Corners.y - Corners.z - Corners.w, Corners.y + Corners.w - Corners.x - Corners.z);

    Output = vec4(Center.rgb, 1.0);
    if (abs(Along.x) + abs(Along.y) < LeastContrast * 2.0)
        return;

    vec2 Step = clamp(Along / (min(abs(Along.x), abs(Along.y)) + 0.03), -4.0, 4.0) * 0.33 / vec2(Last + 1);
    Output.rgb = mix(Center.rgb, (textureLod(Source, Uv + Step, 0.0).rgb + textureLod(Source, Uv - Step, 0.0).rgb) * 0.5, 0.75);
}
#endif
