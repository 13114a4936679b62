/*
 * Applies the settings that the backend sends to a running server. Apply drops the keys nobody
 * chose, then passes the rest to the config, the console variables and the world callbacks, in
 * that order, and saves the whole reply. ApplyCache replays that saved reply through the same path
 * at most once. Both share one object, whose Version decides whether the hour may still be set and
 * whose baselines decide whether a restart is needed.
 */
#include "Backend/VornServerSettings.h"

#include "Backend/VornServerConfig.h"
#include "Engine/Core/ConsoleVariable.h"
#include "Engine/Core/Files.h"
#include "Engine/Core/Json.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Scalar.h"
#include "Engine/Core/Text.h"

#include <utility>

namespace
{
// Key is the name in the reply and Variable the console variable it sets. bSwitch picks the
// reader: ToSwitch for on and off, ToNumber for the rest.
constexpr struct
{
    const char* Key;
    const char* Variable;
    bool bSwitch;
} ConsoleSettings[] = {
    {"killcam", "vorn.Killcam", true},
    {"killcamDelay", "vorn.KillcamDelay", false},
    {"lagComp", "vorn.LagComp", true},
    {"lagCompMaxMs", "vorn.LagCompMaxMs", false},
    {"lagCompInterpMs", "vorn.LagCompInterpMs", false},
    {"brantMovement", "vorn.BrantMovement", true},
};

std::string CachePath()
{
    return Paths::SavedDir() + "/VornSettingsCache.json";
}

// A dashboard's form may send a number as text, or a password of digits as a number: these readers take both.
std::optional<std::string> ToText(const FJson& Value)
{
    return Value.AsDouble() || Value.AsBool() ? Value.ToString() : Value.AsString();
}

// Numeric text is parsed, so "12" and 12 both give 12. Other text falls through to AsDouble.
std::optional<double> ToNumber(const FJson& Value)
{
    const std::optional<std::string> Text = Value.AsString();
    return Text && Str::IsNumeric(*Text) ? Str::ToDouble(*Text) : Value.AsDouble();
}

// Truncates toward zero, so "24.9" gives 24. A missing or unreadable value gives Default.
int32 ToInt(const FJson& Value, int32 Default)
{
    return FMath::TruncToInt(ToNumber(Value).value_or(Default));
}

// Going through text lets a boolean, a number and a string share one rule. No value stays apart
// from off, so callers can keep what they had.
std::optional<bool> ToSwitch(const FJson& Value)
{
    const std::optional<std::string> Text = ToText(Value);
    return Text ? std::optional(Str::ToBool(*Text)) : std::nullopt;
}

// The backend's own defaults must not override the ini and the command line.
FJson WithoutDefaults(const FJson& Settings, const FJson& Sources)
{
    FJson Chosen = FJson::Object();
    for (const auto& [Key, Value] : Settings.GetMembers())
    {
        // A key without a source counts as a default and is dropped.
        if (!Str::Equals(Sources[Key].AsString().value_or("default"), "default"))
            Chosen.Set(Key, Value);
    }
    return Chosen;
}

// A key that is absent leaves its field alone, and that may still hold a value from an earlier
// reply.
void ApplyToConfig(const FJson& Settings, FVornServerConfig& Config)
{
    Config.Name = ToText(Settings["name"]).value_or(Config.Name);
    Config.MaxPlayers = ToInt(Settings["maxPlayers"], Config.MaxPlayers);
    Config.Password = ToText(Settings["password"]).value_or(Config.Password);
    Config.PrivateSlots = ToInt(Settings["privateSlots"], Config.PrivateSlots);
    Config.Motd = ToText(Settings["motd"]).value_or(Config.Motd);
    Config.AfkSeconds = ToInt(Settings["afkSeconds"], Config.AfkSeconds);
    Config.Killcam = ToSwitch(Settings["killcam"]).value_or(Config.Killcam);
    Config.WeaponDrop = ToSwitch(Settings["weaponDrop"]).value_or(Config.WeaponDrop);
    Config.AllowVote = ToSwitch(Settings["allowVote"]).value_or(Config.AllowVote);

    // An array replaces the whole rotation, even when it is empty. Anything else leaves the
    // rotation as it was.
    if (const FJson& Rotation = Settings["mapRotation"]; Rotation.IsArray())
    {
        Config.MapRotation.clear();
        for (const FJson& Map : Rotation.GetElements())
            Config.MapRotation.push_back(ToText(Map).value_or(""));
    }
    // Comes after the last field, so that it sees the new values together.
    Config.Sanitize();
}

void ApplyToConsoleVariables(const FJson& Settings)
{
    for (const auto& Row : ConsoleSettings)
    {
        const FJson& Setting = Settings[Row.Key];
        // The conversion turns on into 1 and off into 0, and keeps an absent switch absent, so its
        // variable is not touched.
        const std::optional<double> Value = Row.bSwitch ? std::optional<double>(ToSwitch(Setting)) : ToNumber(Setting);
        if (Value)
            VornSetConsoleVariable(Row.Variable, *Value);
    }
}
} // namespace

