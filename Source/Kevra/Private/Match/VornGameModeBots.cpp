/*
 * Steers the number of bots towards a fill target that people count towards too. Each run adds or
 * removes one bot at most, so a larger gap closes over several runs. A new bot goes into the
 * controller map and the match rules under the same id, and it leaves again by the destruction of
 * its controller.
 */
#include "Bots/VornBotController.h"
#include "Engine/Core/CommandLine.h"
#include "Engine/Core/Printf.h"
#include "Engine/Core/Random.h"
#include "Engine/World/World.h"
#include "Game/VornGameMode.h"
#include "Game/VornPlayerState.h"

namespace
{
constexpr const char* BotNames[] = {"Alpha", "Bravo", "Charlie", "Delta",  "Echo", "Foxtrot",
                                    "Golf",  "Hotel", "India",   "Juliet", "Kilo", "Lima"};

// Above every id that the engine gives to a person.
int32 NextBotPlayerId = 1000000;
} // namespace

void AVornGameMode::UpdateBotFill()
{
    if (GetNetMode() == NM_Standalone || bMapChanging)
        return;
    const int32 Humans = CountHumanPlayers();
    const int32 Bots = Num(Controllers) - Humans;
    // A target of 8 with 3 people gives 5 bots, with 10 people 0. An empty server wants none,
    // unless the switch is given.
    const int32 Wanted =
        Humans > 0 || CommandLine::HasSwitch<"VornBotsOnly">() ? FMath::Max(BotFillTarget - Humans, 0) : 0;
    if (Bots < Wanted)
        AddBot();
    else if (Bots > Wanted)
        RemoveBot(FVornMatchRules::NoPlayer);
}

void AVornGameMode::AddBot()
{
    AVornBotController* Bot = GetWorld()->SpawnActor<AVornBotController>();
    Bot->InitPlayerState();
    AVornPlayerState& State = *Bot->GetPlayerState<AVornPlayerState>();
    State.SetPlayerName(Printf("[BOT] %s", BotNames[NextBotNameIndex++ % Num(BotNames)]));
    State.SetPlayerId(NextBotPlayerId++);
    State.SelectedClass = FMath::RandRange(0, VornLoadouts::StockSlotCount - 1);

    Controllers[State.GetPlayerId()] = Bot;
    Rules.AddPlayer(State.GetPlayerId(), State.GetPlayerName());
    SyncPlayerStates();
}

void AVornGameMode::RemoveBot(int32 PlayerId)
{
    // A negative id takes the first bot found. Returning at once also ends the walk over a map
    // that Logout may change.
    for (const auto& [Id, Controller] : Controllers)
        if (Controller && !Controller->IsPlayerController() && (PlayerId < 0 || Id == PlayerId))
            return Controller->Destroy(); // Logout takes it out of the match.
}
