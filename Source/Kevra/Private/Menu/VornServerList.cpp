/*
 * Fetches the list of servers from the backend and turns it into rows to show. One shared instance
 * holds the state: Fetch sets it to Loading, and the reply goes through ParseReply to OnReply,
 * which sets Ready or Failed and stamps the time by which a viewer notices it. Filter works only
 * on its arguments and returns new rows. Favorites are matched in the form that
 * VornNormalizeServerAddress gives.
 */
#include "Menu/VornServerList.h"

#include "Backend/VornBackend.h"
#include "Backend/VornServerAddress.h"
#include "Engine/Core/Clock.h"
#include "Engine/Core/Text.h"
#include "Engine/Http/Http.h"
#include "Engine/Net/Url.h"
#include "Text/VornColorCodes.h"

#include <set>

namespace
{
constexpr double MinSecondsBetweenRequests = 5;
constexpr double RequestTimeoutSeconds = 5;

// An absent value becomes empty, 0 or false, so one gap does not cost the whole entry. Only the
// address is required, which ParseReply checks.
FVornServerEntry ParseEntry(const FJson& Json)
{
    return {
        .Name = Json["name"].AsString().value_or(""),
        .Address = Str::Trim(Json["address"].AsString().value_or("")),
        .Map = Json["map"].AsString().value_or(""),
        .Motd = Json["motd"].AsString().value_or(""),
        .Players = Json["players"].AsInt().value_or(0),
        .MaxPlayers = Json["maxPlayers"].AsInt().value_or(0),
        .Bots = Json["bots"].AsInt().value_or(0),
        .bPassworded = Json["passworded"].AsBool().value_or(false),
        .Version = Json["version"].AsString().value_or(""),
    };
}

bool PassesFlags(const FVornServerEntry& Server, const FVornServerFilter& Filter)
{
    return !(Filter.bNotFull && Server.IsFull()) && !(Filter.bNotEmpty && Server.Players < 1) &&
           !(Filter.bNoPassword && Server.bPassworded);
}

// Colour codes are taken out of the name first, since they could split the word that is searched
// for.
bool MatchesSearch(const FVornServerEntry& Server, const std::string& Search)
{
    return Search.empty() ||
           Str::Contains(VornUI::StripColorCodes(Server.Name) + " " + Server.Map + " " + Server.Address, Search);
}

void SortByPlayers(std::vector<FVornServerEntry>& Servers)
{
    // Stable, so servers with equal counts keep the order of the reply.
    std::ranges::stable_sort(Servers, std::greater(), &FVornServerEntry::Players);
}
} // namespace

std::string VornNormalizeServerAddress(std::string_view Address)
{
    const std::string Result = Str::ToLower(Str::Trim(Address));
    // An empty address stays empty instead of turning into a bare port. With a colon, the port
    // counts as given.
    return Result.empty() || Str::Contains(Result, ":") ? Result : Printf("%s:%d", Result, FURL::DefaultPort);
}

FVornServerList& FVornServerList::Get()
{
    static FVornServerList List;
    return List;
}

void FVornServerList::Fetch()
{
    FVornServerList& List = Get();
    const double Now = FPlatformTime::Seconds();
    // Failed requests count for the interval too. After one at second 100, a call at 103 does
    // nothing; one at 105 goes out unless the first is still loading.
    if (List.State == EVornServerListState::Loading || Now - List.LastRequestTime < MinSecondsBetweenRequests)
        return;
    if (!FVornBackend::IsConfigured())
    {
        List.State = EVornServerListState::NoBackend;
        return;
    }

    List.LastRequestTime = Now;
    List.State = EVornServerListState::Loading;
    Http::Send({.Url = FVornBackend::GetBaseUrl() + "/api/client/servers", .TimeoutSeconds = RequestTimeoutSeconds},
               [](const FHttpResponse& Response) {
                   Get().OnReply(Response.Status == 200 ? ParseReply(Response.Body) : std::nullopt);
               });
}

void FVornServerList::OnReply(std::optional<std::vector<FVornServerEntry>> Servers)
{
    ReplyTime = FPlatformTime::Seconds();
    State = Servers ? EVornServerListState::Ready : EVornServerListState::Failed;
    // A failure leaves the earlier entries in place, so the rows do not vanish with it.
    if (Servers)
        Entries = std::move(*Servers);
}

std::optional<std::vector<FVornServerEntry>> FVornServerList::ParseReply(std::string_view Body)
{
    const FJson Reply = FJson::Parse(Body);
    // Without the array the reply is a failure, while an empty array is a valid list of no
    // servers.
    if (!Reply["servers"].IsArray())
        return std::nullopt;

    std::vector<FVornServerEntry> Servers;
    for (const FJson& Element : Reply["servers"].GetElements())
        if (FVornServerEntry Server = ParseEntry(Element); VornIsServerAddress(Server.Address))
            Servers.push_back(std::move(Server));
    SortByPlayers(Servers);
    return Servers;
}

std::vector<FVornServerEntry> FVornServerList::Filter(const std::vector<FVornServerEntry>& Entries,
                                                      const FVornServerFilter& Filter,
                                                      const std::vector<std::string>& Favorites)
{
    const std::string Search = Str::Trim(Filter.Search);
    std::set<std::string> Listed;
    std::vector<FVornServerEntry> Rows;
    for (const FVornServerEntry& Server : Entries)
    {
        const std::string Address = VornNormalizeServerAddress(Server.Address);
        // Recorded before the filters, so that a favorite which is online but filtered out is not
        // added below as offline.
        Listed.insert(Address);
        if ((!Filter.bFavoritesOnly || Contains(Favorites, Address)) && PassesFlags(Server, Filter) &&
            MatchesSearch(Server, Search))
            Rows.push_back(Server);
    }
    // Favorites missing from the list become offline rows that hold only an address. The search
    // applies to them, the flags do not.
    if (Filter.bFavoritesOnly)
        for (const std::string& Favorite : Favorites)
            if (!Listed.contains(Favorite) && (Search.empty() || Str::Contains(Favorite, Search)))
                Rows.push_back({.Address = Favorite, .bOffline = true});
    std::ranges::stable_sort(
        Rows, [&Favorites](const FVornServerEntry& A, const FVornServerEntry& B) { return RowLess(Favorites, A, B); });
    return Rows;
}

// Favorites come first, then online before offline, then more players: a favorite with 2 players
// precedes another server with 30. Equal rows give false both ways, as the sort requires.
bool FVornServerList::RowLess(const std::vector<std::string>& Favorites, const FVornServerEntry& A,
                              const FVornServerEntry& B)
{
    if (const bool bFavorite = IsInFavorites(Favorites, A.Address); bFavorite != IsInFavorites(Favorites, B.Address))
        return bFavorite;
    if (A.bOffline != B.bOffline)
        return B.bOffline;
    return A.Players > B.Players;
}

// Only Address is normalized here, so Favorites must already hold normalized addresses.
bool FVornServerList::IsInFavorites(const std::vector<std::string>& Favorites, std::string_view Address)
{
    return Contains(Favorites, VornNormalizeServerAddress(Address));
}
