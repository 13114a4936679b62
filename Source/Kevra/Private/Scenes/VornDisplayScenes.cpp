/*
 * Sets up still displays near the map's first spawn point, either a row of explosives with a
 * firing sentry or a row of figures. The shared Tick waits for the start time, fixes the origin,
 * calls Build once and then returns true. Derived scenes fill in Build and find their spots with
 * GetPlace and GetRowOffset, both relative to that origin. The figures differ by switch: skins,
 * weapons or, without either, roles.
 */
#include "Armory/VornLoadouts.h"
#include "Combat/VornEffects.h"
#include "Combat/VornExplosive.h"
#include "Combat/VornSentry.h"
#include "Combat/VornWeaponIds.h"
#include "Engine/Core/CommandLine.h"
#include "Engine/Core/Log.h"
#include "Engine/Framework/PlayerController.h"
#include "Engine/Scene/CameraComponent.h"
#include "Engine/World/World.h"
#include "Game/VornCharacter.h"
#include "Game/VornGameMode.h"
#include "Map/VornMapData.h"
#include "Scenes/VornMatchScenes.h"

namespace
{
constexpr double StartSeconds = 2;

// Things in a row in front of the map's first spawn point.
class FDisplayScene : public FVornMatchScene
{
public:
    using FVornMatchScene::FVornMatchScene;

    bool Tick() final
    {
        if (GetNow() <= StartSeconds)
            return false;
        const std::vector<FTransform>& Spawns = VornMapData::GetMapData(Game.CurrentMap).Spawns;
        // Has to be set before Build, since GetPlace measures from it. A map without listed spawns
        // falls back on the game mode's choice.
        Origin = Spawns.empty() ? Game.FindSpawnPoint() : Spawns.front();
        Build();
        return true;
    }

protected:
    virtual void Build() = 0;

    // On the ground and facing the spawn point.
    FTransform GetPlace(double AheadCm, double RightCm, double LiftCm = 0) const
    {
        FVector Point = Origin.TransformPosition({AheadCm, RightCm, 0});
        // Looks for ground up to 500 cm below the point and ignores pawns, so figures already
        // placed do not count as ground. Without a hit the point stays at the origin's height.
        if (FHitResult Hit; GetWorld().LineTraceSingleByChannel(Hit, Point, Point - FVector(0, 0, 500), ECC_Visibility,
                                                                FCollisionQueryParams::IgnoringPawns()))
            Point = Hit.ImpactPoint;
        return {Origin.Rotator() + FRotator(0, 180, 0), Point + FVector(0, 0, LiftCm)};
    }

    static double GetRowOffset(int32 Index, int32 Count, double SpacingCm)
    {
        // Centres the row on 0. Six items 55 cm apart run from -137.5 to 137.5, and a single item
        // gets 0. Dividing by 2.0 keeps the half step that whole-number division would drop.
        return (Index - (Count - 1) / 2.0) * SpacingCm;
    }

    FTransform Origin;
};

class FPropsScene : public FDisplayScene
{
    using FDisplayScene::FDisplayScene;

    void Build() override
    {
        using enum EVornExplosiveKind;
        constexpr EVornExplosiveKind Kinds[] = {Boomnade, Bundled, Potato, Mine, Beartrap, Beartrap};
        constexpr double DistanceCm = 260;
        for (int32 Index = 0; Index < Num(Kinds); ++Index)
        {
            // The comparison leans on the order of the enum: kinds declared before Mine are lifted
            // 12 cm, Mine and those after it only half a centimetre.
            AVornExplosive* Prop = GetWorld().SpawnActor<AVornExplosive>(
                GetPlace(DistanceCm, GetRowOffset(Index, Num(Kinds), 55), Kinds[Index] < Mine ? 12 : 0.5));
            Prop->Launch(Kinds[Index], FVornMatchRules::NoPlayer, {});
            // The trap is listed twice so that the row shows it both open and snapped, the last
            // one being snapped.
            Prop->SetSnapped(Index == Num(Kinds) - 1);
            // Comes after Launch, so the prop's own tick does not go on changing it while it is on
            // display.
            Prop->SetTickEnabled(false);
        }
        PlaceSentry(GetPlace(DistanceCm + 110, 0));

        const FVector Eye = GetPlace(60, 0, 110).Location;
        // The camera stands 60 cm ahead and 110 cm above the ground, looking down at the middle of
        // the row. Without a local player the props are still placed, but no camera is made.
        if (APlayerController* Viewer = GetWorld().GetLocalPlayerController<APlayerController>())
            Viewer->SetViewTarget(
                GetWorld().SpawnActor<ACameraActor>(Eye, (GetPlace(DistanceCm, 0, 25).Location - Eye).Rotation()));
        Log::Info("[test] props op een rij op %.0f cm", DistanceCm);
    }

