/*
 * Builds the scenes that the command line names, from a table of switches and factories, and ticks
 * them until each reports that it is over. A scene polls the clock, the round and the characters
 * every frame, answers false while its moment has not come, and true once it has done its work.
 * The switch of a finished scene goes into a set that outlives the game mode, which keeps the
 * scene from being built again. The helpers that scenes inherit for finding, placing and aiming
 * characters are here as well.
 */
#include "Scenes/VornMatchScenes.h"

#include "Combat/VornExplosive.h"
#include "Combat/VornSentry.h"
#include "Engine/Core/CommandLine.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Text.h"
#include "Engine/Framework/CharacterMovementComponent.h"
#include "Engine/Framework/Controller.h"
#include "Engine/Framework/PlayerState.h"
#include "Engine/Scene/CameraComponent.h"
#include "Engine/World/World.h"
#include "Game/VornCharacter.h"
#include "Game/VornGameMode.h"

#include <algorithm>

namespace
{
// Time for the bots to come in and the round to begin.
constexpr double WarmUpSeconds = 15;

bool IsHunter(const AVornCharacter& Character)
{
    return !Character.IsZombie();
}

// A hunter deploys every reward at once and throws a boomnade. A list ("mine,bundled") deploys only those, and a
// grenade named in it lands in his hand for him to throw. With "lure" he steps back to watch his devices, and a
// zombie is set on them a moment later.
struct FStreaksScene : FVornMatchScene
{
    using FVornMatchScene::FVornMatchScene;

    static constexpr double StepBackCm = 300;
    static constexpr double LureDelaySeconds = 2.2;
    static constexpr double LureHoldSeconds = 3;
    static constexpr double LureSlackCm = 20;

    bool Tick() override
    {
        // LureTime doubles as the state of the scene: zero until the devices are out, then the
        // moment at which the zombie is due. Once it is set, the part below must not run again, or
        // he would deploy everything a second time.
        if (LureTime > 0)
            return LureZombie();
        // A list is for watching: it waits for a person on the hunters' side.
        const auto IsWatcher = [&](const AVornCharacter& Character) {
            return IsHunter(Character) && (Wanted.empty() || Character.IsPlayerControlled());
        };
        // Nobody is looked up before the warm-up is over and a round runs; a null hunter just
        // means another try next frame.
        AVornCharacter* Hunter = GetNow() > WarmUpSeconds && IsRoundRunning() ? FindCharacter(IsWatcher) : nullptr;
        if (!Hunter)
            return false;
        using enum EVornStreakReward;
        // A reference into the rules' own record: what the hunter had earned is dropped, and he
        // holds exactly the rewards pushed below.
        std::vector<EVornStreakReward>& Rewards = Game.Rules.FindPlayer(Hunter->GetPlayerId())->Rewards;
        Rewards.clear();
        for (const auto& [Reward, Name] :
             {std::pair{SentryGun, "sentry"}, {MG42, "mg42"}, {Beartrap, "beartrap"}, {Mine, "mine"}})
            if (Wanted.empty() || IsListed(Name))
                Rewards.push_back(Reward);
        // The number of uses is fixed before the first one, so the loop ends even if a use should
        // leave the list as it was. With "mine,bundled" there is one reward and therefore one use.
        for (int32 Left = Num(Rewards); Left > 0; --Left)
            Game.UseKillstreak(Hunter->GetController());
        // Without a list he throws one of his three at once; with a list he only receives them,
        // and bundled wins if both grenades are named.
        if (Wanted.empty())
        {
            Hunter->SetGrenades(EVornExplosiveKind::Boomnade, 3);
            Game.ThrowGrenade(Hunter);
        }
        else if (IsListed("bundled") || IsListed("boomnade"))
            Hunter->SetGrenades(IsListed("bundled") ? EVornExplosiveKind::Bundled : EVornExplosiveKind::Boomnade, 3);

        Log::Info("[test] MG actief: %d", Hunter->bMG);
        for ([[maybe_unused]] const AVornSentry* Sentry : GetWorld().GetActors<AVornSentry>())
            Log::Info("[test] sentry staat");
        if (!IsListed("lure"))
            return true;
        // The spot has to be noted before he is moved off it. If this happens at 16 s, he steps
        // back 3 m, the zombie is due at 18.2 s, and the scene gives up after 21.2 s.
        LurePoint = Hunter->GetActorLocation();
        LureTime = GetNow() + LureDelaySeconds;
        Hunter->TeleportTo(LurePoint - Hunter->GetActorForwardVector() * StepBackCm, Hunter->GetActorRotation());
        return false;
    }

