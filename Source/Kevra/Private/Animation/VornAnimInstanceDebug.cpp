/*
 * Helps developers look at poses, by switches on the command line: one logs a few body
 * measurements, the others take a numbered series of screenshots. UpdateDeveloperAids offers both
 * their turn on each call, and each decides by world time whether it is due. They read the inputs
 * and the mesh but change nothing in the pose.
 */
#include "Animation/VornAnimInstance.h"

#include "Engine/Animation/SkeletalMeshComponent.h"
#include "Engine/Core/CommandLine.h"
#include "Engine/Core/Log.h"
#include "Engine/Framework/Character.h"
#include "Engine/Framework/Platform.h"
#include "Engine/Framework/PlayerController.h"
#include "Engine/World/World.h"

namespace
{
constexpr double PoseLogIntervalSeconds = 2;

// One series for the whole run, however many bodies the player goes through.
struct FShotSeries
{
    // Without a folder no shots are taken. The defaults give 40 shots from second 8 on, the last
    // due at 11.9.
    const std::optional<std::string> Folder = CommandLine::GetValue<"VornShotSeries">();
    const double StartSeconds = CommandLine::GetDouble<"VornSeriesStart">().value_or(8);
    const double EverySeconds = CommandLine::GetDouble<"VornSeriesEvery">().value_or(0.1);
    const int32 Count = CommandLine::GetInt<"VornSeriesCount">().value_or(40);
    int32 Taken = 0;
};
} // namespace

void UVornAnimInstance::UpdateDeveloperAids(const ACharacter& Character)
{
    // The switch is looked up once per run and shared by all instances.
    static const bool bLogPose = CommandLine::HasSwitch<"VornLogPose">();
    if (bLogPose && Character.HasAuthority())
        LogPose(Character);
    TakeSeriesShot(Character);
}

void UVornAnimInstance::LogPose(const ACharacter& Character)
{
    const double Now = Character.GetWorld()->GetTimeSeconds();
    if (Now < NextPoseLogTime)
        return;
    NextPoseLogTime = Now + PoseLogIntervalSeconds;

    const double FeetZ = FVornAnimSubject::Of(Character).FeetZ;
    // Heights are measured from the feet, so they compare between characters wherever these stand.
    const auto Height = [&](const char* Bone) { return GetSkelMeshComponent().GetBoneLocation(Bone).Z - FeetZ; };
    Log::Info("[pose] %s zombie=%d crouch=%d prone=%.2f speed=%.0f head=%.0f pelvis=%.0f footL=%.0f",
              Character.GetName(), Inputs.bZombieAnims, Character.bIsCrouched, Inputs.ProneAlpha, Inputs.GroundSpeed,
              Height("head"), Height("pelvis"), Height("foot_l"));
}

void UVornAnimInstance::TakeSeriesShot(const ACharacter& Character)
{
    // Being static, the count carries on when the player gets a new body.
    static FShotSeries Series;
    if (!Series.Folder || Series.Taken >= Series.Count)
        return;
    const auto* Player = Character.GetController<APlayerController>();
    // Due times follow from the count, not from the last shot, so a late frame does not shift the
    // rest: with the defaults the fourth shot is due at 8.3. Each call takes one at most.
    const double DueTime = Series.StartSeconds + Series.Taken * Series.EverySeconds;
    // Taken rises only when a shot is requested, so the file numbers have no gaps.
    if (Player && Player->GetPlatform() && Character.GetWorld()->GetTimeSeconds() >= DueTime)
        Player->GetPlatform()->RequestScreenshot(Printf("%s/f_%03d.png", *Series.Folder, Series.Taken++),
                                                 /*bShowInterface=*/false);
}
