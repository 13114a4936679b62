/*
 * Each handler changes the rules, clocks, sky, bot count or map of the one game mode in
 * Command.Game, taking its setting, if it needs one, from the typed arguments. Most clamp or check
 * a number first and then reply with the value in force, not the one typed. The handlers that
 * change the round or a clock call SyncPlayerStates after writing to Rules, so the states are
 * synced from the new values.
 */
#include "Chat/VornCommands.h"

#include "Chat/VornCommandContext.h"
#include "Engine/Core/Text.h"
#include "Map/VornMapFolders.h"
#include "Weather/VornWeather.h"

#include <cmath>

namespace
{
constexpr double MinClockSeconds = 5;
constexpr double DefaultDayMinutes = 40;
// Clocks and the sun's speed travel as floats, and must stay finite.
constexpr double MaxClockSeconds = 1e6;
constexpr double MinDayMinutes = 0.01;
constexpr double MaxDayMinutes = 1e6;

// InOutSecondsLeft refers to a field of the match rules, so the assignment moves the real clock. A
// sum outside the limits is pulled back: 2 becomes 5.
void AddToClock(const FVornCommandContext& Command, std::string_view ClockName, double& InOutSecondsLeft)
{
    if (!Str::IsNumeric(Command.Arg(0)))
        return Command.ReplyUsage();
    InOutSecondsLeft = FMath::Clamp(InOutSecondsLeft + Str::ToDouble(Command.Arg(0)), MinClockSeconds, MaxClockSeconds);
    Command.Reply(Printf("%s: %d seconds left", ClockName, FMath::RoundToInt(InOutSecondsLeft)));
    Command.Game.SyncPlayerStates();
}

// 0 to 24 pass unchanged, so 24 stays 24 and does not become 0. Outside that, 25 gives 1. fmod
// keeps the sign, hence the added 24: -1 gives -1, then 23.
double WrapHour(double Hour)
{
    return Hour >= 0 && Hour <= 24 ? Hour : std::fmod(std::fmod(Hour, 24) + 24, 24);
}
} // namespace

void VornCommands::EndRound(FVornCommandContext& Command)
{
    FVornMatchRules& Match = Command.Game.Rules;
    if (Match.Phase == EVornRoundPhase::MapOver)
        return Command.Reply("The map is already ending");
    if (Match.CountActivePlayers() < 2)
        return Command.Reply("A round needs two players");
    // Reached with at least two active players, one of whom is picked at random for the new round.
    Match.StartNewRound(Match.PickRandomPlayer());
    Command.Game.SyncPlayerStates();
}

void VornCommands::CheckEndRound(FVornCommandContext& Command)
{
    // The rules may refuse, and the caller is then told why; the sync runs in both cases.
    if (!Command.Game.Rules.ForceNewRound())
        Command.Reply("Both teams still have players");
    Command.Game.SyncPlayerStates();
}

void VornCommands::EndMap(FVornCommandContext& Command)
{
    // Outside a round or pause the command does nothing and sends no reply.
    if (Command.Game.Rules.IsRoundOrPause())
        Command.Game.Rules.EndMap();
}

void VornCommands::Restart(FVornCommandContext& Command)
{
    Command.Game.ChangeMap(Command.Game.CurrentMap);
}

void VornCommands::Map(FVornCommandContext& Command)
{
    // The name found among the installed maps goes to ChangeMap, not the text as typed.
    if (const std::optional<std::string> Name = VornMapData::FindInstalledMap(Command.Arg(0)))
        Command.Game.ChangeMap(*Name);
    else
        Command.Reply("Unknown map, see !maps");
}

void VornCommands::AddTime(FVornCommandContext& Command)
{
    AddToClock(Command, "Map", Command.Game.Rules.MapTimeLeft);
}

void VornCommands::AddRoundTime(FVornCommandContext& Command)
{
    AddToClock(Command, "Round", Command.Game.Rules.RoundTimeLeft);
}

void VornCommands::Bots(FVornCommandContext& Command)
{
    // The reply reads the stored target, so a number above MaxBotFill is reported as the limit.
    Command.Game.BotFillTarget = FMath::Clamp(Str::ToInt(Command.Arg(0)), 0, AVornGameMode::MaxBotFill);
    Command.Reply(Printf("Bots now fill up to %d players", Command.Game.BotFillTarget));
}

void VornCommands::KickBots(FVornCommandContext& Command)
{
    // This sets the fill target and removes no bot itself.
    Command.Game.BotFillTarget = 0;
    Command.Reply("Bots will leave the server (!bots <number> to bring them back)");
}

void VornCommands::SetTime(FVornCommandContext& Command)
{
    if (!Str::IsNumeric(Command.Arg(0)))
        return Command.Reply(Command.Info.Usage);
    const double Hour = WrapHour(Str::ToDouble(Command.Arg(0)));
    // Rounding the whole time before splitting it keeps the minutes below 60: 1.999 hours is
    // 119.94 minutes, rounds to 120 and shows as 2:00.
    const int32 Minutes = FMath::RoundToInt(Hour * 60);
    Command.Game.SetTimeOfDay(static_cast<float>(Hour));
    Command.Reply(Printf("Time set to %d:%02d", Minutes / 60, Minutes % 60));
}

void VornCommands::Weather(FVornCommandContext& Command)
{
    const std::string Setting = Command.Arg(0);
    if (Str::Equals(Setting, "auto"))
    {
        // Clearing the flag ends the fixed setting, and one second on the timer keeps the rest of
        // an old wait from delaying the next change.
        Command.Game.bWeatherFixed = false;
        Command.Game.WeatherTimer.SecondsLeft = 1;
        Command.Reply("Weather changes on its own again");
    }
    else if (VornWeather::FindPreset(Setting))
    {
        Command.Game.SetWeatherSetting(Setting);
    }
    else
    {
        Command.Reply(Printf("Weather: %s, auto", VornWeather::ListPresetNames()));
    }
}

void VornCommands::DaySpeed(FVornCommandContext& Command)
{
    const double Typed = Command.Args.empty() ? DefaultDayMinutes : Str::ToDouble(Command.Arg(0));
    // Zero or less skips the clamp and becomes 0, which means stopped time; clamping it would give
    // a very fast day instead. A positive 0.001 is raised to 0.01.
    const double Minutes = Typed > 0 ? FMath::Clamp(Typed, MinDayMinutes, MaxDayMinutes) : 0;
    Command.Game.SetDayLength(static_cast<float>(Minutes));
    Command.Reply(Minutes > 0 ? Printf("A day now lasts %.0f minutes", Minutes) : "Time stopped");
}
