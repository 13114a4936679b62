/*
 * Builds the server's settings in layers and answers questions about the password and the map
 * rotation. Load starts from the struct's defaults, then applies the ini, the valued options and
 * the bare switches, each over the one before, and calls Sanitize once at the end. Get keeps one
 * loaded copy that callers share and can change. FilterByRotation depends on Sanitize having put
 * the rotation in lower case.
 */
#include "Backend/VornServerConfig.h"

#include "Engine/Core/CommandLine.h"
#include "Engine/Core/Ini.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Text.h"
#include "Engine/Framework/UrlOptions.h"
#include "Map/VornMapFolders.h"

#include <algorithm>

namespace
{
// The upper bound for the player count, the private slots and the players per address alike.
constexpr int32 MaxSlots = 64;
constexpr int32 MaxNameLength = 48;
constexpr int32 MaxMotdLength = 600;

// Strangers with many addresses get thousands of guesses a day past the password guard: a shorter password falls in
// time.
constexpr int32 MinSafePasswordLength = 8;

// Text that players see, from the ini, the command line or the dashboard: valid UTF-8 with no control character,
// which could forge or hide a line. A line break becomes the "\n" with which the message of the day is written.
std::string CleanText(std::string_view Text, bool bKeepLineBreaks)
{
    std::u32string Clean;
    // Replacing "\r\n" first makes a Windows line break a single break; otherwise its "\r" would
    // leave an extra space.
    for (const char32_t Character : Str::ToUtf32(Str::Replace(Text, "\r\n", "\n")))
    {
        // Without bKeepLineBreaks a line break falls through to the other branch and becomes a
        // space, as other control characters do. A space instead of nothing keeps the words on
        // either side apart.
        if (Character == U'\n' && bKeepLineBreaks)
            Clean += U"\\n";
        else
            Clean += Character < 0x20 || (Character >= 0x7F && Character < 0xA0) ? U' ' : Character;
    }
    return Str::FromUtf32(Clean);
}

// A number that is mistyped keeps the value from before, and the log says so.
int32 ReadWhole(const std::optional<std::string>& Text, std::string_view Name, int32 Current)
{
    if (!Text)
        return Current;
    // " 12 " is read as 12, while "12.0" is refused for its point, even though it is a number.
    if (Str::IsNumeric(Str::Trim(*Text)) && !Str::Contains(*Text, "."))
        return Str::ToInt(Str::Trim(*Text));
    Log::Warning("%s=%s: expected a whole number, keeps %d", Name, *Text, Current);
    return Current;
}

void ReadIni(FVornServerConfig& Server)
{
    constexpr std::string_view Section = "Kevra.Server";
    const FIniFile& Ini = Config::Game();
    Server.Name = Ini.GetString(Section, "Name").value_or(Server.Name);
    Server.MaxPlayers = ReadWhole(Ini.GetString(Section, "MaxPlayers"), "MaxPlayers", Server.MaxPlayers);
    Server.Password = Ini.GetString(Section, "Password").value_or(Server.Password);
    Server.PrivateSlots = ReadWhole(Ini.GetString(Section, "PrivateSlots"), "PrivateSlots", Server.PrivateSlots);
    Server.MaxPlayersPerAddress =
        ReadWhole(Ini.GetString(Section, "MaxPlayersPerAddress"), "MaxPlayersPerAddress", Server.MaxPlayersPerAddress);
    Server.Motd = Ini.GetString(Section, "Motd").value_or(Server.Motd);
    // There is no fallback to the earlier value here, but the default rotation is empty anyway.
    Server.MapRotation = Ini.GetArray(Section, "MapRotation");
    Server.AfkSeconds = ReadWhole(Ini.GetString(Section, "AfkSeconds"), "AfkSeconds", Server.AfkSeconds);
    Server.Killcam = Ini.GetBool(Section, "Killcam").value_or(Server.Killcam);
    Server.WeaponDrop = Ini.GetBool(Section, "WeaponDrop").value_or(Server.WeaponDrop);
    Server.AllowVote = Ini.GetBool(Section, "AllowVote").value_or(Server.AllowVote);
}

void ReadOptions(FVornServerConfig& Server)
{
    // Each option falls back to the value that ReadIni left, so this has to run after it.
    Server.Name = CommandLine::GetValue<"ServerName">().value_or(Server.Name);
    Server.MaxPlayers = ReadWhole(CommandLine::GetValue<"MaxPlayers">(), "-MaxPlayers", Server.MaxPlayers);
    Server.Password = CommandLine::GetValue<"ServerPassword">().value_or(Server.Password);
    Server.PrivateSlots = ReadWhole(CommandLine::GetValue<"PrivateSlots">(), "-PrivateSlots", Server.PrivateSlots);
    Server.MaxPlayersPerAddress = ReadWhole(CommandLine::GetValue<"MaxPlayersPerAddress">(), "-MaxPlayersPerAddress",
                                            Server.MaxPlayersPerAddress);
    Server.Motd = CommandLine::GetValue<"Motd">().value_or(Server.Motd);
    Server.AfkSeconds = ReadWhole(CommandLine::GetValue<"AfkSeconds">(), "-AfkSeconds", Server.AfkSeconds);
    if (const auto Value = CommandLine::GetValue<"WeaponDrop">())
        Server.WeaponDrop = Str::ToBool(*Value);
    if (const auto Value = CommandLine::GetValue<"AllowVote">())
        Server.AllowVote = Str::ToBool(*Value);
    if (const auto Value = CommandLine::GetValue<"MapRotation">())
        Server.MapRotation = Str::Split(*Value, ",");
}

void ReadSwitches(FVornServerConfig& Server)
{
    if (CommandLine::HasSwitch<"VornNoAfk">())
        Server.AfkSeconds = 0;
    // Each switch pushes one way: &= can only turn a setting off and |= can only turn it on. As
    // they run last, -VornWeaponDrop wins over -WeaponDrop=false.
    Server.Killcam &= !CommandLine::HasSwitch<"VornNoKillcam">();
    Server.WeaponDrop |= CommandLine::HasSwitch<"VornWeaponDrop">();
    Server.AllowVote &= !CommandLine::HasSwitch<"VornNoVote">();
}
} // namespace

