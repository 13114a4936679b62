/*
 * Checks how server entries are parsed, filtered and sorted, and how favorites are stored, without
 * starting a game. The filter and the parser are called directly on data written in the test, and
 * Addresses turns their result into one string, so that a comparison covers both the choice of
 * rows and their order. Only the test of the favorites needs a profile, as it reads the ini back.
 */
#include "Engine/Core/Text.h"
#include "Menu/VornBrowserSettings.h"
#include "Support/Game/FreshProfile.h"

#include <gmock/gmock.h>

namespace
{
std::string Addresses(const std::vector<FVornServerEntry>& Servers)
{
    std::vector<std::string> Result;
    for (const FVornServerEntry& Server : Servers)
        Result.push_back(Server.Address + (Server.bOffline ? "(offline)" : ""));
    return Str::Join(Result, " ");
}
} // namespace

TEST(ServerList, FiltersAndPutsFavoritesThenTheFullestFirst)
{
    const std::vector<FVornServerEntry> Servers = {
        {.Name = "^1Zombie ^7Town", .Address = "town:28970", .Map = "velden", .Players = 10, .MaxPlayers = 32},
        {.Name = "Full house", .Address = "full", .Players = 16, .MaxPlayers = 16},
        {.Name = "Empty", .Address = "Empty", .MaxPlayers = 32},
        {.Name = "Private", .Address = "10.2.3.4", .Map = "velden", .Players = 3, .bPassworded = true},
    };
    // "empty:28960" has to match the server listed as "Empty": case is ignored and a missing port
    // counts as 28960. "gone:1" is on no server's row, and appears as offline only when favorites
    // alone are asked for.
    const std::vector<std::string> Favorites = {"gone:1", "empty:28960"};
    const struct
    {
        FVornServerFilter Filter;
        bool bWithFavorites;
        const char* Rows;
    } Cases[] = {
        {{}, false, "full town:28970 10.2.3.4 Empty"},
        {{.bNotFull = true}, false, "town:28970 10.2.3.4 Empty"},
        {{.bNotEmpty = true}, false, "full town:28970 10.2.3.4"},
        {{.bNoPassword = true}, false, "full town:28970 Empty"},
        {{.Search = " zombie town "}, false, "town:28970"},
        {{.Search = "VELDEN"}, false, "town:28970 10.2.3.4"},
        {{.Search = "10.2.3"}, false, "10.2.3.4"},
        {{}, true, "Empty full town:28970 10.2.3.4"},
        {{.bFavoritesOnly = true}, true, "Empty gone:1(offline)"},
        {{.bNotEmpty = true, .bFavoritesOnly = true}, true, "gone:1(offline)"},
        {{.Search = "emp", .bFavoritesOnly = true}, true, "Empty"},
    };
    // Without favorites, the order is by players: 16, 10, 3, 0. The search is trimmed, ignores
    // case and colour codes, and looks at name, map and address.
    for (const auto& Case : Cases)
    {
        const std::vector<std::string> Chosen = Case.bWithFavorites ? Favorites : std::vector<std::string>();
        EXPECT_EQ(Addresses(FVornServerList::Filter(Servers, Case.Filter, Chosen)), Case.Rows);
    }
}

TEST(ServerList, AReplyKeepsOnlyServersWithARealAddress)
{
    const auto Servers = FVornServerList::ParseReply(R"({"servers": [
        {"address": "a:1"}, null, 7, {"name": "none"}, {"address": "b,c"}, {"address": "d\nToken=x"},
        {"address": "e?listen"}, {"address": "/Game/Maps/VornBase"}, {"address": "f", "players": 2}, {"address": "g"}]})");
    ASSERT_TRUE(Servers);
    // Three of the ten entries survive. "f" leads with its 2 players, and "a:1" and "g", level at
    // none, keep the order of the reply.
    EXPECT_EQ(Addresses(*Servers), "f a:1 g");
    // Valid JSON of the wrong shape gives no result at all, which a caller can tell from an empty
    // list.
    for (const char* Body : {"", "[]", "{}", R"({"servers": 1})"})
        EXPECT_FALSE(FVornServerList::ParseReply(Body)) << Body;
}

TEST(ServerList, FavoritesAreStoredInOneFormAndCannotCorruptTheSettings)
{
    const FFreshProfile Profile;
    Profile.RestartWithIni("[Kevra]\nFavorites=One, one:28960,,two:5,x?y");
    FVornBrowserSettings Settings;
    Settings.Load();
    // The stored list loads as one:28960 and two:5. " TWO:5 " is then the same favorite and is
    // removed, "Three" is added with its port, and the last three are ignored.
    for (const char* Address : {" TWO:5 ", "Three", "a,b", "c\nToken=x", ""})
        Settings.ToggleFavorite(Address);
    EXPECT_THAT(Profile.ReadIni(), testing::HasSubstr("Favorites=one:28960,three:28960\n"));
}
