#pragma once

#include "Engine/Core/Types.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

// Colour codes are kept and do not count.
constexpr int32 VornMaxVisibleNameLength = 20;

// Every name that a player is given passes here, whoever sent it. It holds no control, format or invisible characters,
// no more than a few marks on one letter and no ": ", at most one space between words and none at the ends, and at
// most 20 visible characters. It does not begin with what the chat, the scoreboard or the kill feed read as a mark of
// their own, "(Team) ", "[BOT] " or "* ", nor is it "SERVER", in any case or look-alike. Empty when nothing is left.
std::string VornClampPlayerName(std::string_view Name);
// Whether the clamp takes such a mark, or "SERVER", out of the name.
bool VornNamePosesAsAnother(std::string_view Name);
// Ignoring colour codes and case, and what Unicode says looks alike: "B0b" and "Bob", "BiII" and "Bill", "Воь" and
// "ʙᴏʙ" and "Bob".
bool VornNamesMatch(std::string_view A, std::string_view B);
// The rights that the clan tag in a name calls for; 0 without one.
int32 VornRequiredRightsForName(std::string_view Name);
// Also drops the colour codes. What is left needs no rights and is a clamped name, "#tag" when nothing is left.
std::string VornStripClanTags(std::string_view Name);
// Why the name that a player plays under is not the one that he asked for, to follow "because"; empty when it shows the
// same but for the blanks at its ends.
std::string VornWhyNameChanged(std::string_view Asked, std::string_view Played);

// What becomes of a new name that a player asks for.
struct FVornRename
{
    // Empty when he keeps the name that he has.
    std::string Name;
    // Why he keeps it.
    std::string Refusal;
    bool bClanTagRemoved = false;
};
// The server rules so, and the client foresees it from what it knows of the match, so that the name that it keeps is
// the one that the match shows.
FVornRename VornJudgeRename(std::string_view Asked, int32 Rights, const std::function<bool(std::string_view)>& IsTaken);
// Where no server judges: the rules that need none.
FVornRename VornJudgeRename(std::string_view Asked);
inline constexpr const char* VornClanTagNotice = "The KV clan tag is only for clan members";

// The name as it travels in an address: the first 20 visible characters, each byte that could end the option or
// cannot stand in an address escaped as "%3F", so that the server reads the name as it was typed; "Player" when
// nothing visible is left.
std::string VornSanitizePlayerName(std::string_view Name);
// What the server reads: the escapes undone, any other text as it stands.
std::string VornNameFromAddress(std::string_view Text);

// Without the port. An IPv6 address is kept whole.
std::string HostFromAddress(std::string_view Address);

// Who was on the server when the map changed: they keep their names and are not announced again, and those who were in
// the field need not pass the join overlay again. It outlives the map.
struct FVornJoinRoster
{
    struct FEntry
    {
        int32 AccountId = 0;
        std::string Name;
        // Of his connection, which stays open through the change; empty for the host.
        std::string Address;
        // Not while he was still at the join overlay.
        bool bInField = true;
        bool bJoinAnnounced = true;
    };

    static FVornJoinRoster& Get();

    // An entry of one who was in the field serves once. Now is platform time.
    bool TakeKnownPlayer(int32 AccountId, std::string_view Name, double Now);
    // The player on this connection, so that he keeps his name, renames and "(2)" included.
    const FEntry* FindFormer(std::string_view Address, double Now) const;
    std::optional<std::string> FindFormerName(std::string_view Address, double Now) const;

    std::vector<FEntry> Entries;
    double Time = -1;

private:
    bool IsFresh(double Now) const;
};
