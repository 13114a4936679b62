/*
 * Supplies the engine with the game's fixed facts: the base level, the version, the game mode
 * class, the actors each level starts with, and the help texts of its options. The module keeps no
 * state of its own, so its methods can be asked in any order. The help texts stand in three
 * constant lists, from which GetOptions puts one together for the program that asks. Version and
 * crash context draw on the same function, so a crash report names the build that GetVersion
 * gives.
 */
#include "KevraGameModule.h"

#include "Backend/VornVersion.h"
#include "Engine/Core/Crash.h"
#include "Engine/World/World.h"
#include "Game/VornGameMode.h"
#include "Game/VornPlayerController.h"
#include "Map/VornMap.h"
#include "Map/VornMapRules.h"
#include "Match/VornPlayerNames.h"
#include "Settings/VornPlayerSettings.h"

namespace
{
// Options that apply to both programs. Each entry pairs the spelling, as it is typed, with its
// help text; these texts only describe, and changing a default here changes no behaviour.
const std::vector<FOptionHelp> MatchOptions = {
    {"URL ?VornMap=NAME", "The map: a folder in Content/Maps (velden)"},
    {"URL ?VornBots=N", "Bots fill the match up to N players, 0 to 24"},
    {"URL ?VornTime=HOUR", "The hour at which the map starts (7 to 19, at random)"},
    {"URL ?VornDayMinutes=N", "The length of a day; 0 stops the clock (40)"},
    {"URL ?VornWeather=NAME", "Fixes the weather, such as rain or fog; the log names them all"},
    {"-VornNoJoinOverlay", "Players go straight into the field"},
    {"-VornNoKillcam", "No replay after a kill"},
    {"-VornNetStats[=SECONDS]", "Logs the time between ticks, the bandwidth and the pings every 10 s or SECONDS"},
};

// Shown by a dedicated server only. The doubled backslash in the -Motd text makes the help print a
// backslash and an n, not a line break.
const std::vector<FOptionHelp> ServerOptions = {
    {"-ServerName=TEXT", "The name in the server list, up to 48 characters (Name in Game.ini)"},
    {"-MaxPlayers=N", "The player limit, 1 to 64 (MaxPlayers in Game.ini)"},
    {"-ServerPassword=TEXT", "What players must give to join (Password in Game.ini)"},
    {"-PrivateSlots=N", "Slots kept for VIP and up, whose rights come from the backend"},
    {"-MaxPlayersPerAddress=N", "Players who may come from one address, 1 to 64 (4)"},
    {"-Motd=TEXT", "The message of the day; \\n begins a new line"},
    {"-MapRotation=A,B", "The maps of Content/Maps to play and vote for; the first opens"},
    {"-AfkSeconds=N", "Idle hunters become spectators after N seconds; -VornNoAfk never"},
    {"-WeaponDrop=0|1", "The dead drop their weapon; also -VornWeaponDrop"},
    {"-AllowVote=0|1", "Players may call votes; also -VornNoVote"},
    {"-VornBotsOnly", "The bots play on while no person is there"},
};

// Shown by any program that is not a dedicated server, a listening host included.
const std::vector<FOptionHelp> PlayerOptions = {
    {"URL ?listen", "Hosts the match"},
    {"URL ?VornName=NAME", "Your name in the match"},
    {"URL ?Password=TEXT", "The server's password"},
    {"-VornNoMenu", "Walks the map alone instead of opening the menu"},
    {"-VornMenuPage=PAGE", "Opens the menu on keys, join or settings"},
    {"-VornStyle=NAME", "The look: real_overcast, real_golden, real_night, lowpoly, toon, gritty, blocky, none"},
    {"-VornShowPerf", "Shows the frame rate and the ping"},
    {"-VornShowLagometer", "Shows the lagometer"},
};

} // namespace

void FKevraGameModule::StartupModule(FEngine&)
{
    // Set at start-up, so that a crash from here on already carries both values.
    Crash::SetContextValue("KevraBuild", VornGetProjectVersion());
    Crash::SetContextValue("KevraNetMode", "game");
}

std::string FKevraGameModule::GetLevelName() const
{
    return "/Game/Maps/VornBase";
}

std::string FKevraGameModule::GetVersion() const
{
    return VornGetProjectVersion();
}

TSubclassOf<AGameModeBase> FKevraGameModule::GetGameModeClass() const
{
    return ClassOf<AVornGameMode>;
}

void FKevraGameModule::PopulateLevel(UWorld& World)
{
    // The map is spawned first, so it is already in the world when the rules are spawned.
    World.SpawnActor<AVornMap>();
    World.SpawnActor<AVornMapRules>();
}

// "./play 192.168.1.20" joins under the player's own name, as the menu's join does.
std::string FKevraGameModule::GetClientOptions() const
{
    // The saved name passes through the sanitiser because it becomes part of an option string, in
    // which a raw character such as a question mark could begin another option.
    return "?VornName=" + VornSanitizePlayerName(FVornPlayerSettings::Get().PlayerName);
}

std::vector<FOptionHelp> FKevraGameModule::GetOptions(bool bDedicatedServer) const
{
    // A copy, since the shared list is constant and must stay as it is for the next call. The
    // program's own options follow the shared ones.
    std::vector<FOptionHelp> Options = MatchOptions;
    const std::vector<FOptionHelp>& Own = bDedicatedServer ? ServerOptions : PlayerOptions;
    Options.insert(Options.end(), Own.begin(), Own.end());
    return Options;
}
