/*
 * Keeps the server browser's filter flags and favourite addresses in the user settings. Get loads
 * them once; Load and Save go through the same table of flags, so their keys cannot drift apart.
 * Addresses are normalised before they are stored or compared, so two spellings that normalise
 * alike count as one favourite.
 */
#include "Menu/VornBrowserSettings.h"

#include "Backend/VornServerAddress.h"
#include "Engine/Core/Ini.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Text.h"

namespace
{
constexpr const char* Section = "Kevra";
constexpr const char* FavoritesKey = "Favorites";
// A new flag needs a row here to be saved, and a term in IsFilterActive, which does not use the
// table.
constexpr std::pair<const char*, bool FVornServerFilter::*> Flags[] = {
    {"BrowserNotFull", &FVornServerFilter::bNotFull},
    {"BrowserNotEmpty", &FVornServerFilter::bNotEmpty},
    {"BrowserNoPassword", &FVornServerFilter::bNoPassword},
    {"BrowserFavorites", &FVornServerFilter::bFavoritesOnly},
};

void SaveUserSettings()
{
    if (!Config::UserSettings().Save())
        Log::Warning("[settings] the server browser's settings could not be saved");
}
} // namespace

FVornBrowserSettings& FVornBrowserSettings::Get()
{
    static FVornBrowserSettings Settings = [] {
        FVornBrowserSettings Loaded;
        Loaded.Load();
        return Loaded;
    }();
    return Settings;
}

void FVornBrowserSettings::Load()
{
    *this = {};
    const FIniFile& Ini = Config::UserSettings();
    for (const auto& [Key, Flag] : Flags)
        Filter.*Flag = Ini.GetBool(Section, Key).value_or(false);

    // A piece is kept only if it normalises to a server address that is not in the list yet, so
    // junk and repeats in the ini drop out.
    for (const std::string& Piece : Str::Split(Ini.GetString(Section, FavoritesKey).value_or(""), ","))
        if (const std::string Address = VornNormalizeServerAddress(Piece);
            VornIsServerAddress(Address) && !IsFavorite(Address))
            Favorites.push_back(Address);
}

void FVornBrowserSettings::Save() const
{
    for (const auto& [Key, Flag] : Flags)
        Config::UserSettings().SetBool(Section, Key, Filter.*Flag);
    SaveUserSettings();
}

bool FVornBrowserSettings::IsFavorite(std::string_view Address) const
{
    return Contains(Favorites, VornNormalizeServerAddress(Address));
}

void FVornBrowserSettings::ToggleFavorite(std::string_view Address)
{
    const std::string Favorite = VornNormalizeServerAddress(Address);
    if (!VornIsServerAddress(Favorite))
        return;
    // Nothing erased means that it was no favourite, so it is added at the end.
    if (std::erase(Favorites, Favorite) == 0)
        Favorites.push_back(Favorite);
    Config::UserSettings().SetString(Section, FavoritesKey, Str::Join(Favorites, ","));
    SaveUserSettings();
}

bool FVornBrowserSettings::IsFilterActive(const FVornServerFilter& Filter)
{
    // The search is trimmed, so blanks alone do not count as a filter.
    return Filter.bNotFull || Filter.bNotEmpty || Filter.bNoPassword || Filter.bFavoritesOnly ||
           !Str::Trim(Filter.Search).empty();
}
