// One triangle that covers the target, at the far end of the depth range.
#ifdef VERTEX
out vec2 Uv;

void CoverTarget()
{
    Uv = vec2(gl_VertexID & 1, gl_VertexID >> 1) * 2.0;
    gl_Position = vec4(Uv * 2.0 - 1.0, 1.0, 1.0);
}

#ifndef OWN_VERTEX_STAGE
void main()
{
    CoverTarget();
}
#endif
#else
in vec2 Uv;
out vec4 Output;
#endif
