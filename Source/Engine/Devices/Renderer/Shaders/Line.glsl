#include "Frame"

#ifdef VERTEX
// The position's fourth number runs from -1 to 1 across the line.
layout(location = 0) in vec4 VertexPosition;
layout(location = 1) in vec4 VertexColor;
uniform sampler2D ExposureMap;
out vec4 Color;
noperspective out float Across;

void main()
{
    // As bright on the screen by day as by night.
    Color = vec4(VertexColor.rgb * 2.5 / max(texelFetch(ExposureMap, ivec2(0), 0).r, 0.01), VertexColor.a);
    Across = VertexPosition.w;
    gl_Position = WorldToClip * vec4(VertexPosition.xyz, 1.0);
}
#else
in vec4 Color;
noperspective in float Across;
out vec4 Output;

void main()
{
    Output = vec4(Color.rgb, Color.a * Saturate(1.0 - Across * Across));
}
#endif