void VornSetConsoleVariable(std::string_view Name, double Value)
{
    if (FConsoleVariable* Variable = FConsoleVariable::Find(Name))
        Variable->Set(Value);
}

FVornServerSettings& FVornServerSettings::Get()
{
    static FVornServerSettings Settings;
    return Settings;
}

bool FVornServerSettings::Apply(const FJson& Reply, const FVornSettingsTarget& Target)
{
    if (!Reply["settings"].IsObject())
        return false;
    if (!Reply["source"].IsObject())
    {
        // The version is taken over although nothing is applied. Without sources, WithoutDefaults
        // could not tell a chosen value from a default.
        Version = ToInt(Reply["version"], Version);
        Log::Warning("[settings] antwoord zonder source (oude backend): niets toegepast");
        return false;
    }

    const FJson Settings = WithoutDefaults(Reply["settings"], Reply["source"]);
    ApplyToConfig(Settings, Target.Config);
    // Reads the limit back from the config, after Sanitize, and not from the reply.
    Target.SetMaxPlayers(Target.Config.MaxPlayers);
    ApplyToConsoleVariables(Settings);
    // Must come before Version is updated: the hour is set only while Version is still 0.
    ApplyToWorld(Settings, Target);
    const bool bRestartNeeded = CheckRates(Settings);
    Version = ToInt(Reply["version"], Version);

    // The reply holds the join password.
    if (!Files::SaveText(CachePath(), Reply.ToString(true), Files::EAccess::OwnerOnly))
        Log::Warning("[settings] could not write %s", CachePath());
    Log::Info("[settings] versie %d toegepast (%d sleutels uit het dashboard)%s", Version, Settings.GetMembers().size(),
              bRestartNeeded ? ", herstart nodig voor tickrate/rate" : "");
    return bRestartNeeded;
}

void FVornServerSettings::ApplyCache(const FVornSettingsTarget& Target)
{
    // The flag is set before the file is read, so a missing or unreadable cache is not tried
    // again.
    if (std::exchange(bCacheRead, true))
        return;
    const FJson Cached = FJson::LoadOwnFile(CachePath());
    if (!Cached.IsObject())
        return;

    Apply(Cached, Target);
    // Apply has just taken the cached version. Back at 0, the first live reply can still set the
    // hour. A call after a live reply would lose that reply's version.
    Version = 0;
    Log::Info("[settings] laatst bekende instellingen uit de cache");
}

void FVornServerSettings::ApplyToWorld(const FJson& Settings, const FVornSettingsTarget& Target) const
{
    if (const std::optional<std::string> Weather = ToText(Settings["weather"]))
        Target.SetWeather(*Weather);
    // Only the first settings set the hour: a later change on the dashboard must not make the sun jump back.
    if (const double Hour = ToNumber(Settings["timeOfDay"]).value_or(-1); Hour >= 0 && Version == 0)
        Target.SetTimeOfDay(float(Hour));
    if (const std::optional<double> Minutes = ToNumber(Settings["dayMinutes"]))
        Target.SetDayLength(float(*Minutes));
}

bool FVornServerSettings::CheckRates(const FJson& Settings)
{
    const int32 TickRate = ToInt(Settings["tickRate"], 0);
    const int32 ClientRate = ToInt(Settings["maxClientRate"], 0);
    // The first tick rate other than 0 becomes the baseline, together with the client rate beside
    // it. With 60 first, a later 30 asks for a restart, and a return to 60 no longer does.
    if (BaselineTickRate == 0)
    {
        BaselineTickRate = TickRate;
        BaselineClientRate = ClientRate;
    }
    // A rate of 0 means that none was chosen, and asks for nothing.
    return (TickRate != 0 && TickRate != BaselineTickRate) || (ClientRate != 0 && ClientRate != BaselineClientRate);
}
