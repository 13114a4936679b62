// How much of the sun and of the sky reaches a point.
uniform sampler2DShadow StillShadowMap;
uniform sampler2DShadow MovingShadowMap;
uniform sampler2D CoverMap;

float FilterShadow(sampler2DShadow Map, vec3 Place, float Radius, int Taps)
{
    if (Taps == 1)
        return textureLod(Map, Place, 0.0);

    const float GoldenAngle = 2.39996;
    float Sum = 0.0;
    for (int Tap = 0; Tap < Taps; ++Tap)
    {
        vec2 Offset = vec2(cos(float(Tap) * GoldenAngle), sin(float(Tap) * GoldenAngle));
        Sum += textureLod(Map, Place + vec3(Offset * (sqrt((float(Tap) + 0.5) / float(Taps)) * Radius), 0.0), 0.0);
    }
    return Sum / float(Taps);
}

// Shadows fade out towards the edge of their map.
float ShadowAt(sampler2DShadow Map, vec3 Place, float WidthCm, int Taps)
{
    vec2 FromCenter = abs(Place.xy - 0.5);
    float Fade = Saturate((max(FromCenter.x, FromCenter.y) - 0.45) * 22.0);
    return mix(FilterShadow(Map, Place, ShadowBlurCm / WidthCm, Taps), 1.0, Fade);
}

float SunReach(vec3 Position, vec3 Normal)
{
    // Lifted off the surface by as much as the filter reaches along it, or the surface would shadow itself.
    vec4 Lifted = vec4(Position + Normal * (ShadowBlurCm + StillShadowTexelCm) + TowardsSun * 2.0, 1.0);
#if defined(SKINNED) && MOVING_SHADOW_TAPS == 1
    // At this quality a figure's shadow is too coarse to fall on the figure itself.
    return ShadowAt(StillShadowMap, (ToStillShadow * Lifted).xyz, StillShadowWidthCm, 1);
#endif
    return min(ShadowAt(StillShadowMap, (ToStillShadow * Lifted).xyz, StillShadowWidthCm, STILL_SHADOW_TAPS),
               ShadowAt(MovingShadowMap, (ToMovingShadow * Lifted).xyz, MovingShadowWidthCm, MOVING_SHADOW_TAPS));
}

// The share of the sky's light that arrives, and how far the point lies under a roof. Cover.glsl fills the map.
vec2 SkyReach(vec3 Position, vec3 Normal)
{
    const float DeepIndoors = 0.46, UnderEaves = 0.8;

    vec3 Probe = Position + Normal * (1.5 * CoverTexelCm) - CoverOrigin;
    vec2 Place = Probe.yx / CoverWidthCm;
    vec4 Cover = textureLod(CoverMap, Place + 0.5, 0.0);
    float Inside = Saturate((0.5 - max(abs(Place.x), abs(Place.y))) * 20.0);

    float Above = Probe.z - Cover.r;
    float Roofed = Saturate((-Above - 30.0) / 110.0) * Inside;
    float Outdoors = mix(Cover.g, 1.0, Saturate(Above / Cover.b));
    float Reach = mix(Outdoors, mix(DeepIndoors, UnderEaves, Cover.a), Roofed);
    return vec2(mix(1.0, Reach, Inside * Saturate(0.5 + 0.5 * Occlusion)), Roofed);
}
