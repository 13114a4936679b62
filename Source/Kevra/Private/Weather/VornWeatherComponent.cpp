/*
 * Takes a map's weather data once, then each frame turns the game state into one
 * FVornWeatherMoment and hands it to sound, lightning, lighting, wetness and props, so that all of
 * them work from the same time and preset. LoadMapWeather has to run first, because it fills the
 * spawn floor, the wet materials and the sky props that the frame update uses.
 */
#include "Weather/VornWeatherComponent.h"

#include "Engine/Core/Log.h"
#include "Engine/Framework/PlayerController.h"
#include "Engine/Scene/EnvironmentComponents.h"
#include "Engine/Scene/Scene.h"
#include "Game/VornGameState.h"
#include "Sound/VornSounds.h"

#include <algorithm>

namespace
{
constexpr const char* WeatherCollectionPath = "/Game/Maps/MPC_MapWeather.MPC_MapWeather";

// The columns of smoke rise from behind the horizon.
constexpr double SmokeBelowFloorCm = 500;
constexpr float LeastWetnessChange = 0.02f;
constexpr float RoughnessLostWhenWet = 0.55f;

// Averages the spawns, so the sky props centre on where play begins rather than on the mesh.
// Without spawns the centre of the bounds stands in, and the division by zero is never reached.
FVector FindMiddle(const FVornWeatherMap& Map)
{
    FVector Sum;
    for (const FVector& Spawn : Map.Spawns)
        Sum += Spawn;
    return Map.Spawns.empty() ? Map.Bounds.GetCenter() : Sum / Num(Map.Spawns);
}
} // namespace

void UVornWeatherComponent::LoadMapWeather(FVornWeatherMap Map)
{
    VornWeather::LoadMapPresets(Map.Name);
    Log::Info("[atmosfeer] weertypes: %s", VornWeather::ListPresetNames());

    // A box without any points gets the origin as its one point, so that the bounds are valid from
    // here on.
    if (!Map.Bounds.IsValid())
        Map.Bounds += FVector::ZeroVector;
    // The lowest spawn sets the floor from which the height of the smoke and of the ground fog is
    // measured.
    SpawnFloorZ = Map.Spawns.empty() ? 0 : std::ranges::min(Map.Spawns, {}, &FVector::Z).Z;
    SkyProps.SetMap(Map.Name, FindMiddle(Map).Horizontal() + FVector(0, 0, SpawnFloorZ - SmokeBelowFloorCm),
                    Map.Bounds);
    WetMaterials = std::move(Map.WetMaterials);
    // With no remembered value the next update writes the roughness of the new materials, even if
    // the weather is as wet as before.
    Wetness.reset();

    if (GetWorld()->GetNetMode() != NM_DedicatedServer)
        Sounds.Start(*GetWorld());
}

void UVornWeatherComponent::UpdateWeather(float DeltaSeconds)
{
    const AVornGameState* State = GetWorld()->GetGameState<AVornGameState>();
    if (!State || GetWorld()->GetNetMode() == NM_DedicatedServer)
        return;

    const FVornWeatherMoment Moment(*State);
    Sounds.UpdateAmbientLoops(*GetWorld(), Moment, DeltaSeconds);
    // The lightning goes before the lighting, so that a strike in this frame already shows: the
    // lighting asks GetFlash for the same server time.
    if (const char* Thunder = Lightning.Update(Moment.ServerTime, Moment.Preset.Lightning))
        VornSound::Play2D(GetWorld(), Thunder);

    UpdateLighting(Moment);
    UpdateWetness(Moment.Preset.Wet);
    UpdateProps(Moment);
}

void UVornWeatherComponent::UpdateWetness(float Wet)
{
    // The comparison is with the value last applied, so small changes add up instead of getting
    // lost. After 0.50 a Wet of 0.51 writes nothing, but 0.53 does. The materials can therefore
    // rest up to 0.02 away from the preset.
    if (Wetness && FMath::Abs(Wet - *Wetness) <= LeastWetnessChange)
        return;

    Wetness = Wet;
    // Scales the stored roughness of the section, not the current parameter, so repeated changes
    // do not pile up. At Wet 1 a section of 0.8 gets 0.45 * 0.8 = 0.36.
    for (const FVornSectionMaterial& Section : WetMaterials)
        if (Section.Material)
            Section.Material->SetScalarParameterValue("Roughness",
                                                      (1 - RoughnessLostWhenWet * Wet) * Section.Roughness);

    FMaterialInstancePtr& Collection = GetWorld()->GetSubsystem<UScene>().ParameterCollection;
    if (!Collection)
        Collection = UMaterialInstanceDynamic::Create(LoadAsset<UMaterial>(WeatherCollectionPath));
    if (Collection)
        Collection->SetScalarParameterValue("Wet", Wet);
}

void UVornWeatherComponent::UpdateProps(const FVornWeatherMoment& Moment)
{
    const APlayerController* Viewer = GetWorld()->GetLocalPlayerController<APlayerController>();
    const UDirectionalLightComponent* Sun = GetOwner()->FindComponentByClass<UDirectionalLightComponent>();

    // The light shines along its forward vector, so the negated vector points to the sun or moon.
    // UpdateLighting has already turned it in this frame.
    UpdateSky(Moment, Viewer ? Viewer->GetView().Location : FVector::ZeroVector,
              Sun ? -Sun->GetForwardVector() : FVector::UpVector);
    if (Viewer)
        Rain.UpdateRain(*GetOwner(), *Viewer, Moment.Preset);
}

void UVornWeatherComponent::UpdateSky(const FVornWeatherMoment& Moment, const FVector& Camera,
                                      const FVector& TowardsLight)
{
    SkyProps.UpdateNightSky(*GetOwner(), Moment, Camera, TowardsLight);
    SkyProps.UpdateSmoke(*GetOwner(), Moment.Preset);
}
