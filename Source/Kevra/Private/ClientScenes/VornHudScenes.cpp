/*
 * Fills the HUD with awkward content, such as long names, colour codes and lines that must wrap,
 * to show how the layout copes. The data is written straight into the game state and the
 * controller on this machine and renewed with fresh times on a repeating timer. The two test menus
 * hang on a separate timer that fires once.
 */
#include "ClientScenes/VornHudScenes.h"

#include "Backend/VornRank.h"
#include "Engine/Core/Clock.h"
#include "Engine/Core/CommandLine.h"
#include "Engine/Core/Printf.h"
#include "Engine/World/World.h"
#include "Game/VornGameState.h"
#include "Game/VornPlayerController.h"
#include "Game/VornPlayerState.h"

#include <utility>

namespace
{
constexpr double StartSeconds = 6, RefillSeconds = 3;
constexpr const char* LongName = "Oberstleutnant_Von_Longname";
constexpr const char* ColoredName = "^1[KV]^7xX_The^3Zombie^7Slayer_Xx";

void SpreadRanks(const UWorld& World)
{
    int32 Index = 0;
    for (AVornPlayerState* State : World.GetActors<AVornPlayerState>())
    {
        // Steps of 11 spread the players over the ranks: rows 3, 14, 25 and so on.
        State->Xp = VornRank::GetRow(3 + 11 * Index).Xp;
        // Every third player has no prestige, which also keeps index 0 from getting -1. The others
        // get 3, 7, 15, 19 and so on, up to the maximum.
        State->Prestige = Index % 3 == 0 ? 0 : FMath::Min(4 * Index - 1, VornRank::MaxPrestige);
        ++Index;
    }
}

// As many kills as the feed has rows, so they push out all that it showed.
void FillKillfeed(AVornGameState& Match)
{
    using enum EVornTeam;
    const FVornKillfeedEntry Kills[] = {
        {LongName, ColoredName, "springfield_scoped", Hunter, Zombie, true},
        {ColoredName, LongName, "bash", Zombie, Hunter},
        {LongName, ColoredName, "bundled", Hunter, Zombie},
        {ColoredName, LongName, "mg42", Zombie, Hunter},
        {"", ColoredName, "world", Hunter, Zombie},
    };
    // The body of the multicast is called directly, so the rows appear on this machine without
    // being sent to anyone.
    for (const FVornKillfeedEntry& Kill : Kills)
        Match.MulticastKillEntry_Implementation(Kill);
}

void FillMatchLines(AVornGameState& Match, double Now)
{
    Match.EventLines = {
        {Printf("%s received a Bundled grenade and planted a Teddy Mine near the gate", LongName), Now}};
    // Each line is 0.1 seconds older than the one before it, down to Now - 0.5, so the list runs
    // from new to old.
    for (int32 Index = 1; Index <= 5; ++Index)
        Match.EventLines.push_back({Printf("%s has been infected!", ColoredName), Now - 0.1 * Index});
    Match.BannerText = Printf("** %s reached the Max Score! **", ColoredName);
    Match.BannerTime = Now;
}

void FillPlayerLines(AVornPlayerController& Player, double Now)
{
    using enum EVornChatKind;
    // Assigned, not appended, so a refill replaces the lines and the list does not grow.
    Player.ChatLines = {
        {Printf("%s: this is a very long chat line that should wrap inside the box instead of running across the whole "
                "screen",
                LongName),
         Hunter, Now},
        {"* Unknown command. Type !help for the list of commands you can use on this server", Server, Now},
        {Printf("%s joined the game", ColoredName), System, Now},
        {"^0Night^4Owl^7: dark colour codes get a light halo", Hunter, Now},
        {Printf("(Team) %s: short", ColoredName), Zombie, Now},
    };
    Player.PendingNotices = {"5 kill streak: Bundled grenade ready! Press X"};
    Player.ScoreGainSum = 175;
    // Both times are set to Now, so the gain looks as if it had just been earned.
    Player.ScoreGainTime = Player.ScoreGainShowTime = Now;
}

void FillStressTestData(AVornPlayerController& Player)
{
    AVornGameState* Match = Player.GetWorld()->GetGameState<AVornGameState>();
    // The match state may not be there yet; the next refill tries again.
    if (!Match)
        return;
    SpreadRanks(*Player.GetWorld());
    FillKillfeed(*Match);
    FillMatchLines(*Match, FPlatformTime::Seconds());
    FillPlayerLines(Player, FPlatformTime::Seconds());
}

void OpenTestMenus(AVornPlayerController& Player)
{
    // Static, so the menus open once in a run of the program and do not come back when a later
    // controller starts the scenes again.
    static bool bOpened = false;
    if (std::exchange(bOpened, true))
        return;
    if (CommandLine::HasSwitch<"VornTestClassMenu">())
        Player.OpenClassMenu(0);
    if (CommandLine::HasSwitch<"VornTestQuickMenu">())
        Player.OpenQuickMenu();
}
} // namespace

void StartHudScenes(AVornPlayerController& Player)
{
    // The front end gets none of these scenes.
    if (Player.IsFrontEnd())
        return;
    FTimerManager& Timers = Player.GetWorldTimerManager();
    FTimerHandle RefillTimer;
    // The first fill comes after 6 seconds and the next ones at 9, 12 and so on.
    if (CommandLine::HasSwitch<"VornTestHudStress">())
        Timers.SetTimer(
            RefillTimer, &Player, StartSeconds, [&Player] { FillStressTestData(Player); }, RefillSeconds);
    if (CommandLine::HasSwitch<"VornTestClassMenu">() || CommandLine::HasSwitch<"VornTestQuickMenu">())
        Timers.SetTimer(&Player, StartSeconds, [&Player] { OpenTestMenus(Player); });
}
