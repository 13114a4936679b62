/*
 * Hands out killstreak rewards and puts them to use. Grenades go to the character at once, while
 * other rewards wait in the player's record until UseKillstreak takes one off and DeployReward
 * plants, mounts or spends it. A refusal comes back as text, and the reward is then returned.
 * Placed devices carry their owner's id, by which RemovePlayerExplosives finds them again.
 */
#include "Combat/VornExplosive.h"
#include "Combat/VornSentry.h"
#include "Engine/Core/Invariant.h"
#include "Engine/Core/Printf.h"
#include "Engine/Framework/CharacterMovementComponent.h"
#include "Engine/World/World.h"
#include "Game/VornCharacter.h"
#include "Game/VornGameMode.h"
#include "Game/VornGameState.h"
#include "Game/VornPlayerController.h"
#include "Text/VornColorCodes.h"

namespace
{
constexpr int32 MaxMines = 10;
constexpr double GroundSearchCm = 200;
constexpr double PlantLiftCm = 0.5;
constexpr double SentryAheadCm = 80;
constexpr float MountedMGSeconds = 30;
constexpr float HunterLifeClassMenuSeconds = 5;

// On the ground under the character and turned as he is; at his feet when the ground is too far down.
FTransform FindDeployPoint(const AVornCharacter& Character, const FVector& Offset)
{
    const FVector Feet = Character.GetFeetLocation();
    FHitResult Hit;
    // The trace starts at the character's own location, ignores him and ends 200 cm below his
    // feet. Ground 150 cm below the feet is found; at 250 cm the feet are used instead.
    const bool bGround = Character.GetWorld()->LineTraceSingleByChannel(
        Hit, Character.GetActorLocation(), Feet - FVector(0, 0, GroundSearchCm), ECC_Visibility, &Character);
    // Yaw alone, so that a device stands upright however the character is tilted. The offset is
    // added in world axes.
    return {FRotator(0, Character.GetActorRotation().Yaw, 0), (bGround ? Hit.ImpactPoint : Feet) + Offset};
}
} // namespace

void AVornGameMode::AwardKillstreak(int32 PlayerId, EVornStreakReward Reward)
{
    FVornRulesPlayer* Record = Rules.FindPlayer(PlayerId);
    if (!Record)
        return;
    const std::string RewardName = FVornMatchRules::GetStreakRewardName(Reward);
    if (Reward == EVornStreakReward::Boomnade || Reward == EVornStreakReward::BundledGrenade)
    {
        // A grenade goes straight into the hand instead of waiting on the stack.
        GetGameState().MulticastEvent(Printf("%s received a %s", VornUI::EndColorsAfter(Record->Name), RewardName));
        // Expects the reward to be last in Rewards already. It is taken off because the grenade is
        // now in the hand and must not be deployed a second time.
        if (!Record->Rewards.empty())
            Record->Rewards.pop_back();
        if (AVornCharacter* Character = FindCharacterById(PlayerId))
            Character->SetGrenades(
                Reward == EVornStreakReward::Boomnade ? EVornExplosiveKind::Boomnade : EVornExplosiveKind::Bundled, 1);
        NoticeToPlayer(PlayerId, Printf("%d kill streak: %s! Press G to throw", Record->Streak, RewardName));
    }
    else
    {
        // Nothing is deployed yet; the reward stays in the record until UseKillstreak.
        NoticeToPlayer(PlayerId, Printf("%d kill streak: %s ready! Double-tap F", Record->Streak, RewardName));
    }
    SyncPlayerStates();
}

void AVornGameMode::UseKillstreak(AController* Controller)
{
    AVornCharacter* Character = Controller ? Controller->GetPawn<AVornCharacter>() : nullptr;
    // Without a character there is nowhere to deploy, so this returns before a reward is taken
    // off.
    if (!Character)
        return;
    const int32 PlayerId = Character->GetPlayerId();
    // Taken off before the attempt, and put back below if DeployReward refuses.
    const EVornStreakReward Reward = Rules.PopReward(PlayerId);
    if (Reward == EVornStreakReward::None)
        return;

    // Text means refused, nullopt means spent. A new reward that can fail for the player should
    // return text, or he loses it.
    if (const std::optional<std::string> Refusal = DeployReward(*Character, Reward))
    {
        Rules.FindPlayer(PlayerId)->Rewards.push_back(Reward);
        NoticeToPlayer(PlayerId, *Refusal);
    }
    SyncPlayerStates();
}

