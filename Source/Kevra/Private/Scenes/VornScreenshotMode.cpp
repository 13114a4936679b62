/*
 * Sets up a timed run that points a camera, takes one picture and quits. Without other options the
 * view is turned at 5 s, the picture follows at 6.5 s and the exit at 9 s; a fixed camera would
 * take over at 5.5 s. -VornShotDelay moves the picture, the exit and the follow camera but not the
 * other two steps, so a short delay can put the picture before them.
 */
#include "Engine/Animation/SkeletalMeshComponent.h"
#include "Engine/Assets/SkeletalMesh.h"
#include "Engine/Core/CommandLine.h"
#include "Engine/Core/Log.h"
#include "Engine/Framework/Engine.h"
#include "Engine/Framework/Platform.h"
#include "Engine/Framework/PlayerController.h"
#include "Engine/Scene/CameraComponent.h"
#include "Engine/World/World.h"
#include "Game/VornCharacter.h"
#include "Map/VornMap.h"
#include "Map/VornMapData.h"
#include "Scenes/VornMapScenes.h"

#include <algorithm>

using namespace VornMapScenes;

namespace
{
constexpr double ViewSeconds = 5;
constexpr double FixedCameraSeconds = 5.5;
constexpr double DefaultShotSeconds = 6.5;
constexpr double ExitAfterShotSeconds = 2.5;
constexpr double DefaultPitch = -5;

constexpr double FollowLeadSeconds = 4;
constexpr double FollowPeriodSeconds = 0.25;
constexpr double FollowTargetLiftCm = 10;
// Ahead, to the right and up.
constexpr FVector FollowOffsetCm{260, 60, 30};
constexpr double WallClearanceCm = 25;

void FaceAsFirstSpawn(const AVornMap& Map)
{
    APlayerController* Player = FindFirstPlayer(*Map.GetWorld());
    if (!Player)
        return;
    // Keeps a stray mouse movement from turning the view before the picture is taken.
    Player->SetIgnoreLookInput(true);
    if (Player->GetPawn() && Map.GetData() && !Map.GetData()->Spawns.empty())
        Player->SetControlRotation({CommandLine::GetDouble<"VornShotPitch">().value_or(DefaultPitch),
                                    Map.GetData()->Spawns.front().Rotator().Yaw, 0});
}

void StartFixedCamera(AVornMap& Map)
{
    const std::vector<std::string> Parts = GetParts(CommandLine::GetValue<"VornShotCam">());
    // Checked at once, not when the timer fires, so the warning comes early. Parts beyond the
    // fifth are ignored.
    if (Num(Parts) < 5)
        return Log::Warning("-VornShotCam verwacht X,Y,Z,Pitch,Yaw");

    const FTransform Place(FRotator(Str::ToDouble(Parts[3]), Str::ToDouble(Parts[4]), 0), ParseTriple(Parts));
    Map.GetWorldTimerManager().SetTimer(&Map, FixedCameraSeconds, [&World = *Map.GetWorld(), Place] {
        if (APlayerController* Player = FindFirstPlayer(World))
            Player->SetViewTarget(World.SpawnActor<ACameraActor>(Place));
    });
}

// The offset turns with the subject, so the camera stays ahead of him and looks back at his front.
FTransform FrameSubject(const AVornCharacter& Subject)
{
    const FVector Target = Subject.GetActorLocation() + FVector(0, 0, FollowTargetLiftCm);
    const FVector Offset = Subject.GetActorQuat().RotateVector(FollowOffsetCm);
    FVector Eye = Target + Offset;
    // Traces from the subject outwards, so the first wall in the way is found. If it is 200 cm
    // away, the camera goes to 175 cm, on the near side of it.
    if (FHitResult Hit; Subject.GetWorld()->LineTraceSingleByChannel(Hit, Target, Eye, ECC_Visibility, &Subject))
        Eye = Hit.ImpactPoint - Offset.GetSafeNormal() * WallClearanceCm;
    return {(Target - Eye).Rotation(), Eye};
}

// Takes the first character who is not this machine's own player, which may be a bot or someone
// remote. It runs four times a second, so it keeps up with a moving subject and tries again while
// there is none.
void FollowSomeoneElse(ACameraActor& Camera)
{
    APlayerController* Player = FindFirstPlayer(*Camera.GetWorld());
    const std::vector<AVornCharacter*> Characters = Camera.GetWorld()->GetActors<AVornCharacter>();
    const auto Subject = std::ranges::find_if(Characters, [](const AVornCharacter* Character) {
        return !Character->IsLocallyControlled() || !Character->IsPlayerControlled();
    });
    if (!Player || Subject == Characters.end())
        return;

    Camera.SetActorTransform(FrameSubject(**Subject));
    Player->SetViewTarget(&Camera);
    const USkeletalMeshComponent& Body = *(*Subject)->GetMesh();
    Log::Info("[shot] camera op %s, mesh %s, zichtbaar %d", (*Subject)->GetName(),
              Body.GetSkeletalMeshAsset() ? Body.GetSkeletalMeshAsset()->GetName() : "GEEN", Body.IsVisible());
}

void StartFollowCamera(AVornMap& Map, double ShotSeconds)
{
    Map.ShotCamera = Map.GetWorld()->SpawnActor<ACameraActor>();
    FTimerHandle Timer;
    // Starts 4 s before the picture but never earlier than 1 s: at 2.5 s for the default delay,
    // and at 1 s for a delay of 3.
    Map.GetWorldTimerManager().SetTimer(
        Timer, Map.ShotCamera.Get(), FMath::Max(ShotSeconds - FollowLeadSeconds, 1),
        [&Map] { FollowSomeoneElse(*Map.ShotCamera); }, FollowPeriodSeconds);
}
} // namespace

void StartScreenshotMode(AVornMap& Map)
{
    const std::optional<std::string> File = CommandLine::GetValue<"VornScreenshot">();
    if (!File)
        return;

    UWorld& World = *Map.GetWorld();
    FTimerManager& Timers = World.GetTimerManager();
    const double ShotSeconds = CommandLine::GetDouble<"VornShotDelay">().value_or(DefaultShotSeconds);
    Timers.SetTimer(&Map, ViewSeconds, [&Map] { FaceAsFirstSpawn(Map); });
    if (CommandLine::HasSwitch<"VornShotBot">())
        StartFollowCamera(Map, ShotSeconds);
    if (CommandLine::GetValue<"VornShotCam">())
        StartFixedCamera(Map);

    // The file name is copied into the callback, since the local variable is gone when it fires.
    // Without a local player no picture is asked for, but the exit below still comes.
    Timers.SetTimer(&Map, ShotSeconds, [&World, File] {
        if (const APlayerController* Player = World.GetLocalPlayerController<APlayerController>())
            Player->GetPlatform()->RequestScreenshot(*File, true);
    });
    Timers.SetTimer(&Map, ShotSeconds + ExitAfterShotSeconds, [&World] { World.GetEngine()->RequestExit(); });
}
