#ifdef VERTEX
layout(location = 0) in vec3 VertexPosition;
layout(location = 1) in vec3 VertexNormal;
layout(location = 2) in vec4 VertexColor;
#endif

// The rows of the transform from the mesh's own space to the eye-centred world.
uniform mat3x4 Model;

#if defined(VERTEX) && defined(SKINNED)
layout(location = 3) in ivec4 VertexBones;
layout(location = 4) in vec4 VertexWeights;

layout(std140) uniform Skin
{
    mat3x4 Bones[256];
};

mat3x4 BlendBones()
{
    mat3x4 Pose = Bones[VertexBones.x] * VertexWeights.x + Bones[VertexBones.y] * VertexWeights.y;
#ifndef TWO_BONES
    // Each bone read costs a software rasteriser dearly, so meshes that need no more than two are spared these.
    Pose += Bones[VertexBones.z] * VertexWeights.z + Bones[VertexBones.w] * VertexWeights.w;
#endif
    return Pose;
}
#endif
