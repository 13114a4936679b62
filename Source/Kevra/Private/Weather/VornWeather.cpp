/*
 * Keeps the preset table and answers lookups by index or name. BuildPresetTable fills it with the
 * built-in rows, lets assets replace values or add rows, and finally copies Shared to Active.
 * Lookups and random picks read Active, which LoadMapPresets resets and then overrides with the
 * map's variants, while Shared stays as built. GetRows builds the table when it is empty, so
 * callers need no set-up, but references into it end with a rebuild.
 */
#include "Weather/VornWeather.h"

#include "Engine/Assets/DataAsset.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/Text.h"

#include <algorithm>

namespace
{
constexpr std::string_view AssetPrefix = "DA_Atmo_";
// As many rows as a uint8 index can tell apart.
constexpr size_t MaxPresets = 256;
constexpr int32 MaxDraws = 4;
constexpr std::string_view DryPresets[] = {"clear", "golden", "moonlit", "groundfog", "afterrain"};

struct FBuiltInPreset
{
    const char* DisplayName;
    float SunMul, SunSoftness, SkyMul, Fog, FogStart;
    FLinearColor FogTint;
    float Rain, Wet, Saturation, ExposureBias, Lightning, Weight;
};

// OvercastIndex (1) and StormIndex (4) rely on this order, and row 0 supplies the first values of
// a row that an asset adds.
constexpr FBuiltInPreset BuiltInPresets[] = {
    {"Clear", 1, 1.5f, 0.8f, 0.006f, 800, {0.72, 0.76, 0.80}, 0, 0, 0.85f, 0, 0, 0.2f},
    {"Overcast", 0.25f, 20, 1, 0.02f, 500, {0.66, 0.69, 0.71}, 0, 0.1f, 0.75f, 0.3f, 0, 0.35f},
    {"Fog", 0.15f, 30, 0.9f, 0.08f, 100, {0.62, 0.64, 0.66}, 0, 0.2f, 0.65f, 0.4f, 0, 0.2f},
    {"Rain", 0.12f, 30, 0.8f, 0.04f, 200, {0.50, 0.54, 0.58}, 0.8f, 0.9f, 0.65f, 0.5f, 0, 0.2f},
    {"Storm", 0.06f, 35, 0.6f, 0.055f, 150, {0.38, 0.41, 0.46}, 1, 1, 0.6f, 0.7f, 0.06f, 0.05f},
};

FVornWeatherPreset MakePreset(const FBuiltInPreset& Row, std::string_view Name)
{
    FVornWeatherPreset Preset;
    Preset.Name = Str::ToLower(Name);
    Preset.SunMul = Row.SunMul;
    Preset.SunSoftness = Row.SunSoftness;
    Preset.SkyMul = Row.SkyMul;
    Preset.Fog = Row.Fog;
    Preset.FogStart = Row.FogStart;
    Preset.FogTint = Row.FogTint;
    Preset.Rain = Row.Rain;
    Preset.Wet = Row.Wet;
    Preset.Saturation = Row.Saturation;
    Preset.ExposureBias = Row.ExposureBias;
    Preset.Lightning = Row.Lightning;
    Preset.Weight = Row.Weight;
    return Preset;
}

struct FVornWeatherEntry
{
    // With the capitals of the asset's name.
    std::string DisplayName;
    FVornWeatherPreset Shared;
    // Shared, or the loaded map's own variant of it.
    FVornWeatherPreset Active;
};

struct FPresetTable
{
    std::string AssetRoot;
    std::vector<FVornWeatherEntry> Rows;
} Table;

std::vector<FVornWeatherEntry>& GetRows()
{
    VornWeather::EnsurePresetTable();
    return Table.Rows;
}

FVornWeatherEntry& GetRow(uint8 Index)
{
    // With five rows, index 9 gives row 4. The subtraction can't wrap, since GetRows returns at
    // least the built-in rows.
    return GetRows()[FMath::Min<size_t>(Index, GetRows().size() - 1)];
}

const UDataAsset* LoadPresetAsset(std::string_view Folder, const std::string& DisplayName)
{
    return LoadAsset<UDataAsset>(Printf("%s/%s/%s%s", Table.AssetRoot, Folder, AssetPrefix, DisplayName));
}

std::vector<std::string> ListAssetPresets()
{
    std::vector<std::string> Names;
    for (const std::string& Path : ListAssets(Table.AssetRoot + "/Presets"))
    {
        // From a path such as /Game/Atmosphere/Presets/DA_Atmo_Fog.DA_Atmo_Fog this leaves
        // DA_Atmo_Fog, and without the prefix Fog.
        const std::string Object = Path.substr(Path.rfind('/') + 1);
        const std::string Name = Object.substr(0, Object.find('.'));
        if (Str::StartsWith(Name, AssetPrefix) && Name.size() > AssetPrefix.size())
            Names.push_back(Name.substr(AssetPrefix.size()));
    }
    // New rows are added in this order, so sorting makes their indices depend on the names and not
    // on the order of the listing.
    std::ranges::stable_sort(Names, Str::FLess());
    return Names;
}

// An asset with the name of a built-in preset replaces its values; any other adds a row.
void AddAssetPreset(const std::string& Name)
{
    auto Row =
        std::ranges::find_if(Table.Rows, [&](const auto& Entry) { return Str::Equals(Entry.DisplayName, Name); });
    if (Row == Table.Rows.end())
    {
        if (Table.Rows.size() == MaxPresets)
            return;
        // The returned iterator replaces Row, which the insertion may invalidate. The values of
        // Clear remain if the asset then fails to load.
        Row = Table.Rows.insert(Row, {Name, MakePreset(BuiltInPresets[0], Name)});
    }
    if (const UDataAsset* Asset = LoadPresetAsset("Presets", Name))
        Row->Shared = VornWeather::PresetFromAsset(Asset->Json, Row->Shared);
}

void ResetMapPresets()
{
    for (FVornWeatherEntry& Row : GetRows())
        Row.Active = Row.Shared;
}

bool IsAllowedAt(const FVornWeatherPreset& Preset, float Hour)
{
    if (Hour < 0 || (Preset.MinHour <= 0 && Preset.MaxHour >= 24))
        return true;
    if (Preset.MinHour <= Preset.MaxHour)
        return Hour >= Preset.MinHour && Hour <= Preset.MaxHour;
    // The window crosses midnight: from 22 to 5, the hours 23 and 3 are allowed and 12 is not.
    return Hour >= Preset.MinHour || Hour <= Preset.MaxHour;
}

// Rolls a point on the summed weights and walks the allowed rows until it is used up. With the
// built-in weights and a roll of 0.5, Clear leaves 0.3 and Overcast brings it to -0.05, so
// Overcast is picked. TotalWeight must be the sum over the same allowed rows. Nothing is returned
// if rounding leaves a remainder.
std::optional<uint8> DrawPreset(float TotalWeight, float Hour)
{
    float Remaining = FMath::FRand() * TotalWeight;
    for (int32 Index = 0; Index < VornWeather::GetPresetCount(); ++Index)
    {
        const FVornWeatherPreset& Preset = GetRows()[Index].Active;
        if (IsAllowedAt(Preset, Hour) && (Remaining -= Preset.Weight) <= 0)
            return static_cast<uint8>(Index);
    }
    return std::nullopt;
}
} // namespace

