#include "Mesh"

#ifdef VERTEX
uniform mat4 ToClip;

void main()
{
    vec4 Local = vec4(VertexPosition, 1.0);
#ifdef SKINNED
    Local.xyz = Local * BlendBones();
#endif
    gl_Position = ToClip * vec4(Local * Model, 1.0);
}
#else
void main()
{
}
#endif
