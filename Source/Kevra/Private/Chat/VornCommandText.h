#pragma once

#include "Engine/Core/Types.h"

#include <optional>
#include <string>
#include <vector>

// A chat line that begins with "!" or "@". Quotes have no meaning in it.
struct FVornCommandLine
{
    // The arguments from this one on, joined by single blanks.
    std::string Rest(int32 Index) const;
    // Empty when there is no such argument.
    std::string Arg(int32 Index) const;

    // It began with "@".
    bool bPublic = false;
    // In lower case.
    std::string Command;
    std::vector<std::string> Args;
};

// Nothing for a line that is plain chat.
std::optional<FVornCommandLine> VornSplitCommandLine(std::string_view Line);

// Valid UTF-8 on one line: control characters become blanks.
std::string VornCleanChatText(std::string_view Text);
// "Head a, b," and further lines, none longer than MaxChars before its closing comma.
std::vector<std::string> VornWrapList(const std::string& Head, const std::vector<std::string>& Items, int32 MaxChars);
// "a, b, ..." for a list of more than MaxItems.
std::string VornJoinFirst(std::vector<std::string> Items, int32 MaxItems);
// How names are compared: without colour codes, in lower case.
std::string VornNormalForm(std::string_view Name);

// "45m", "3h 12m" or "2d 4h".
std::string VornFormatDuration(int64 Seconds);
// Of "45", "90s", "2h", "1.5d", "1w" or "perm". 0 for what is no length.
int32 VornParseBanMinutes(std::string_view Text);

std::string VornRightsName(int32 Level);
// Of a word such as "mod"; numbers are not read here.
std::optional<int32> VornParseRights(std::string_view Word);
// The words of the levels that can be given to a player, lowest first.
std::vector<std::string> VornGiveableRightsWords();
