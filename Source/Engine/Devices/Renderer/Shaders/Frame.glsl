// What all shaders know about the picture; FFrameUniforms mirrors it. Positions are in centimetres from the eye, so
// that they stay precise far from the world's origin.
const int MaxPointLights = 4;

layout(std140, row_major) uniform Frame
{
    mat4 WorldToClip;
    mat4 FirstPersonToClip;
    mat4 ToStillShadow;
    mat4 ToMovingShadow;
    vec3 Eye;               float Time;
    vec3 ViewForward;       float NearPlane;
    // These two reach the edges of the picture one unit ahead.
    vec3 ViewRight;         float FirstPersonNearPlane;
    vec3 ViewUp;            float FirstPersonDepthRange;

    vec3 TowardsSun;        float ShadowBlurCm;
    vec3 SunLight;          float StillShadowTexelCm;
    vec3 AmbientAbove;      float StillShadowWidthCm;
    vec3 AmbientBelow;      float MovingShadowWidthCm;
    vec3 CoverOrigin;       float CoverWidthCm;

    vec3 SkyZenith;         float Wetness;
    vec3 SkyHorizon;        float Occlusion;
    vec3 SkyGlow;           float SkyAnisotropy;
    vec3 SunDisc;           float CoverTexelCm;

    vec3 FogColor;          float FogMaxOpacity;
    vec3 FogGlow;           float FogAnisotropy;
    // Per centimetre, for the two layers; the density is that at the eye.
    vec2 FogDensity;        vec2 FogFalloff;
    float FogStart;         float PointLightCount;

    // Place and reach; light and the square of the source's radius; the glow in the air.
    vec4 PointLightPlaces[MaxPointLights];
    vec4 PointLightColors[MaxPointLights];
    vec4 PointLightHalos[MaxPointLights];
};

// Four independent tiling noises, from coarse to fine.
uniform sampler2D NoiseMap;

float Saturate(float Value)
{
    return clamp(Value, 0.0, 1.0);
}

float Luminance(vec3 Color)
{
    return dot(Color, vec3(0.2126, 0.7152, 0.0722));
}

float Hash(vec2 Point)
{
    vec3 Mixed = fract(Point.xyx * 0.1031);
    Mixed += dot(Mixed, Mixed.yzx + 33.33);
    return fract((Mixed.x + Mixed.y) * Mixed.z);
}

// Not of unit length: it reaches one unit ahead.
vec3 RayThrough(vec2 Uv)
{
    return ViewForward + ViewRight * (Uv.x * 2.0 - 1.0) + ViewUp * (Uv.y * 2.0 - 1.0);
}

// One over the distance ahead, which is linear across a flat surface. First-person meshes own the front of the depth
// buffer.
float InverseDistanceOf(float Depth)
{
    return Depth < FirstPersonDepthRange ? (1.0 - Depth / FirstPersonDepthRange) / FirstPersonNearPlane
                                         : max(1.0 - Depth, 1e-6) / ((1.0 - FirstPersonDepthRange) * NearPlane);
}
