#pragma once

#include "Chat/VornCommandTable.h"

class AVornPlayerController;

struct FVornCompletionContext
{
    // What this player's machine knows of the match.
    static FVornCompletionContext For(const AVornPlayerController& Player);

    // With their colour codes, in the order in which !players numbers them.
    std::vector<std::string> Players;
    int32 Rights = 0;
};

// The argument that is being typed, and what it may become.
struct FVornArgCompletion
{
    // While false, the rest means nothing.
    bool bActive = false;
    std::string Command;
    int32 ArgIndex = 0;
    FVornArgDecl Arg;
    // A byte offset into the line.
    int32 WordStart = 0;
    std::string Partial;
    std::vector<std::string> Values;
    // The context's players, for an argument that names one.
    std::vector<std::string> Players;
};

// With MaxValues 0 there is no limit.
FVornArgCompletion VornCompleteArgument(std::string_view Line, const FVornCompletionContext& Context, int32 MaxValues);
// The line with one of the values in place of the argument, and a blank behind it.
std::string VornApplyCompletion(std::string_view Line, const FVornArgCompletion& Completion, std::string_view Value);

// In lower case.
std::vector<std::string> VornGiveableWeaponIds();
