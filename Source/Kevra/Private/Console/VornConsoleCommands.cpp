/*
 * Carries out typed console lines. VornConsoleExecute splits a line, finds its command in the
 * table and calls that row's function, which reads or changes the game only through the host. The
 * function gives back one line of information or error, or nothing, and that follows the echo of
 * the input. Several commands show their current value when typed without an argument.
 */
#include "Console/VornConsoleCommands.h"

#include "Backend/VornServerAddress.h"
#include "Engine/Core/Math.h"
#include "Engine/Core/Text.h"
#include "Settings/VornPlayerSettings.h"

namespace
{
using FAnswer = std::optional<FVornConsoleLine>;

constexpr int32 MaxShownAddress = 64;

FAnswer Info(std::string Text)
{
    return FVornConsoleLine{std::move(Text), EVornConsoleLineKind::Info};
}

FAnswer Error(std::string Text)
{
    return FVornConsoleLine{std::move(Text), EVornConsoleLineKind::Error};
}

// The command must be in the table, as the lookup is dereferenced unchecked. That holds for the
// table's own functions, which run only after a successful lookup.
FAnswer Usage(const FVornConsoleInput& Input, const char* Remark = "")
{
    return Error(Printf("Usage: %s%s", VornConsoleFindCommand(Input.Command)->Usage, Remark));
}

const char* LimitRemark(bool bLimited)
{
    return bLimited ? " (limit)" : "";
}

// Strips quotes only as a pair: a single quote mark stays as typed, while two with nothing between
// give an empty text.
std::string Unquote(const std::string& Text)
{
    const bool bQuoted = Text.size() >= 2 && Text.front() == '"' && Text.back() == '"';
    return bQuoted ? Str::Trim(Text.substr(1, Text.size() - 2)) : Text;
}

FAnswer RunName(const FVornConsoleInput& Input, IVornConsoleHost& Host)
{
    if (Input.Rest.empty())
        return Info(Printf("name is \"%s\"", Host.GetName()));
    const std::string Asked = Unquote(Input.Rest);
    const FVornRename Rename = Host.SetName(Asked);
    // An empty name from the host means a refusal, with the reason beside it.
    if (Rename.Name.empty())
        return Error(Rename.Refusal);
    // Compares with the unquoted text, so dropping the quotes is not reported as a change.
    const std::string Why = VornWhyNameChanged(Asked, Rename.Name);
    return Info(Printf("name set to \"%s\"%s", Rename.Name, Why.empty() ? "" : " because " + Why));
}

FAnswer RunSensitivity(const FVornConsoleInput& Input, IVornConsoleHost& Host)
{
    if (Input.Rest.empty())
        return Info(Printf("sensitivity is %s", VornConsoleFormatNumber(Host.GetSensitivity())));
    const std::optional<float> Asked = VornConsoleParseNumber(Input.Rest);
    // Zero and below get the usage text instead of being raised to the minimum.
    if (!Asked || *Asked <= 0)
        return Usage(Input);
    const float Value = FMath::Clamp(*Asked, FVornPlayerSettings::MinSensitivity, FVornPlayerSettings::MaxSensitivity);
    Host.SetSensitivity(Value);
    // Says "(limit)" only if clamping changed the value: with a maximum of 30, asking for 50 sets
    // 30 and says so.
    return Info(Printf("sensitivity set to %s%s", VornConsoleFormatNumber(Value), LimitRemark(Value != *Asked)));
}

std::string FormatFpsLimit(int32 Limit)
{
    return Limit == 0 ? "0 (no limit)" : std::to_string(Limit);
}

FAnswer RunMaxFps(const FVornConsoleInput& Input, IVornConsoleHost& Host)
{
    if (Input.Rest.empty())
        return Info(Printf("com_maxfps is %s", FormatFpsLimit(Host.GetMaxFps())));
    const std::optional<float> Asked = VornConsoleParseNumber(Input.Rest);
    if (!Asked || *Asked < 0)
        return Usage(Input, "  (0 = no limit)");
    // Rounds before clamping, and the remark compares with the rounded value: 59.6 becomes 60
    // without a "(limit)".
    const double Rounded = std::round(*Asked);
    // Capped before the cast, because converting a number too large for an int32 is undefined.
    const int32 Limit = FVornPlayerSettings::ClampFpsLimit(int32(FMath::Min(Rounded, INT32_MAX)));
    Host.SetMaxFps(Limit);
    return Info(Printf("com_maxfps set to %s%s", FormatFpsLimit(Limit), LimitRemark(Limit != Rounded)));
}

// The getter and setter are template arguments, so each instance is a plain function that fits in
// the command table. A new switch needs only a host pair and a row.
template <bool (IVornConsoleHost::*Get)() const, void (IVornConsoleHost::*Set)(bool)>
FAnswer RunSwitch(const FVornConsoleInput& Input, IVornConsoleHost& Host)
{
    if (Input.Rest.empty())
        return Info(Printf("%s is %d", Input.Command, (Host.*Get)() ? 1 : 0));
    // Compares text, not numbers, so "01" and "true" are refused.
    if (Input.Rest != "0" && Input.Rest != "1")
        return Usage(Input);
    (Host.*Set)(Input.Rest == "1");
    return Info(Printf("%s set to %s", Input.Command, Input.Rest));
}

FAnswer RunConnect(const FVornConsoleInput& Input, IVornConsoleHost& Host)
{
    // Counts words first, so an address with something behind it gets the usage text and not a
    // complaint about the address.
    if (Num(Str::SplitWords(Input.Rest)) != 1)
        return Usage(Input);
    if (!VornIsServerAddress(Input.Rest))
        return Error(
            Printf("\"%s\" is not a server address (example: 1.2.3.4:28960)", Str::Left(Input.Rest, MaxShownAddress)));
    Host.Connect(Input.Rest);
    return Info(Printf("Connecting to %s...", Input.Rest));
}

FAnswer RunReconnect(const FVornConsoleInput&, IVornConsoleHost& Host)
{
    return Host.Reconnect() ? Info("Reconnecting...") : Error("No server to reconnect to");
}

FAnswer RunDisconnect(const FVornConsoleInput&, IVornConsoleHost& Host)
{
    if (!Host.IsConnected())
        return Error("Not connected to a server");
    Host.Disconnect();
    // An empty answer leaves just the echo in the console.
    return {};
}

FAnswer RunQuit(const FVornConsoleInput&, IVornConsoleHost& Host)
{
    Host.Quit();
    return {};
}

// The ranges in these texts are written out by hand, so a change to the limits in the settings has
// to be repeated here.
constexpr FVornConsoleCommand Commands[] = {
    {"name", "name <name>", "Change your name (max 20 characters, colour codes like ^1 allowed)", RunName},
    {"sensitivity", "sensitivity <0.25-30>", "Mouse sensitivity, same scale as Brant", RunSensitivity},
    {"com_maxfps", "com_maxfps <0|30-1000>", "Frame rate limit, 0 = no limit (same as Settings)", RunMaxFps},
    {"cg_drawfps", "cg_drawfps <0|1>", "Show frames per second, ping and server tick rate",
     RunSwitch<&IVornConsoleHost::GetDrawFps, &IVornConsoleHost::SetDrawFps>},
    {"cg_drawlagometer", "cg_drawlagometer <0|1>", "Show the lagometer (frame time and ping graph)",
     RunSwitch<&IVornConsoleHost::GetDrawLagometer, &IVornConsoleHost::SetDrawLagometer>},
    {"connect", "connect <ip[:port]>", "Join a server", RunConnect},
    {"reconnect", "reconnect", "Join the last server again", RunReconnect},
    {"disconnect", "disconnect", "Leave the server and go back to the main menu", RunDisconnect},
    {"quit", "quit", "Close the game", RunQuit},
};

// Cuts the typed word short, so that a long one cannot push the list of commands out of view.
FAnswer RefuseUnknown(const FVornConsoleInput& Input)
{
    return Error(Printf("Unknown command \"%s\". Commands: %s", Str::Left(Input.Command, VornConsoleMaxShownWord),
                        Str::Join(VornConsoleComplete(""), ", ")));
}
} // namespace

// The table is static, so the span stays valid for as long as the program runs.
std::span<const FVornConsoleCommand> VornConsoleCommands()
{
    return Commands;
}

const FVornConsoleCommand* VornConsoleFindCommand(std::string_view Name)
{
    for (const FVornConsoleCommand& Command : Commands)
        if (Str::Equals(Command.Name, Name))
            return &Command;
    return nullptr;
}

std::vector<FVornConsoleLine> VornConsoleExecute(std::string_view Line, IVornConsoleHost& Host)
{
    const std::optional<FVornConsoleInput> Input = VornConsoleSplitLine(Line);
    // A line without a command gives no output, not even an echo.
    if (!Input)
        return {};

    std::vector<FVornConsoleLine> Lines = {{"> " + Str::Trim(Line), EVornConsoleLineKind::Echo}};
    const FVornConsoleCommand* Command = VornConsoleFindCommand(Input->Command);
    // Tests whether there is an answer, not whether it has text. The command has already acted on
    // the host by this point.
    if (FAnswer Answer = Command ? Command->Run(*Input, Host) : RefuseUnknown(*Input))
        Lines.push_back(std::move(*Answer));
    return Lines;
}
