#include "Frame"
#include "Mesh"

#ifdef VERTEX
#define VARYING out
#else
#define VARYING in
#endif

VARYING vec3 Position;
VARYING vec3 FacingNormal;
VARYING vec3 Tint;
#ifdef DETAIL
VARYING vec2 PatternUv;
VARYING vec3 PatternAxis;
#endif

#ifdef VERTEX
uniform bool bFirstPerson;

void main()
{
    vec4 Local = vec4(VertexPosition, 1.0);
    vec3 LocalNormal = VertexNormal;
#ifdef SKINNED
    mat3x4 Pose = BlendBones();
    Local.xyz = Local * Pose;
    LocalNormal = vec4(LocalNormal, 0.0) * Pose;
#endif
    mat3 Axes = transpose(mat3(Model));
    vec3 ScaleSquared = vec3(dot(Axes[0], Axes[0]), dot(Axes[1], Axes[1]), dot(Axes[2], Axes[2])) + 1e-12;
    Position = Local * Model;
    FacingNormal = normalize(Axes * (LocalNormal / ScaleSquared) + vec3(0.0, 0.0, 1e-9));
    Tint = VertexColor.rgb;
    gl_Position = (bFirstPerson ? FirstPersonToClip : WorldToClip) * vec4(Position, 1.0);

#ifdef DETAIL
    // Courses run level on walls and roofs. The pattern is fixed to the mesh, so that it moves with a door.
    const float PatternWidthCm = 256.0;
    vec3 Along = abs(LocalNormal.z) < 0.96 ? normalize(vec3(-LocalNormal.y, LocalNormal.x, 0.0) + 1e-9) : vec3(0.0, 1.0, 0.0);
    vec3 Across = abs(LocalNormal.z) < 0.96 ? cross(LocalNormal, Along) : vec3(-1.0, 0.0, 0.0);
    PatternUv = (Local.xyz * sqrt(ScaleSquared)) * mat2x3(Along, Across) / PatternWidthCm;
    PatternAxis = normalize(Axes * Along);
#endif
}
#else
#include "Fog"
#include "Light"

uniform vec4 Color;
uniform vec3 Emissive;
// Roughness, metallic, detail.
uniform vec3 Finish;
// Brightness around one half, the slope along both axes, and height.
uniform sampler2D PatternMap;
out vec4 Output;

struct FSurface
{
    vec3 Diffuse;
    vec3 Specular;
    vec3 Normal;
    float Roughness;
};

// Lambert and GGX, for a light that makes a white surface facing it as bright as 1.
vec3 Reflect(FSurface Surface, vec3 ToLight, vec3 ToEye)
{
    vec3 Half = normalize(ToLight + ToEye);
    float Alpha = Surface.Roughness * Surface.Roughness;
    float Cosine = max(dot(Surface.Normal, Half), 0.0);
    float Spread = Cosine * Cosine * (Alpha * Alpha - 1.0) + 1.0;
    float Glance = dot(ToLight, Half);
    float Highlight = Alpha * Alpha / (Spread * Spread * max(Glance * Glance, 0.1) * (4.0 * Alpha + 2.0));
    return (Surface.Diffuse + Surface.Specular * min(Highlight, 200.0)) * max(dot(Surface.Normal, ToLight), 0.0);
}

vec3 ReflectSky(FSurface Surface, vec3 ToEye)
{
    // The sky is brighter on the sun's side, which keeps shapes readable when clouds hide the sun.
    vec3 Ambient = mix(AmbientBelow, AmbientAbove, Surface.Normal.z * 0.42 + 0.58) *
                   (1.0 + 0.26 * dot(Surface.Normal.xy, TowardsSun.xy) + 0.07 * Surface.Normal.x);

    float Facing = Saturate(dot(Surface.Normal, ToEye));
    float Rise = 2.0 * Facing * Surface.Normal.z - ToEye.z;
    vec3 Mirrored = mix(AmbientBelow * 0.6, mix(SkyHorizon, SkyZenith, Saturate(Rise * 1.6)), Saturate(Rise * 2.0 + 0.35));
    float Gloss = 1.0 - Surface.Roughness;
    float Rim = (1.0 - Facing) * (1.0 - Facing);
    vec3 Fresnel = Surface.Specular + (1.0 - Surface.Specular) * (Rim * Rim * Gloss * Gloss * Gloss);
    return Surface.Diffuse * Ambient + Fresnel * mix(Ambient, Mirrored, Gloss);
}

vec3 ReflectLamps(FSurface Surface, vec3 ToEye)
{
    vec3 Sum = vec3(0.0);
#ifdef POINT_LIGHTS
    for (int Index = 0; Index < int(PointLightCount); ++Index)
    {
        vec3 ToLamp = PointLightPlaces[Index].xyz - Position;
        float Squared = dot(ToLamp, ToLamp) + 1.0;
        float Reach = Saturate(1.0 - Squared / (PointLightPlaces[Index].w * PointLightPlaces[Index].w));
        Sum += Reflect(Surface, ToLamp * inversesqrt(Squared), ToEye) * PointLightColors[Index].rgb *
               (Reach * Reach / (Squared + PointLightColors[Index].w));
    }
#endif
    return Sum;
}

void main()
{
    vec3 Normal = normalize(FacingNormal);
    vec2 Sky = SkyReach(Position, Normal);
    vec3 Albedo = Color.rgb * Tint;
    float Roughness = Finish.x;
    vec2 Bump = vec2(0.0);
    float Puddle = 0.0;

#ifdef DETAIL
    vec4 Pattern = texture(PatternMap, PatternUv);
    vec4 Stains = textureLod(NoiseMap, PatternUv * 0.083, 0.0);
    Albedo *= 1.0 + Finish.z * ((Pattern.r * 2.0 - 1.0) + (Stains.g - 0.5) * vec3(0.56, 0.46, 0.36));
    Bump = (Pattern.gb * 2.0 - 1.0) * Finish.z;
    Puddle = Saturate((Wetness * 0.42 - Stains.b - Pattern.a * 0.12) * 16.0) * step(0.99, Normal.z);
#endif

    float Soaked = Wetness * (1.0 - Sky.y) * Saturate(Normal.z * 0.6 + 0.5);
    Puddle *= 1.0 - Sky.y;
    Albedo *= 1.0 - 0.42 * Soaked - 0.2 * Puddle;
    Roughness = mix(Roughness * (1.0 - 0.3 * Soaked), 0.0, Puddle);

    FSurface Surface = FSurface(Albedo * (1.0 - Finish.y), mix(vec3(0.04), Albedo, Finish.y), Normal, max(Roughness, 0.12));
#ifdef DETAIL
    Bump *= 1.0 - Puddle;
    Surface.Normal = normalize(Normal - PatternAxis * Bump.x - cross(Normal, PatternAxis) * Bump.y);
#endif

    float Distance = length(Position);
    vec3 ToEye = -Position / Distance;
    float Sunlit = SunReach(Position, Normal) * Saturate(dot(Normal, TowardsSun) * 12.0);
    vec3 Light = Reflect(Surface, TowardsSun, ToEye) * SunLight * Sunlit + ReflectSky(Surface, ToEye) * Sky.x +
                 ReflectLamps(Surface, ToEye) + Emissive;
    Output = vec4(ApplyFog(Light, -ToEye, Distance), Color.a);
}
#endif