FVornServerConfig& FVornServerConfig::Get()
{
    // Load runs once, on the first call. Changes made through the reference are seen by later
    // callers, and Get does not sanitize them again.
    static FVornServerConfig Server = Load();
    return Server;
}

FVornServerConfig FVornServerConfig::Load()
{
    FVornServerConfig Server;
    ReadIni(Server);
    ReadOptions(Server);
    ReadSwitches(Server);
    // Comes after all sources, so the same limits hold whichever one set a value, and the log
    // below shows the final values.
    Server.Sanitize();

    Log::Info("Server: \"%s\", max %d spelers, %s, rotatie: %s", Server.Name, Server.MaxPlayers,
              Server.Password.empty() ? "open" : "met wachtwoord",
              Server.MapRotation.empty() ? "alle maps" : Str::Join(Server.MapRotation, ","));
    // A short password is still used; this only warns. An open server gets no warning.
    if (!Server.Password.empty() && Str::Len(Server.Password) < MinSafePasswordLength)
        Log::Warning("The server password is only %d characters long: strangers with many addresses can try thousands "
                     "of passwords a day, so it can be guessed. Use %d or more characters",
                     Str::Len(Server.Password), MinSafePasswordLength);
    return Server;
}

void FVornServerConfig::Sanitize()
{
    // Cleaning goes before trimming, so a control character at either end becomes a space and is
    // then trimmed off.
    Name = Str::Left(Str::Trim(CleanText(Name, false)), MaxNameLength);
    MaxPlayers = std::clamp(MaxPlayers, 1, MaxSlots);
    PrivateSlots = std::clamp(PrivateSlots, 0, MaxSlots);
    MaxPlayersPerAddress = std::clamp(MaxPlayersPerAddress, 1, MaxSlots);
    Motd = Str::Left(CleanText(Motd, true), MaxMotdLength);

    // "a, b" split at the comma leaves a space before the b, which would make the lookup miss.
    for (std::string& Map : MapRotation)
        Map = Str::ToLower(Str::Trim(Map));
    // Empty names, as between the commas of "a,,b", cause no warning. If nothing remains, the
    // rotation is empty, which means all maps.
    std::erase_if(MapRotation, [](const std::string& Map) {
        const bool bInstalled = VornMapData::FindInstalledMap(Map).has_value();
        if (!bInstalled && !Map.empty())
            Log::Warning("MapRotation: there is no map %s in Content/Maps that can be played", Map);
        return !bInstalled;
    });
}

bool FVornServerConfig::CheckPassword(std::string_view LoginOptions, std::string& OutError) const
{
    // OutError is written only on refusal, so the caller must go by the return value.
    if (Password.empty() || Str::Equals(UrlOptions::ParseOption(LoginOptions, "Password"), Password))
        return true;
    OutError = "Wrong server password";
    return false;
}

std::vector<std::string> FVornServerConfig::FilterByRotation(const std::vector<std::string>& Maps) const
{
    std::vector<std::string> Kept = Maps;
    // Only the comparison uses lower case; the names that are kept retain their spelling and
    // order. An empty rotation removes them all, so the fallback below covers that case as well.
    std::erase_if(Kept, [this](const std::string& Map) { return !Contains(MapRotation, Str::ToLower(Map)); });
    return Kept.empty() ? Maps : Kept;
}
