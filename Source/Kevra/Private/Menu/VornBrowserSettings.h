#pragma once

#include "Menu/VornServerList.h"

// The server browser's filter and favourites, in the user settings.
class FVornBrowserSettings
{
public:
    // Loaded on first use.
    static FVornBrowserSettings& Get();

    // Forgets what was not saved.
    void Load();
    // The filter's flags; the search text is never saved.
    void Save() const;

    // Normalised, oldest first.
    const std::vector<std::string>& GetFavorites() const { return Favorites; }
    bool IsFavorite(std::string_view Address) const;
    // Saves at once. What is no server address is ignored.
    void ToggleFavorite(std::string_view Address);

    // The one that the join panel edits.
    FVornServerFilter& GetFilter() { return Filter; }
    // Whether it hides any server: a search or a flag.
    static bool IsFilterActive(const FVornServerFilter& Filter);

private:
    FVornServerFilter Filter;
    std::vector<std::string> Favorites;
};
