#pragma once

#include "Engine/Core/Types.h"

#include <span>
#include <string>
#include <vector>

class FVornCommandContext;

enum class EVornArgKind : uint8
{
    None,
    Player,
    Weapon,
    Weather,
    Hour,
    Map,
    Perk,
    Team,
    Level,
    Command,
    Number,
    Text
};

// Both are empty for None.
std::string VornArgKindName(EVornArgKind Kind);
std::string VornArgKindHelp(EVornArgKind Kind);

struct FVornArgDecl
{
    EVornArgKind Kind = EVornArgKind::None;
    // A second kind whose values are offered as well.
    EVornArgKind AltKind = EVornArgKind::None;
    bool bOptional = false;
    // Also takes a team or everyone.
    bool bGroups = false;
};

namespace EVornCommandFlags
{
enum : uint8
{
    // Typed with "@", it answers everyone.
    Public = 1 << 0,
    // Subject to the caller's cooldown, which all such commands share.
    Cooldown = 1 << 1,
    // May be used on a player whose rights equal the caller's.
    HitsEquals = 1 << 2,
    // Its arguments stay out of every log.
    Secret = 1 << 3,
    // One of the chat commands proper. Any other is an admin command, and typed with "@" it is run, logged and
    // answered as if typed with "!".
    Chat = 1 << 4,
};
} // namespace EVornCommandFlags

// One command that can be typed in the chat.
struct FVornCommandInfo
{
    bool Has(uint8 Flag) const { return (Flags & Flag) != 0; }

    // In lower case, without "!".
    std::string Name;
    // The least rights that may use it.
    int32 Level = 0;
    std::string Usage = {};
    std::string Help = {};
    void (*Run)(FVornCommandContext& Command) = nullptr;
    // What completion and !help know of its arguments.
    std::vector<FVornArgDecl> Args = {};
    uint8 Flags = 0;
    // The command of which this is another name, and from which it takes all the rest.
    std::string AliasOf = {};
};

// In the order in which !help and the chat box list them. An alias is a row of its own.
std::span<const FVornCommandInfo> VornAllCommands();
// Ignores case. Null for a word that is no command.
const FVornCommandInfo* VornFindCommandInfo(std::string_view Name);
// Those that these rights may use.
std::vector<std::string> VornCommandNames(int32 Rights);
// "Arguments: player = ...", or nothing when there is nothing to explain.
std::string VornArgumentHelp(const FVornCommandInfo& Command);
