/*
 * Stages the death of the first player found at the hands of a bot from the other side. Tick waits
 * for a running round, lets Stage choose and place the pair, keeps the bot aiming for 2 seconds
 * and then kills. If the round stops or either character goes away meanwhile, the bot is released
 * and the staging starts over. Tick returns true only after the kill.
 */
#include "Combat/VornSentry.h"
#include "Engine/Core/CommandLine.h"
#include "Engine/Core/Log.h"
#include "Engine/Framework/Controller.h"
#include "Engine/Scene/CameraComponent.h"
#include "Engine/World/World.h"
#include "Game/VornCharacter.h"
#include "Game/VornGameMode.h"
#include "Scenes/VornMatchScenes.h"

namespace
{
constexpr double StartSeconds = 10;
constexpr double AimSeconds = 2;
constexpr double KillerDistanceCm = 500;
constexpr int32 DeadlyDamage = 100000;
constexpr const char* ScopedRifle = "springfield_scoped";

// A bot steps in front of the first player and kills him, so that one person can watch a killcam.
// The mode is "round", "sentry", "scoped" or none.
class FKillcamScene : public FVornMatchScene
{
public:
    using FVornMatchScene::FVornMatchScene;

    bool Tick() override
    {
        // Both are weak pointers, so they also test as null once their character has been
        // destroyed.
        if (!IsRoundRunning() || !Victim || !Killer)
        {
            ReleaseKiller();
            if (IsRoundRunning() && GetNow() > StartSeconds)
                Stage();
            return false;
        }
        TakeAim();
        if (GetNow() - StageTime < AimSeconds)
            return false;
        Kill();
        return true;
    }

private:
    void Stage()
    {
        Victim = FindCharacter(&AVornCharacter::IsPlayerControlled);
        if (Victim && Mode == "round")
            MakeLastHunter(Victim->GetPlayerId());
        // Looked up again because the teams may just have changed, so the rest does not lean on
        // the character found before that.
        Victim = FindCharacter(&AVornCharacter::IsPlayerControlled);
        if (!Victim)
            return;
        // Chosen after the team change, so in "round" mode this is one of the new zombies. If
        // there is none, Killer stays null and the next tick tries again.
        Killer = FindCharacter([this](const AVornCharacter& Bot) {
            return !Bot.IsPlayerControlled() && Bot.IsZombie() != Victim->IsZombie();
        });
        if (!Killer)
            return;

        KillerController = Killer->GetController();
        // Keeps the bot's controller from steering it while the scene holds and aims it.
        // ReleaseKiller turns the tick back on, both after the kill and when the staging is broken
        // off.
        KillerController->SetTickEnabled(false);
        PlaceInFrontOf(*Killer, *Victim, KillerDistanceCm);
        Log::Info("[test] killcam: bot %d gaat speler %d doden (%s)", Killer->GetPlayerId(), Victim->GetPlayerId(),
                  Mode.IsNone() ? "" : Mode.ToString());
        if (Mode == "sentry")
            PlaceSentry();
        StageTime = GetNow();
    }

    // In this order neither side is ever empty, which would end the round.
    void MakeLastHunter(int32 PlayerId)
    {
        // The ids are gathered first, so no team changes while the list of players is being
        // walked.
        std::vector<int32> Others;
        for (const FVornRulesPlayer& Record : Game.Rules.Players)
            if (Record.Id != PlayerId && Record.IsActive())
                Others.push_back(Record.Id);
        if (!Others.empty())
            Game.Rules.SetTeam(Others.front(), EVornTeam::Zombie);
        Game.Rules.SetTeam(PlayerId, EVornTeam::Hunter);
        for (const int32 Other : Others)
            Game.Rules.SetTeam(Other, EVornTeam::Zombie);
    }

    void PlaceSentry()
    {
        // Halfway between the two and 80 cm to the victim's right, which keeps the sentry out of
        // the line between them.
        const FVector Place =
            (Victim->GetFeetLocation() + Killer->GetFeetLocation()) / 2 + Victim->GetActorRightVector() * 80;
        GetWorld()
            .SpawnActor<AVornSentry>(Place, (Victim->GetActorLocation() - Place).Horizontal().Rotation())
            ->OwnerId = Killer->GetPlayerId();
    }

    void TakeAim()
    {
        // Repeated each tick until the kill, so the aim follows a victim who walks away.
        AimAt(*Killer, Victim->Camera->GetComponentLocation());
        if (Mode != "scoped")
            return;
        Killer->GiveWeaponFull(ScopedRifle);
        Killer->SetAiming(true);
    }

    void Kill()
    {
        // The ids are taken first because ReleaseKiller clears Killer before the damage is dealt.
        const int32 VictimId = Victim->GetPlayerId(), KillerId = Killer->GetPlayerId();
        const bool bScoped = Mode == "scoped";
        Killer->AttackFromView(!bScoped);
        ReleaseKiller();
        // The damage goes straight to the rules, so the death does not depend on the attack above
        // hitting anything.
        Game.Rules.ApplyDamage(VictimId, KillerId, DeadlyDamage, true, false, bScoped ? ScopedRifle : "bash");
        Game.SyncPlayerStates();
    }

    void ReleaseKiller()
    {
        // Also called on each tick without a staged pair, when there may be no controller to wake.
        if (KillerController)
            KillerController->SetTickEnabled(true);
        KillerController = nullptr;
        Killer = nullptr;
    }

    const FName Mode = CommandLine::GetValue<"VornTestKillcam">().value_or("");
    TWeakObjectPtr<AVornCharacter> Victim, Killer;
    TWeakObjectPtr<AController> KillerController;
    double StageTime = 0;
};
} // namespace

std::unique_ptr<FVornMatchScene> VornMakeKillcamScene(AVornGameMode& Game)
{
    return std::make_unique<FKillcamScene>(Game);
}
