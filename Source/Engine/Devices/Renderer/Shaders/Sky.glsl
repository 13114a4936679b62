#include "Frame"
#include "Fullscreen"

#ifdef FRAGMENT
#include "Fog"

const float SkyDistanceCm = 400000.0;

#ifdef NIGHT
uniform float Stars;
uniform float MoonGlow;
uniform vec3 MoonDir;

// At most one star in each cell of a grid laid over the sky.
vec3 StarsAt(vec3 Direction)
{
    vec2 Grid = Direction.xy / (1.0 + abs(Direction.z)) * 70.0;
    vec2 Cell = floor(Grid);
    float Chance = Hash(Cell);
    vec2 Offset = Grid - Cell - 0.2 - 0.6 * vec2(Hash(Cell + 171.0), Hash(Cell + 353.0));
    float Size = Chance * Chance * Chance * Chance;
    float Twinkle = 0.85 + 0.15 * sin(Time * 3.0 + Chance * 400.0);
    return mix(vec3(0.7, 0.8, 1.0), vec3(1.0, 0.9, 0.75), fract(Chance * 37.0)) *
           (Saturate(1.0 - dot(Offset, Offset) * 140.0) * Size * Size * Size * Size * Size * Twinkle * Saturate(Direction.z * 4.0));
}

vec3 NightAt(vec3 Direction)
{
    const vec3 Moonlight = vec3(0.72, 0.82, 1.0);
    float Cosine = dot(Direction, MoonDir);
    float Seas = 0.55 + 0.7 * textureLod(NoiseMap, Direction.xy * 3.0, 0.0).g;
    float Disc = smoothstep(0.99945, 0.99952, Cosine);
    return StarsAt(Direction) * (Stars * 0.9 * (1.0 - Disc)) +
           Moonlight * (Disc * Seas * 2.5 * Saturate(Stars + MoonGlow) + MoonGlow * 0.0009 / (1.006 - Cosine));
}
#endif

#ifdef CLOUDS
// Coverage, density, storm.
uniform vec3 CloudShape;
uniform vec3 CloudLight;
uniform vec3 CloudSunLight;
uniform vec2 CloudDrift;

float CloudNoise(vec2 Place)
{
    return dot(textureLod(NoiseMap, Place, 0.0), vec4(0.48, 0.28, 0.16, 0.08));
}

vec4 CloudsAt(vec3 Direction, float SunPhase)
{
    vec2 Place = Direction.xy / (max(Direction.z, 0.0) + 0.2) * 0.36 + CloudDrift;
    float Noise = CloudNoise(Place);
    float Thickness = Noise - mix(0.74, 0.22, CloudShape.x);
    float Opacity = smoothstep(0.0, 0.07 / max(CloudShape.y, 0.05), Thickness);

    // The side of a cloud that thins out towards the sun is the bright one.
    float Facing = Saturate(0.5 + (Noise - CloudNoise(Place + TowardsSun.xy * 0.018)) * 9.0);
    float Shade = Saturate(Thickness * CloudShape.y * 2.0) * (0.6 + 0.34 * CloudShape.z);
    vec3 Light = (CloudLight + CloudSunLight * (Facing * (0.7 + 0.12 * SunPhase))) * (1.0 - Shade);
    return vec4(Light, Opacity * Saturate(Direction.z * 9.0 + CloudShape.x * CloudShape.x));
}
#endif

void main()
{
    vec3 Direction = normalize(RayThrough(Uv));
    float Cosine = dot(Direction, TowardsSun);
    float SunPhase = Phase(Cosine, SkyAnisotropy);
    float Lowness = 1.0 - Saturate(Direction.z);
    Lowness *= Lowness * Lowness;

    vec3 Light = mix(SkyZenith, SkyHorizon, Lowness) + SkyGlow * (SunPhase * (0.35 + 1.6 * Lowness)) +
                 SunDisc * (smoothstep(0.9997, 0.99982, Cosine) + 1.2e-5 / (1.0004 - Cosine));
#ifdef NIGHT
    Light += NightAt(Direction);
#endif
#ifdef CLOUDS
    vec4 Clouds = CloudsAt(Direction, SunPhase);
    Light = mix(Light, Clouds.rgb, Clouds.a);
#endif
    // Below the horizon lies distant land.
    Light = mix(Light, mix(AmbientBelow, FogColor, 0.5), Saturate(-Direction.z * 30.0));
    Output = vec4(ApplyFog(Light, vec3(Direction.xy, max(Direction.z, 0.002)), SkyDistanceCm), 1.0);
}
#endif
