/*
 * Brings players into the field and decides when they get the class menu. SpawnPlayer turns away a
 * human hunter who still owes a class choice, and otherwise places the pawn, offers the menu and
 * syncs. ClassPickPending, Despawned, DeathCamPending and JoinedMidRound carry what happened
 * earlier to the next spawn, which reads and clears them. Players who are held back wait as
 * spectators until they choose.
 */
#include "Engine/Core/Log.h"
#include "Engine/World/World.h"
#include "Game/VornCharacter.h"
#include "Game/VornGameMode.h"
#include "Game/VornPlayerController.h"
#include "Game/VornPlayerState.h"
#include "Map/VornMapData.h"
#include "Match/VornSpawnPoints.h"

namespace
{
constexpr double ClientSettleSeconds = 2;
constexpr double RoundOpeningSeconds = 2;
constexpr float ClassMenuSeconds = 5;
} // namespace

void AVornGameMode::SpawnPlayer(int32 PlayerId)
{
    AController* Controller = FindControllerById(PlayerId);
    FVornRulesPlayer* Record = Rules.FindPlayer(PlayerId);
    // HoldBackWithoutClass comes last, since it needs the record and has effects of its own.
    if (!Controller || !Record || HoldBackWithoutClass(*Record))
        return;
    if (Record->bHuman)
        Log::Info("[spawn] %d %s als %s, klasse gekozen %d, fase %d", PlayerId, Record->Name,
                  Record->IsZombie() ? "zombie" : "hunter", Record->bClassChosen, Rules.Phase);

    // Without this, ScheduleClassPick would take a later request for a repeat and open no menu.
    ClassPickPending.erase(PlayerId);
    if (Rules.Phase == EVornRoundPhase::Pause)
        RemovePlayerExplosives(PlayerId);
    const FTransform SpawnPoint = FindSpawnPoint();
    RemoveKillcamViewer(PlayerId);
    // The loadout depends on the side, so this cannot wait for the next sync.
    FindPlayerStateById(PlayerId)->Team = Record->Team;

    PlacePawn(*Controller, SpawnPoint);
    OfferClassMenuAtSpawn(*Record);
    SyncPlayerStates();
}

// True means that the spawn is off: the record is marked dead and waiting, and the pawn is
// removed. Bots and zombies pass, as does everyone when the rules ask for no class.
bool AVornGameMode::HoldBackWithoutClass(FVornRulesPlayer& Record)
{
    if (!Rules.bRequireClassToSpawn || !Record.bHuman || Record.Team != EVornTeam::Hunter || Record.bClassChosen)
        return false;
    Log::Warning("[classgate] %d: spawn als hunter zonder klasse tegengehouden (fase %d)", Record.Id, Rules.Phase);
    Record.bAlive = false;
    Record.bAwaitingClass = true;
    PromptClassChoice(Record.Id, false);
    return true;
}

void AVornGameMode::PlacePawn(AController& Controller, const FTransform& SpawnPoint) const
{
    // A living character is reused and needs its stance and weapons renewed; otherwise a new pawn
    // is made and possessed.
    if (AVornCharacter* Character = Controller.GetPawn<AVornCharacter>())
    {
        Character->ResetStance();
        Character->TeleportTo(SpawnPoint.Location, SpawnPoint.Rotator());
        Character->GiveLoadoutWeapons();
    }
    else
    {
        APawn* Pawn = GetWorld()->SpawnActor(DefaultPawnClass, SpawnPoint);
        // Steps aside, where there is room, from whoever stands on the point.
        Pawn->TeleportTo(SpawnPoint.Location, SpawnPoint.Rotator());
        Controller.Possess(Pawn);
    }
    // Set on the server and sent to the client as well, so that both look the way the spawn point
    // faces.
    Controller.SetControlRotation(SpawnPoint.Rotator());
    Controller.ClientSetRotation(SpawnPoint.Rotator());
}

