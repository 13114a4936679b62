#pragma once

#include "Settings/VornPlayerSettings.h"

#include <variant>
#include <vector>

// What the settings page offers, as a table.
namespace VornSettingsRows
{
struct FSlider
{
    float FVornPlayerSettings::*Setting;
    float Min, Max;
    int32 FractionalDigits;
    bool bPercent;
};

struct FSwitch
{
    bool FVornPlayerSettings::*Setting;
    const char* Off = "Off";
    const char* On = "On";
};

struct FChoice
{
    int32 FVornPlayerSettings::*Setting;
    std::vector<std::pair<int32, const char*>> Options;
};

// The button that leads to another page.
struct FLink
{
};

struct FRow
{
    const char* Label;
    const char* Help;
    std::variant<FLink, FSlider, FSwitch, FChoice> Control;
};

struct FSection
{
    const char* Title;
    std::vector<FRow> Rows;
};

// The left column, from the top.
const std::vector<FSection>& GetSections();
// The one row of the right column.
const FRow& GetAccountRow();
} // namespace VornSettingsRows
