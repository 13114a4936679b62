// Schlick's phase function, scaled so that even scattering is 1.
float Phase(float Cosine, float Anisotropy)
{
    float Base = 1.0 - Anisotropy * Cosine;
    return (1.0 - Anisotropy * Anisotropy) / (Base * Base);
}

float FogOpacity(vec3 Direction, float Distance)
{
    vec2 Rise = clamp(FogFalloff * (Direction.z * Distance), -40.0, 1e6);
    Rise += vec2(lessThan(abs(Rise), vec2(0.01))) * 0.02;
    float Depth = dot(FogDensity, (1.0 - exp(-Rise)) / Rise) * max(Distance - FogStart, 0.0);
    return min(1.0 - exp(-Depth), FogMaxOpacity);
}

// The light of lamps that the air scatters along the ray: the inverse square law, integrated.
vec3 LampHalos(vec3 Direction, float Distance)
{
    vec3 Sum = vec3(0.0);
#ifdef POINT_LIGHTS
    for (int Index = 0; Index < int(PointLightCount); ++Index)
    {
        vec3 Place = PointLightPlaces[Index].xyz;
        float Along = dot(Place, Direction);
        float Miss = sqrt(max(dot(Place, Place) - Along * Along, 0.0) + PointLightColors[Index].w);
        float Reach = Saturate(1.0 - Miss / PointLightPlaces[Index].w);
        Sum += PointLightHalos[Index].rgb * (Reach * (atan((Distance - Along) / Miss) + atan(Along / Miss)) / Miss);
    }
#endif
    return Sum;
}

vec3 ApplyFog(vec3 Color, vec3 Direction, float Distance)
{
    vec3 Air = FogColor + FogGlow * Phase(dot(Direction, TowardsSun), FogAnisotropy);
    return mix(Color, Air, FogOpacity(Direction, Distance)) + LampHalos(Direction, Distance);
}
