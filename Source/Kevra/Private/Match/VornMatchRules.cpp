/*
 * Advances the match: map clock, phases, class choice and respawns. Tick moves Now forward first,
 * then handles class waits, healing and the map clock, and last the current phase. Deadlines are
 * absolute times compared with Now, and a negative respawn or phase end time means that none is
 * set. Respawns, the end of a pause and class choices go through SpawnPlayerRecord, which may hold
 * a player back. Results leave through Notify.
 */
#include "Game/VornMatchRules.h"

#include "Engine/Core/Random.h"
#include "Engine/Core/Scalar.h"
#include "Engine/Core/Text.h"

#include <algorithm>

namespace
{
constexpr double ClassPromptIntervalSeconds = 5;
constexpr int32 FinalCountdownSeconds = 10;

int32 RandomIndex(int32 Count)
{
    const float Scaled = float(FMath::Rand()) * float(Count) / FMath::RandMax;
    // A draw equal to RandMax would scale to Count itself, one past the end, so it is pulled back
    // to Count - 1. An empty list gives 0.
    return Count > 0 ? std::min(Count - 1, int32(Scaled)) : 0;
}

bool IsWaitingToRespawn(const FVornRulesPlayer& Player)
{
    return !Player.bAlive && Player.RespawnTime >= 0;
}
} // namespace

int32 FVornRulesPlayer::GetMaxHealth() const
{
    // HealthFactor scales zombies; hunters have a fixed maximum.
    return IsZombie() ? FMath::RoundToInt(HealthFactor * ZombieHealth) : HunterHealth;
}

FVornMatchRules::FVornMatchRules() : RandomInt(RandomIndex) {}

void FVornMatchRules::Tick(double DeltaSeconds)
{
    Now += DeltaSeconds;
    TickClassWait();
    UpdateRegeneration(DeltaSeconds);
    // When the clock has just ended the map, the rest of the frame is skipped so that no phase
    // step runs on top of it.
    if (!TickMapClock(DeltaSeconds))
        return;

    // If the pause ended at 10.00 and a frame of 0.05 brings Now to 10.02, the round loses 0.02.
    if (Phase == EVornRoundPhase::Pause && Now >= PauseEndTime)
    {
        // The round clock loses only the part of this frame that lies after the pause.
        DeltaSeconds = std::min(DeltaSeconds, Now - PauseEndTime);
        // EndPause sets the phase to Round, so the switch below already runs TickRound in this
        // frame.
        EndPause();
    }

    switch (Phase)
    {
    case EVornRoundPhase::Round: TickRound(DeltaSeconds); break;
    case EVornRoundPhase::Waiting: RespawnDuePlayers(); break;
    case EVornRoundPhase::RoundOver:
        if (PhaseEndTime >= 0 && Now >= PhaseEndTime)
        {
            // The chosen zombie may have left or become inactive since, in which case a random
            // player takes the part.
            const FVornRulesPlayer* NextZombie = FindPlayer(NextZombieId);
            StartNewRound(NextZombie && NextZombie->IsActive() ? NextZombieId : PickRandomPlayer());
        }
        break;
    case EVornRoundPhase::MapOver:
        // With bExternalMapChange set, the rules wait in MapOver and leave the change to the
        // caller.
        if (!bExternalMapChange && Now >= MapOverEndTime)
            StartNextMap();
        break;
    case EVornRoundPhase::Pause: break;
    }
}

void FVornMatchRules::TickClassWait()
{
    // The picks are gathered first and made after the loop, because ChooseClass can spawn a player
    // and notify listeners.
    std::vector<int32> AutoPicks;
    for (FVornRulesPlayer& Player : Players)
    {
        if (!Player.bAwaitingClass)
            continue;
        // A limit of zero turns the automatic pick off, and the player is just reminded every 5
        // seconds.
        if (ClassAutoPickSeconds > 0 && Now - Player.ClassWaitStart >= ClassAutoPickSeconds)
        {
            AutoPicks.push_back(Player.Id);
        }
        else if (Now >= Player.NextClassPromptTime)
        {
            Player.NextClassPromptTime = Now + ClassPromptIntervalSeconds;
            Notify(OnClassPrompt, Player.Id, true);
        }
    }
    for (int32 Id : AutoPicks)
        ChooseClass(Id);
}

