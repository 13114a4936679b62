/*
 * Fills the chat settings from the game ini, over the defaults that the struct declares. Load
 * starts from a default object and hands its fields to the readers, which leave a field's default
 * in place when the ini has nothing usable. Get keeps the first result, so later changes to the
 * ini do not reach its callers.
 */
#include "Chat/VornChatSettings.h"

#include "Engine/Core/Ini.h"
#include "Engine/Core/Text.h"

#include <algorithm>
#include <limits>

namespace
{
constexpr std::string_view Section = "Kevra.Chat";
constexpr int32 MaxLineLength = 200;
constexpr double MaxIntervalSeconds = 5;
constexpr double MaxPushUpSpeed = 5000;

// Trimmed and cut, without the empty ones.
void VornCleanConfigLines(std::vector<std::string>& InOutLines)
{
    for (std::string& Line : InOutLines)
        Line = Str::Left(Str::Trim(Line), MaxLineLength);
    std::erase_if(InOutLines, [](const std::string& Line) { return Line.empty(); });
}

void ReadLines(std::string_view Key, std::vector<std::string>& InOutLines)
{
    std::vector<std::string> Lines = Config::Game().GetArray(Section, Key);
    VornCleanConfigLines(Lines);
    // The ini's list replaces the default one as a whole; a missing list, or one of blanks only,
    // leaves the default.
    if (!Lines.empty())
        InOutLines = std::move(Lines);
}

void ReadNumber(std::string_view Key, double& InOutValue, double Max = std::numeric_limits<double>::max())
{
    // The limits hold for defaults too: -3 becomes 0, and a line interval of 9 becomes 5.
    InOutValue = std::clamp(Config::Game().GetDouble(Section, Key).value_or(InOutValue), 0.0, Max);
}
} // namespace

const FVornChatSettings& FVornChatSettings::Get()
{
    static const FVornChatSettings Settings = Load();
    return Settings;
}

FVornChatSettings FVornChatSettings::Load()
{
    FVornChatSettings Settings;
    ReadLines("Rule", Settings.Rule);
    ReadLines("Info", Settings.Info);
    ReadNumber("LineIntervalSeconds", Settings.LineIntervalSeconds, MaxIntervalSeconds);
    ReadNumber("ListIntervalSeconds", Settings.ListIntervalSeconds, MaxIntervalSeconds);
    ReadNumber("PublicCooldownSeconds", Settings.PublicCooldownSeconds);
    ReadNumber("BackendCooldownSeconds", Settings.BackendCooldownSeconds);
    ReadNumber("PushUpSpeed", Settings.PushUpSpeed, MaxPushUpSpeed);
    Settings.ClockLabel = Config::Game().GetString(Section, "ClockLabel").value_or(Settings.ClockLabel);
    return Settings;
}