namespace VornWeather
{
void BuildPresetTable(std::string_view AssetRoot)
{
    Table = {std::string(AssetRoot)};
    for (const FBuiltInPreset& Row : BuiltInPresets)
        Table.Rows.push_back({Row.DisplayName, MakePreset(Row, Row.DisplayName)});
    for (const std::string& Name : ListAssetPresets())
        AddAssetPreset(Name);
    // Must come after the rows are filled: until now only Shared holds values, and GetRows would
    // start another build on an empty table.
    ResetMapPresets();
}

void EnsurePresetTable()
{
    if (Table.Rows.empty())
        BuildPresetTable();
}

void LoadMapPresets(std::string_view MapName)
{
    ResetMapPresets();
    if (MapName.empty())
        return;

    // Goes by the table's rows, so a map can vary a preset but not add one. The counter is an
    // int32 because a uint8 could never reach a count of 256.
    for (int32 Row = 0; Row < GetPresetCount(); ++Row)
    {
        const uint8 Index = static_cast<uint8>(Row);
        if (const UDataAsset* Asset = LoadPresetAsset(MapName, GetPresetDisplayName(Index)))
        {
            SetActivePreset(Index, PresetFromAsset(Asset->Json, GetPreset(Index)));
            Log::Info("[atmosfeer] %s voor %s uit %s", GetPresetDisplayName(Index), MapName, Asset->GetPathName());
        }
    }
}

int32 GetPresetCount()
{
    return static_cast<int32>(GetRows().size());
}

const FVornWeatherPreset& GetPreset(uint8 Index)
{
    return GetRow(Index).Active;
}

const std::string& GetPresetDisplayName(uint8 Index)
{
    return GetRow(Index).DisplayName;
}

void SetActivePreset(uint8 Index, const FVornWeatherPreset& Preset)
{
    FVornWeatherEntry& Row = GetRow(Index);
    // Copied before the row is overwritten, so FindPreset and IsDryPreset still know the row by
    // the same name.
    const std::string Name = Row.Active.Name;
    Row.Active = Preset;
    Row.Active.Name = Name;
}

const std::string& GetPresetName(uint8 Index)
{
    return GetPreset(Index).Name;
}

std::optional<uint8> FindPreset(std::string_view Name)
{
    for (int32 Index = 0; Index < GetPresetCount(); ++Index)
        if (Str::Equals(GetRows()[Index].Active.Name, Name))
            return static_cast<uint8>(Index);
    return std::nullopt;
}

std::string ListPresetNames()
{
    std::vector<std::string> Names;
    for (const FVornWeatherEntry& Row : GetRows())
        Names.push_back(Row.Active.Name);
    return Str::Join(Names, ", ");
}

bool IsDryPreset(uint8 Index)
{
    // Goes by the name alone, whatever the preset's Rain is.
    return std::ranges::count(DryPresets, GetPresetName(Index)) > 0;
}

uint8 PickRandomPreset(uint8 Current, float Hour)
{
    float TotalWeight = 0;
    for (const FVornWeatherEntry& Row : GetRows())
        if (IsAllowedAt(Row.Active, Hour))
            TotalWeight += Row.Active.Weight;

    // A draw of Current is thrown away. With the built-in weights Overcast comes up 0.35 of the
    // time, so when it is Current all four draws fail in about 1.5 of 100 calls.
    for (int32 Draw = 0; Draw < MaxDraws && TotalWeight > 0; ++Draw)
        if (const std::optional<uint8> Pick = DrawPreset(TotalWeight, Hour); Pick && *Pick != Current)
            return *Pick;
    // Also the answer when the allowed weights add up to zero. It is not compared with Current or
    // the hour.
    return OvercastIndex;
}
} // namespace VornWeather