    void PlaceSentry(const FTransform& Place) const
    {
        constexpr double TracerSeconds = 0.4;
        AVornSentry* Sentry = GetWorld().SpawnActor<AVornSentry>(Place);
        FTimerHandle Timer;
        // Repeats every 0.4 seconds. The muzzle is read anew for each tracer, so the line follows
        // the sentry if it turns.
        GetWorld().GetTimerManager().SetTimer(
            Timer, Sentry, TracerSeconds,
            [Sentry] {
                PlayMgTracer(*Sentry->GetWorld(), Sentry->GetMuzzleLocation(),
                             Sentry->GetMuzzleLocation() + Sentry->GetActorForwardVector() * 1500);
            },
            TracerSeconds);
    }
};

class FShowcaseScene : public FDisplayScene
{
    using FDisplayScene::FDisplayScene;

    static constexpr int32 MaxFigures = 7;

    std::string Stance;

    void Build() override
    {
        // Read before the row is made, because SpawnRow passes each figure through TakeStance.
        // Skins win if both showcase switches are given.
        Stance = CommandLine::GetValue<"VornTestStance">().value_or("");
        if (CommandLine::HasSwitch<"VornShowcaseSkins">())
            ShowSkins();
        else if (CommandLine::HasSwitch<"VornShowcaseWeapons">())
            ShowWeapons();
        else
            ShowRoles();
    }

    std::vector<AVornCharacter*> SpawnRow(int32 Count) const
    {
        std::vector<AVornCharacter*> Row;
        for (int32 Index = 0; Index < Count; ++Index)
        {
            // The lift is half a standing figure plus 2 cm, as the actor's location is its middle
            // and not its feet. The stance is taken only after spawning at standing height.
            Row.push_back(GetWorld().SpawnActor<AVornCharacter>(
                GetPlace(330, GetRowOffset(Index, Count, 85), AVornCharacter::StandingHalfHeightCm + 2)));
            Row.back()->PrimaryId = VornWeapons::GetPrimaryId(0);
            Row.back()->SecondaryId = VornWeaponIds::Colt;
            TakeStance(*Row.back());
        }
        return Row;
    }

    // -VornTestStance=crouch or prone lowers the whole row.
    void TakeStance(AVornCharacter& Figure) const
    {
        if (Stance == "prone")
            Figure.ToggleProne();
        else if (Stance == "crouch")
            Figure.Crouch();
    }

    void ShowRoles() const
    {
        constexpr float ReloadSeconds = 2.5f;
        const std::vector<AVornCharacter*> Row = SpawnRow(3);
        // The first figure stays as spawned, the second becomes an unarmed zombie and the third
        // replays its reload every 2.5 seconds.
        Row[1]->TeamOverride = static_cast<int32>(EVornTeam::Zombie);
        Row[1]->bArmed = false;
        FTimerHandle Timer;
        GetWorld().GetTimerManager().SetTimer(
            Timer, Row[2], 0,
            [Figure = Row[2]] {
                Figure->MulticastAction(EVornAnimAction::Reload, Figure->GetPrimaryStats().ReloadTime);
            },
            ReloadSeconds);
    }

    void ShowWeapons() const
    {
        const std::vector<AVornCharacter*> Row = SpawnRow(MaxFigures);
        // The figures after the primaries show the secondary weapon and the MG. PrimaryCount must
        // stay below MaxFigures, or Row[PrimaryCount] would lie beyond the row. If it were exactly
        // one less, both would fall on the same last figure.
        for (uint8 Index = 0; Index < VornWeapons::PrimaryCount; ++Index)
        {
            Row[Index]->PrimaryIndex = Index;
            Row[Index]->PrimaryId = VornWeapons::GetPrimaryId(Index);
        }
        Row[VornWeapons::PrimaryCount]->Slot = AVornCharacter::SecondarySlot;
        Row.back()->bMG = true;
    }

    void ShowSkins() const
    {
        const std::vector<FName>& Skins = VornLoadouts::SkinIds();
        // The shorter of the two counts sets the row, so Skins[Index] stays in range and skins
        // after the seventh are not shown.
        const std::vector<AVornCharacter*> Row = SpawnRow(FMath::Min(Num(Skins), MaxFigures));
        for (int32 Index = 0; Index < Num(Row); ++Index)
            Row[Index]->SkinId = Skins[Index];
    }
};
} // namespace

std::unique_ptr<FVornMatchScene> VornMakePropsScene(AVornGameMode& Game)
{
    return std::make_unique<FPropsScene>(Game);
}

std::unique_ptr<FVornMatchScene> VornMakeShowcaseScene(AVornGameMode& Game)
{
    return std::make_unique<FShowcaseScene>(Game);
}