    // Holds the zombie on the spot until a device takes him: on a slow host he would run across it between frames.
    bool LureZombie() const
    {
        // Until the zombie is due this stays null, but the checks for the end below already run on
        // every frame.
        AVornCharacter* Zombie = GetNow() >= LureTime ? FindCharacter(&AVornCharacter::IsLivingZombie) : nullptr;
        // A test for "all hidden" is also true of an empty list, so the scene ends as well when no
        // device is left in the world.
        const std::vector<AVornExplosive*> Devices = GetWorld().GetActors<AVornExplosive>();
        // A mine that went off lingers a moment, hidden.
        if (std::ranges::any_of(Devices, &AVornExplosive::bSnapped) ||
            std::ranges::all_of(Devices, &AActor::IsHidden) || GetNow() > LureTime + LureHoldSeconds)
        {
            Log::Info("[test] vallen na de lokker: %d over, dicht: %d", Num(Devices),
                      std::ranges::any_of(Devices, &AVornExplosive::bSnapped));
            return true;
        }
        // Within the slack he is left alone; otherwise the smallest drift would teleport him and
        // write a log line on every frame.
        if (Zombie && FVector::Dist2D(Zombie->GetActorLocation(), LurePoint) > LureSlackCm)
        {
            Zombie->TeleportTo(LurePoint, Zombie->GetActorRotation());
            // Speed from before the teleport would carry him straight off the spot again.
            Zombie->GetCharacterMovement()->StopMovementImmediately();
            Log::Info("[test] %s op de vallen gezet", Zombie->GetName());
        }
        return false;
    }

    bool IsListed(std::string_view Name) const { return std::ranges::find(Wanted, Name) != Wanted.end(); }

    // Read once, when the scene is built. An empty list stands for every reward, not for none.
    const std::vector<std::string> Wanted = Str::Split(CommandLine::GetValue<"VornTestStreaks">().value_or(""), ",");
    FVector LurePoint;
    double LureTime = 0;
};

// With "player" the first person in the match has the best score, so that his name is the winner's.
struct FMapEndScene : FVornMatchScene
{
    using FVornMatchScene::FVornMatchScene;

    bool Tick() override
    {
        if (GetNow() <= WarmUpSeconds || !IsRoundRunning())
            return false;
        // The score has to be raised before EndMap, so that the map already ends with this person
        // in front.
        if (CommandLine::GetValue<"VornTestMapEnd">() == "player")
            MakeFirstPersonWin();
        Game.Rules.EndMap();
        Game.SyncPlayerStates();
        return true;
    }

    // Puts the first person one point above the best score: with a best of 12 he gets 13, also
    // when the 12 was his own. Finding him proves that the list is not empty, so Best can be
    // dereferenced.
    void MakeFirstPersonWin() const
    {
        const auto Person = std::ranges::find_if(Game.Rules.Players, &FVornRulesPlayer::bHuman);
        if (Person == Game.Rules.Players.end())
            return;
        const auto Best = std::ranges::max_element(Game.Rules.Players, {}, &FVornRulesPlayer::Score);
        Person->Score = Best->Score + 1;
    }
};

// A grenade goes off in front of the first player.
struct FShockScene : FVornMatchScene
{
    using FVornMatchScene::FVornMatchScene;

    bool Tick() override
    {
        // The switch's value is the earliest time: with -VornTestShock=20 nothing happens before
        // 20 s of world time, and without a number the first frame with both sides present will
        // do. The round's phase is not asked for.
        const AVornCharacter* Victim =
            GetNow() >= StartSeconds ? FindCharacter(&AVornCharacter::IsPlayerControlled) : nullptr;
        // The blast is dealt in the name of an opponent, so the scene waits until each side has
        // someone alive.
        const AVornCharacter* Enemy =
            Victim ? FindCharacter([&](const AVornCharacter& Other) { return Other.IsZombie() != Victim->IsZombie(); })
                   : nullptr;
        if (!Enemy)
            return false;
        Log::Info("[test] granaat voor %s", Victim->GetPlayerState()->GetPlayerName());
        Game.ApplyBlast(Enemy->GetPlayerId(), Victim->GetActorLocation() + Victim->GetActorForwardVector() * 100, 400,
                        60, 60, EVornBlastMode::All, "grenade");
        return true;
    }

    const double StartSeconds = CommandLine::GetDouble<"VornTestShock">().value_or(0);
};

// The first living zombie strikes the first living hunter once, wherever the two stand. Both are
// looked up anew on each frame until the warm-up is over, a round runs and neither is missing.
struct FKillScene : FVornMatchScene
{
    using FVornMatchScene::FVornMatchScene;