// Answers false when the clock has just ended the map.
bool FVornMatchRules::TickMapClock(double DeltaSeconds)
{
    // The map clock stands still in these two phases, but runs on through pauses and the end of a
    // round.
    if (Phase == EVornRoundPhase::Waiting || Phase == EVornRoundPhase::MapOver)
        return true;

    MapTimeLeft -= DeltaSeconds;
    if (MapTimeLeft <= 0)
    {
        Notify(OnAnnounce, "Time limit reached!");
        EndMap();
        return false;
    }

    const int32 Second = FMath::RoundToInt(MapTimeLeft);
    // Several frames round to the same second: 30.4 and 29.6 both give 30. Remembering it keeps
    // the announcement from repeating.
    if (Second == LastAnnouncedSecond)
        return true;
    LastAnnouncedSecond = Second;
    if (Second == 60 || Second == 30)
        Notify(OnAnnounce, Printf("%d seconds left...", Second));
    else if (Second >= 1 && Second <= FinalCountdownSeconds)
        Notify(OnAnnounce, Printf("%d...", Second));
    return true;
}

void FVornMatchRules::EndPause()
{
    // The phase must change before the loop, or SpawnPlayerRecord would still see a pause and hold
    // the players again.
    Phase = EVornRoundPhase::Round;
    for (FVornRulesPlayer& Player : Players)
    {
        if (Player.bSpawnAtPauseEnd && Player.IsActive())
            SpawnPlayerRecord(Player);
        Player.bSpawnAtPauseEnd = false;
    }
}

void FVornMatchRules::TickRound(double DeltaSeconds)
{
    RoundTimeLeft -= DeltaSeconds;
    if (RoundTimeLeft > 0)
        RespawnDuePlayers();
    else
        EndRoundBySurvival();
}

void FVornMatchRules::RespawnDuePlayers()
{
    for (FVornRulesPlayer& Player : Players)
    {
        if (IsWaitingToRespawn(Player) && Player.RespawnTime <= Now)
            SpawnPlayerRecord(Player);
    }
}

void FVornMatchRules::SpawnPlayerRecord(FVornRulesPlayer& Player)
{
    // Clearing the time takes the player out of the respawn queue. Otherwise a player held for a
    // class would come up again in RespawnDuePlayers each frame.
    Player.RespawnTime = -1;
    Player.bAlive = false;

    if (bRequireClassToSpawn && !Player.bClassChosen && !Player.IsZombie())
    {
        // The start of the wait is kept when a waiting player gets here again, so that the
        // automatic pick is not put off.
        if (!Player.bAwaitingClass)
            Player.ClassWaitStart = Now;
        Player.bAwaitingClass = true;
        Player.NextClassPromptTime = Now + ClassPromptIntervalSeconds;
        Notify(OnClassPrompt, Player.Id, false);
        return;
    }

    Player.bAwaitingClass = false;
    // During a pause the player is marked and despawned instead; EndPause calls this method again
    // for the real spawn.
    Player.bSpawnAtPauseEnd = Phase == EVornRoundPhase::Pause;
    if (Player.bSpawnAtPauseEnd)
    {
        Notify(OnDespawn, Player.Id);
        return;
    }

    Player.Attackers.clear();
    Player.HardlineAssists = 0;
    Player.Health = Player.GetMaxHealth();
    Player.bAlive = true;
    Notify(OnSpawn, Player.Id);
}

void FVornMatchRules::ChooseClass(int32 Id)
{
    FVornRulesPlayer* Player = FindPlayer(Id);
    if (!Player)
        return;

    Player->bClassChosen = true;
    // The choice is remembered in any phase, but it spawns just those who were held back for it.
    if (Player->bAwaitingClass && Player->IsActive() && (IsRoundOrPause() || Phase == EVornRoundPhase::Waiting))
        SpawnPlayerRecord(*Player);
}

void FVornMatchRules::SetRespawnDelay(int32 Id, double DelaySeconds)
{
    FVornRulesPlayer* Player = FindPlayer(Id);
    if (Player && IsWaitingToRespawn(*Player))
        Player->RespawnTime = Now + std::max(DelaySeconds, 0.0);
}

void FVornMatchRules::SetRoundEndDelay(double DelaySeconds)
{
    if (Phase == EVornRoundPhase::RoundOver && PhaseEndTime >= 0)
        PhaseEndTime = Now + std::max(DelaySeconds, 0.0);
}

bool FVornMatchRules::RespawnNow(int32 Id)
{
    FVornRulesPlayer* Player = FindPlayer(Id);
    if (Phase != EVornRoundPhase::Round || !Player || !IsWaitingToRespawn(*Player))
        return false;
    // This makes the respawn due without spawning; the next RespawnDuePlayers does that. The
    // minimum keeps an overdue time as it is.
    Player->RespawnTime = std::min(Now, Player->RespawnTime);
    return true;
}