void AVornGameMode::OfferClassMenuAtSpawn(const FVornRulesPlayer& Record)
{
    const bool bPause = Rules.Phase == EVornRoundPhase::Pause;
    bool bOffer = bPause || Despawned.erase(Record.Id);
    // Summed instead of joined with ||, so that both erases run and neither set keeps an old
    // entry.
    bOffer |= DeathCamPending.erase(Record.Id) + JoinedMidRound.erase(Record.Id) > 0;
    // Also for hunters in the first two seconds of a round: if RoundSeconds were 300, 298.5 left
    // would qualify and 297 would not.
    bOffer |= Rules.Phase == EVornRoundPhase::Round && Record.Team == EVornTeam::Hunter &&
              Rules.RoundTimeLeft > FVornMatchRules::RoundSeconds - RoundOpeningSeconds;

    AVornPlayerController* Player = FindPlayerControllerById(Record.Id);
    // The menu lasts for the rest of the pause, but at least a second, because 0 is what
    // ScheduleClassPick passes when a class is compulsory.
    if (Player && bOffer && !Rules.bRequireClassToSpawn)
        Player->ClientOpenClassMenu(bPause ? FMath::Max(GetPauseSecondsLeft(), 1.f) : ClassMenuSeconds);
}

FTransform AVornGameMode::FindSpawnPoint() const
{
    return VornChooseSpawnPoint(*GetWorld(), VornMapData::GetMapData(CurrentMap).Spawns);
}

void AVornGameMode::MovePawnToSpawnPoint(AController& Controller) const
{
    if (!Controller.GetPawn())
        return;
    const FTransform SpawnPoint = FindSpawnPoint();
    Controller.GetPawn()->TeleportTo(SpawnPoint.Location, SpawnPoint.Rotator());
    Controller.SetControlRotation(SpawnPoint.Rotator());
}

void AVornGameMode::PromptClassChoice(int32 PlayerId, bool bReminder)
{
    AVornPlayerController* Player = FindPlayerControllerById(PlayerId);
    if (!Player)
        return;
    // A reminder is a message and nothing more; the player's pawn and class stay as they are.
    if (bReminder)
        return Player->ClientNotice(VornPickClassNotice);

    // Must be asked before TakeOutOfField, which destroys the pawn.
    if (Player->GetPawn())
        RemovePlayerExplosives(PlayerId);
    TakeOutOfField(*Player);
    Player->GetVornPlayerState()->SelectedClass = VornLoadouts::DefaultSlot;
    Log::Info("[classgate] %d wacht op een klasse", PlayerId);
    ScheduleClassPick(PlayerId, 0);
    Player->ClientNotice(VornPickClassNotice);
    SyncPlayerStates();
}

void AVornGameMode::ScheduleClassPick(int32 PlayerId, float AutoCloseSeconds)
{
    AVornPlayerController* Player = FindPlayerControllerById(PlayerId);
    // An insert that adds nothing means that a menu is already on its way or open, so repeated
    // calls do not stack menus.
    if (!Player || !ClassPickPending.insert(PlayerId).second)
        return;
    if (Rules.bRequireClassToSpawn)
        AutoCloseSeconds = 0;

    const double Wait = GetSettleSeconds(*Player);
    if (Wait <= 0)
        return Player->ClientOpenClassMenu(AutoCloseSeconds);
    Log::Info("[classgate] %d net verbonden: klassemenu over %.1f s", PlayerId, Wait);
    GetWorldTimerManager().SetTimer(Player, Wait, [Player, AutoCloseSeconds] {
        // During the wait the player may have spawned. A compulsory menu, with 0 seconds, is then
        // no longer needed; a timed one still opens.
        if (AutoCloseSeconds > 0 || !Player->GetPawn() || Player->IsSpectating())
            Player->ClientOpenClassMenu(AutoCloseSeconds);
    });
}

double AVornGameMode::GetSettleSeconds(const AController& Player)
{
    // A client created 0.5 s ago waits another 1.5 s. After two seconds the result is zero or
    // negative, which the caller takes as no wait.
    return Player.IsLocalController() ? 0 : ClientSettleSeconds - Player.GetGameTimeSinceCreation();
}

float AVornGameMode::GetPauseSecondsLeft() const
{
    return static_cast<float>(FMath::Max(Rules.PauseEndTime - Rules.Now, 0.0));
}