// The text of a refusal is shown to the player as it stands, so it should tell him what is wrong.
std::optional<std::string> AVornGameMode::DeployReward(AVornCharacter& Character, EVornStreakReward Reward)
{
    const int32 PlayerId = Character.GetPlayerId();
    switch (Reward)
    {
    case EVornStreakReward::Mine:
    case EVornStreakReward::Beartrap: return PlantExplosive(Character, Reward);
    case EVornStreakReward::SentryGun: return PlantSentry(Character);
    case EVornStreakReward::MG42:
        Character.StartMountedMG(MountedMGSeconds);
        NoticeToPlayer(PlayerId, "MG42 deployed");
        GetGameState().MulticastEvent(Printf("%s placed an MG", VornUI::EndColorsAfter(GetPlayerName(PlayerId))));
        return std::nullopt;
    case EVornStreakReward::HunterLife:
        // The rules may refuse, and this has to be known before the class menu opens.
        if (!Rules.UseHunterLife(PlayerId))
            return "Too late: the last hunter has fallen";
        if (AVornPlayerController* Player = FindPlayerControllerById(PlayerId))
            Player->ClientOpenClassMenu(HunterLifeClassMenuSeconds);
        return std::nullopt;
    default: return std::nullopt;
    }
}

std::optional<std::string> AVornGameMode::PlantExplosive(AVornCharacter& Character, EVornStreakReward Reward)
{
    const bool bMine = Reward == EVornStreakReward::Mine;
    // Counts the mines of all players together: with nine on the map a tenth is allowed, with ten
    // the next is refused. Bear traps have no limit here.
    if (bMine && std::ranges::count(GetWorld()->GetActors<AVornExplosive>(), EVornExplosiveKind::Mine,
                                    &AVornExplosive::Kind) >= MaxMines)
        return "Too many mines on the map";

    AVornExplosive* Device = GetWorld()->SpawnActor<AVornExplosive>(FindDeployPoint(Character, {0, 0, PlantLiftCm}));
    if (!INVARIANT(Device))
        return std::nullopt;
    // The empty velocity makes it lie where it was spawned instead of flying off like a thrown
    // grenade. The player id makes it his for RemovePlayerExplosives.
    Device->Launch(bMine ? EVornExplosiveKind::Mine : EVornExplosiveKind::Beartrap, Character.GetPlayerId(), {});
    GetGameState().MulticastEvent(Printf("%s planted a %s",
                                         VornUI::EndColorsAfter(GetPlayerName(Character.GetPlayerId())),
                                         bMine ? "Mine" : "Bear trap"));
    return std::nullopt;
}

std::optional<std::string> AVornGameMode::PlantSentry(AVornCharacter& Character)
{
    // Checked before anything is spawned, so a player in mid-air gets his reward back and can try
    // again after landing.
    if (!Character.GetCharacterMovement()->IsMovingOnGround())
        return "You can only place the sentry gun on the ground";

    const int32 PlayerId = Character.GetPlayerId();
    // Placed 80 cm ahead, so that it does not stand inside the character. Without OwnerId,
    // RemovePlayerExplosives would not find it.
    GetWorld()
        ->SpawnActor<AVornSentry>(FindDeployPoint(Character, Character.GetActorForwardVector() * SentryAheadCm))
        ->OwnerId = PlayerId;
    GetGameState().MulticastEvent(Printf("%s planted a sentry gun!", VornUI::EndColorsAfter(GetPlayerName(PlayerId))));
    NoticeToPlayer(PlayerId, "Sentry gun placed");
    return std::nullopt;
}

// Called when a player is despawned, becomes a spectator, loses his pawn to a class choice or
// spawns during the pause.
void AVornGameMode::RemovePlayerExplosives(int32 PlayerId)
{
    // Explosives that are not placed, such as a grenade in flight, are left to run their course.
    for (AVornExplosive* Explosive : GetWorld()->GetActors<AVornExplosive>())
        if (Explosive->OwnerId == PlayerId && Explosive->IsPlaced())
            Explosive->Destroy();
    for (AVornSentry* Sentry : GetWorld()->GetActors<AVornSentry>())
        if (Sentry->OwnerId == PlayerId)
            Sentry->Destroy();
}
