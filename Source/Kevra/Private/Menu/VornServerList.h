#pragma once

#include "Engine/Core/Types.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct FVornServerEntry
{
    // May hold colour codes.
    std::string Name;
    // "host" or "host:port", as the backend spells it.
    std::string Address;
    std::string Map;
    std::string Motd;
    int32 Players = 0;
    // 0 or less when no limit is known.
    int32 MaxPlayers = 0;
    int32 Bots = 0;
    bool bPassworded = false;
    std::string Version;
    // A favourite that the backend does not list.
    bool bOffline = false;

    bool IsFull() const { return MaxPlayers > 0 && Players >= MaxPlayers; }
};

struct FVornServerFilter
{
    std::string Search;
    bool bNotFull = false;
    bool bNotEmpty = false;
    bool bNoPassword = false;
    bool bFavoritesOnly = false;
};

enum class EVornServerListState : uint8
{
    NotRequested,
    Loading,
    Ready,
    Failed,
    NoBackend,
};

// The process's copy of the backend's server list. The entries of the last good reply stay until the next good one.
class FVornServerList
{
public:
    // Does nothing while a request is out, or within five seconds of the last.
    static void Fetch();
    // Fullest first.
    static const std::vector<FVornServerEntry>& GetEntries() { return Get().Entries; }
    static EVornServerListState GetState() { return Get().State; }
    // Of the last reply, good or bad.
    static double GetReplyTime() { return Get().ReplyTime; }
    // Back to how the process began.
    static void Reset() { Get() = {}; }

    // Leaves out what has no valid address. Nothing when the body is no server list.
    static std::optional<std::vector<FVornServerEntry>> ParseReply(std::string_view Body);
    // The rows to show: favourites first, then listed servers before offline ones, then the fullest.
    // Favorites are normalised addresses.
    static std::vector<FVornServerEntry> Filter(const std::vector<FVornServerEntry>& Entries,
                                                const FVornServerFilter& Filter,
                                                const std::vector<std::string>& Favorites);
    // Whether row A goes before row B.
    static bool RowLess(const std::vector<std::string>& Favorites, const FVornServerEntry& A,
                        const FVornServerEntry& B);
    static bool IsInFavorites(const std::vector<std::string>& Favorites, std::string_view Address);

private:
    static FVornServerList& Get();
    void OnReply(std::optional<std::vector<FVornServerEntry>> Servers);

    std::vector<FVornServerEntry> Entries;
    EVornServerListState State = EVornServerListState::NotRequested;
    double LastRequestTime = -1000;
    double ReplyTime = 0;
};

// The form in which addresses are compared: trimmed, in lower case, and with a port.
std::string VornNormalizeServerAddress(std::string_view Address);