    bool Tick() override
    {
        AVornCharacter* Zombie = FindCharacter(&AVornCharacter::IsZombie);
        AVornCharacter* Hunter = FindCharacter(IsHunter);
        if (GetNow() <= WarmUpSeconds || !IsRoundRunning() || !Zombie || !Hunter)
            return false;
        Log::Info("[test] zombie slaat hunter");
        Game.ApplyHit(Zombie, Hunter, 150, true, false, "bash");
        return true;
    }
};

// Gives a scene class a plain function with the signature that the table stores.
template <typename TScene>
std::unique_ptr<FVornMatchScene> Make(AVornGameMode& Game)
{
    return std::make_unique<TScene>(Game);
}

constexpr struct
{
    const char* Switch;
    FVornMakeScene* Make;
} SceneTable[] = {
    {"VornTestKillcam", VornMakeKillcamScene}, {"VornTestStreaks", Make<FStreaksScene>},
    {"VornTestProps", VornMakePropsScene},     {"VornShowcase", VornMakeShowcaseScene},
    {"VornTestMapEnd", Make<FMapEndScene>},    {"VornTestShootZones", VornMakeShootZonesScene},
    {"VornTestShock", Make<FShockScene>},      {"VornTestKill", Make<FKillScene>},
};
// Taken from the same rows, so a switch added to the table is known here without a second list to
// keep in step.
const CommandLine::FKnownNames KnownSceneSwitches(SceneTable, [](const auto& Row) { return Row.Switch; });

// By their switches. A scene that ran does not run again on the next map.
std::set<std::string> FinishedScenes;
} // namespace

// Accepts a switch with or without a value, as in -VornTestShock and -VornTestShock=20. Returns
// null when no scene is asked for or all of them have run.
std::unique_ptr<FVornMatchScenes> FVornMatchScenes::CreateIfAskedFor(AVornGameMode& Game)
{
    auto Scenes = std::make_unique<FVornMatchScenes>();
    for (const auto& Row : SceneTable)
        if ((CommandLine::HasSwitch(Row.Switch) || CommandLine::GetValue(Row.Switch)) &&
            !FinishedScenes.contains(Row.Switch))
            Scenes->Running.push_back({Row.Switch, Row.Make(Game)});
    return Scenes->Running.empty() ? nullptr : std::move(Scenes);
}

// The switch is recorded only after Tick has answered true. The insertion then reports true as
// well, since a switch already in the set was not let in at creation, and the entry is erased
// together with its scene.
void FVornMatchScenes::Tick()
{
    std::erase_if(Running, [](const FRunning& Entry) {
        return Entry.Scene->Tick() && FinishedScenes.insert(Entry.Switch).second;
    });
}

UWorld& FVornMatchScene::GetWorld() const
{
    return *Game.GetWorld();
}

double FVornMatchScene::GetNow() const
{
    return GetWorld().GetTimeSeconds();
}

bool FVornMatchScene::IsRoundRunning() const
{
    return Game.Rules.Phase == EVornRoundPhase::Round;
}

// Walks the rules' records, not the actors, and passes over a player without a body or one who is
// dead. Callers therefore get a living character or null.
AVornCharacter* FVornMatchScene::FindCharacter(const std::function<bool(const AVornCharacter&)>& Test) const
{
    for (const FVornRulesPlayer& Record : Game.Rules.Players)
        if (AVornCharacter* Character = Game.FindCharacterById(Record.Id);
            Character && Record.bAlive && Test(*Character))
            return Character;
    return nullptr;
}

// With the other at X = 0 looking along +X and a distance of 500, the character lands at X = 500
// looking along -X. The teleport comes first, because AimAt measures from where the camera then
// is.
void FVornMatchScene::PlaceInFrontOf(AVornCharacter& Character, const AVornCharacter& Other, double DistanceCm)
{
    const FVector Forward = Other.GetActorForwardVector();
    Character.TeleportTo(Other.GetActorLocation() + Forward * DistanceCm, (-Forward).Rotation());
    AimAt(Character, Other.Camera->GetComponentLocation());
}

// Sets the view first and then turns the body after it, so the character must have a controller.
void FVornMatchScene::AimAt(AVornCharacter& Character, const FVector& Target)
{
    Character.GetController()->SetControlRotation((Target - Character.Camera->GetComponentLocation()).Rotation());
    Character.FaceRotation(Character.GetControlRotation());
}
