/*
 * Holds the table of chat commands and answers questions about it. DeclareCommands lists the rows,
 * and BuildTable turns those that give only a name and an AliasOf into full copies of the command
 * they stand for. The table is built on the first call of VornAllCommands and does not change
 * afterwards, so pointers from VornFindCommandInfo stay valid and a command context can refer to
 * its row. Running a command, listing names and explaining arguments all read these rows, which
 * keeps them in agreement.
 */
#include "Chat/VornCommandTable.h"

#include "Backend/VornRank.h"
#include "Chat/VornCommands.h"
#include "Engine/Core/Text.h"

#include <algorithm>

namespace
{
// In the order of EVornArgKind.
constexpr struct
{
    // Stands before the equals sign in the argument help. It is empty for None, which that help
    // leaves out.
    const char* Name;
    // Stands after the equals sign: the hour kind reads "hour = hour of the day, 0-24".
    const char* Help;
} ArgKinds[] = {
    {"", ""},
    {"player", "part of a name or #number from !players"},
    {"weapon", "weapon name, e.g. thompson or kar98k_scoped"},
    {"weather", "weather type or auto (!weather lists them)"},
    {"hour", "hour of the day, 0-24"},
    {"map", "map name (!maps lists them)"},
    {"perk", "perk name"},
    {"team", "hunter, zombie or spec"},
    {"level", "0-99 or a name like mod or admin"},
    {"command", "command name"},
    {"number", "a number"},
    {"text", "free text"},
};
// The enum's value is the index into the array, so a new kind needs a row at the same place and
// Text must stay the last kind. This catches a missing or extra row, but not two rows in the wrong
// order.
static_assert(Num(ArgKinds) == static_cast<int32>(EVornArgKind::Text) + 1);

// Works on a copy, so Maybe(Player) in one row leaves Player required in the others.
constexpr FVornArgDecl Maybe(FVornArgDecl Arg)
{
    Arg.bOptional = true;
    return Arg;
}

// A row gives name, least rights, usage, help, function, arguments and flags, in that order. What
// is left out at the end takes its default, and {} holds the place of the arguments when only
// flags follow. The row of !mute thus reads: Infantry and up, a required player, an optional
// number and text, and HitsEquals. Rows such as !kill and !tb share a function with another
// command but are declared in full with their own usage and help; only rows with AliasOf are
// filled in by BuildTable. The order here is also that of VornCommandNames.
std::vector<FVornCommandInfo> DeclareCommands()
{
    using namespace EVornRights;
    using namespace EVornCommandFlags;
    using namespace VornCommands;
    using EKind = EVornArgKind;
    // Shared by the rows below; the other kinds are written in place, as in {EKind::Map}.
    constexpr FVornArgDecl Player{EKind::Player}, Number{EKind::Number}, Text{EKind::Text};
    // For !give, whose first word may be a receiver or already the weapon: "!give thompson" is for
    // the caller, "!give bob thompson" for bob. That is also why the weapon after it is optional.
    constexpr FVornArgDecl Receivers{.Kind = EKind::Player, .AltKind = EKind::Weapon, .bGroups = true};

    // clang-format off
    return {
        {"help", Guest, "!help [command|level]", "List the commands you can use, or explain one command",
         Help, {Maybe({EKind::Command})}, Public | Cooldown | Chat},
        {"players", Guest, "!players", "List players with their number (#)", Players},
        {"rank", Guest, "!rank", "Show your rank and XP", Rank},
        {"top", Guest, "!top", "Show the best players on this server", Top},
        {"time", Guest, "!time", "Show the clock and the time left on this map", Time, {}, Public | Chat},
        {"rtv", Registered, "!rtv", "Rock the vote: vote to end the map", RockTheVote},
        {"callvote", Registered, "!callvote <map name|restart|nextmap|kick player>",
         "Start a vote; everyone answers with !yes or !no", CallVote},
        {"yes", Registered, "!yes", "Vote yes in the running vote", Yes},
        {"no", Registered, "!no", "Vote no in the running vote", No},
        {"spec", Guest, "!spec [player]", "Watch as a spectator (others: Infantry and up); !back to play",
         Spectate, {Maybe(Player)}},
        {"back", Guest, "!back", "Stop spectating and join the game", Back},
        {"claimowner", Guest, "!claimowner <code>", "Become owner with the code from the backend",
         ClaimOwner, {}, Secret},

        {"warn", Infantry, "!warn <player> <reason>", "Warn a player (2 warnings in 6 hours = 6 hour ban)",
         Warn, {Player, Text}},
        {"warns", Moderator, "!warns <player>", "Show a player's active warnings", Warnings, {Player}},
        {"wr", Moderator, "!wr <player>", "Remove a player's last warning", RemoveWarning, {Player}},
        {"mute", Infantry, "!mute <player> [minutes] [reason]", "Mute a player's chat (0 minutes = until unmute)",
         Mute, {Player, Maybe(Number), Maybe(Text)}, HitsEquals},
        {"unmute", Infantry, "!unmute <player>", "Unmute a player", Unmute, {Player}, HitsEquals},
        {"alias", Infantry, "!alias <player>", "Show the names a player used before", Alias, {Player}},
        {"seen", Infantry, "!seen <player>", "Show when a player was last seen", Seen, {Player}},
        {"kick", Infantry, "!kick <player> [reason]", "Kick a player", Kick, {Player, Maybe(Text)}},
        {"slay", Infantry, "!slay <player>", "Kill a player", Slay, {Player}},
        {"kill", Infantry, "!kill <player>", "Kill a player (same as !slay)", Slay, {Player}},
        {"endround", Infantry, "!endround", "Start a new round", EndRound},
        {"checkendround", Infantry, "!checkendround", "Start a new round if a team is empty", CheckEndRound},
        {"tp", SuperAdmin, "!tp <player>", "Teleport to a player", TeleportTo, {Player}},
        {"tphere", SuperAdmin, "!tphere <player>", "Teleport a player to you", TeleportHere, {Player}},
        {"tpall", SuperAdmin, "!tpall", "Teleport all living players to you", TeleportAll},
        {"addtime", Manager, "!addtime <seconds>", "Add time to the map clock (negative = less)", AddTime, {Number}},
        {"addroundtime", Manager, "!addroundtime <seconds>", "Add time to the round clock (negative = less)",
         AddRoundTime, {Number}},
        {"force", Moderator, "!force <player> <hunter|zombie|spec>", "Move a player to a team",
         Force, {Player, {EKind::Team}}},
        {"switch", Admin, "!switch <player>", "Move a player to the other team", Switch, {Player}},
        {"tempban", Moderator, "!tempban <player> <time> <reason>  (time: 30m, 2h, 1d, 1w, perm)",
         "Ban a player for a while (over 1 week needs Admin)", TempBan, {Player, Text, Text}, HitsEquals},
        {"tb", Moderator, "!tb <player> <time> <reason>", "Same as !tempban",
         TempBan, {Player, Text, Text}, HitsEquals},
        {"ipban", Admin, "!ipban <player> [minutes] <reason>", "Ban a player's IP address",
         IpBan, {Player, Maybe(Number), Text}},
        {"say", Admin, "!say <text>", "Announce a message to everyone", Say},
        {"map", SuperAdmin, "!map <name>", "Change the map now", Map, {{EKind::Map}}},
        {"maps", Admin, "!maps", "List the available maps", Maps},
        {"restart", Owner, "!restart", "Restart the current map", Restart},
        {"endmap", Admin, "!endmap", "End the map and start the map vote", EndMap},
        {"bots", Admin, "!bots <number>", "Fill the server with bots up to this many players", Bots, {Number}},
        {"settime", Admin, "!settime <0-24>", "Set the time of day", SetTime, {{EKind::Hour}}},
        {"weather", Admin, "!weather <name|auto>  (!weather lists the names)", "Change the weather",
         Weather, {{EKind::Weather}}},
        {"dayspeed", Admin, "!dayspeed <minutes per day, 0 = stop>", "How fast time passes", DaySpeed, {Number}},
        {"ban", HighAdmin, "!ban <player> <reason> [-ip]", "Ban a player permanently (-ip: also the IP)",
         Ban, {Player, Text}},
        {"unban", SuperAdmin, "!unban <account id>", "Lift a ban (account id from !players)", Unban},

        {"setrights", SuperAdmin,
         "!setrights <player> <0-99|guest|registered|vip|infantry|mod|admin|highadmin|super|manager>",
         "Set a player's rights level", SetRights, {Player, {EKind::Level}}},
        {"xp", SuperAdmin, "!xp <multiplier> [minutes]", "Set the global XP multiplier (1 = normal)",
         Xp, {Number, Maybe(Number)}},
        {"blacklist", SuperAdmin, "!blacklist [id ...]", "Disable weapons/perks everywhere (no ids = clear the list)",
         Blacklist},
        {"weblogin", Infantry, "!weblogin", "Get a one-time login code for the web dashboard (5 minutes)", WebLogin},
        {"audit", SuperAdmin, "!audit [player]", "Show the last admin actions (of or on a player)",
         Audit, {Maybe(Player)}},

        {.Name = "h", .AliasOf = "help"},
        {"rules", Guest, "!rules", "Show the server rules. Obey them!", Rules, {}, Public | Cooldown | Chat},
        {"rule", Guest, "!rule <number>", "Show one server rule", Rule, {Number}, Public | Chat},
        {"info", Guest, "!info [number]", "Show server information", Info, {}, Public | Cooldown | Chat},
        {"admins", Guest, "!admins", "Show the admins that are online", Admins, {}, Public | Chat},
        {"inf", Guest, "!inf", "Show the Infantry members that are online", InfantryMembers, {}, Public | Chat},
        {"b3", Guest, "!b3", "This isn't actually B3, it's just for nostalgic value", Chatbot, {}, Public | Chat},
        {"origin", Owner, "!origin [player]", "Show a player's position (owner only, for map work)",
         Origin, {Maybe(Player)}, Chat},
        {"stats", Registered, "!stats [player]", "Show your stats or someone else's",
         Stats, {Maybe(Player)}, Public | Cooldown | Chat},
        {.Name = "xlrstats", .AliasOf = "stats"},
        {"me", Registered, "!me", "Show your account number", Me, {}, Chat},
        {"getuid", Registered, "!getuid [player]", "Show a player's account number",
         GetUid, {Maybe(Player)}, Chat},
        {"ks", Registered, "!ks [player]", "Show the current killstreak", Killstreak, {Maybe(Player)}, Public | Chat},
        {"pks", Registered, "!pks [player]", "Show the previous killstreak",
         PreviousKillstreak, {Maybe(Player)}, Public | Chat},
        {"prestige", Registered, "!prestige [player]", "Show a prestige level",
         Prestige, {Maybe(Player)}, Public | Chat},
        {"playtime", Registered, "!playtime [player]", "Show how long someone has played",
         Playtime, {Maybe(Player)}, Public | Cooldown | Chat},
        {"list", Infantry, "!list", "List all players with their number (#)", List, {}, Cooldown | Chat},
        {"find", Infantry, "!find <name>[,name...]", "Find players and their number (#)", Find, {}, Cooldown | Chat},
        {"maprotation", Infantry, "!maprotation", "Show the map rotation",
         MapRotation, {}, Public | Cooldown | Chat},
        {"perk", Infantry, "!perk [player]", "Show a player's active perk", Perk, {Maybe(Player)}, Public | Chat},
        {"cc", Infantry, "!cc <message>", "Send a message to Infantry and up only", InfantryChat, {Text}, Chat},
        {"explode", Moderator, "!explode <player>", "Blow a player to bits", Explode, {Player}, Chat},
        {"saysmall", Admin, "!saysmall <message>", "Print a message in the left corner for everyone",
         SaySmall, {}, Chat},
        {"saybold", Admin, "!saybold <message>", "Print a large message in the center for everyone",
         SayBold, {}, Chat},
        {"scream", Admin, "!scream <message>", "Shout a message in the chat in every colour",
         Scream, {}, Cooldown | Chat},
        {.Name = "shout", .AliasOf = "scream"},
        {"pushup", HighAdmin, "!pushup <player>", "Throw a player high into the sky", PushUp, {Player}, Chat},
        {"roll", HighAdmin, "!roll", "Draw a random player", Roll, {}, Cooldown | Chat},
        {"leveltest", SuperAdmin, "!leveltest [player]", "Show a player's rights level",
         LevelTest, {Maybe(Player)}, Chat},
        {.Name = "lt", .AliasOf = "leveltest"},
        {"give", SuperAdmin, "!give [player] <weapon>",
         "Give a weapon with full ammo (no player = yourself; groups: #-1, $allies, $axis)",
         Give, {Receivers, Maybe({EKind::Weapon})}, Chat},
        {"kickbots", Manager, "!kickbots", "Remove all bots from the server", KickBots, {}, Chat},
    };
    // clang-format on
}

// Takes the command by value and changes only its texts and names. Level, function, arguments and
// flags stay those of the target, so an alias passes the same checks: !xlrstats needs the same
// rights as !stats and shares its Cooldown flag.
FVornCommandInfo MakeAlias(const std::string& Name, FVornCommandInfo Command)
{
    // Relies on a usage that begins with "!" and the command's name. For h, the 4 characters of
    // "help" after the "!" are replaced, and "!help [command|level]" becomes "!h [command|level]".
    Command.Usage.replace(1, Command.Name.size(), Name);
    Command.Help = "Same as !" + Command.Name;
    Command.AliasOf = Command.Name;
    // Comes after the lines above because they still read the target's name: xlrstats gets the
    // help "Same as !stats" and AliasOf "stats".
    Command.Name = Name;
    return Command;
}

std::vector<FVornCommandInfo> BuildTable()
{
    std::vector<FVornCommandInfo> Table = DeclareCommands();
    // AliasOf must be the exact name of a command declared in full, since the result of find is
    // used without a test. The target may stand before or after the alias, as all rows exist by
    // now. Assigning in place keeps the alias where it was declared.
    for (FVornCommandInfo& Row : Table)
        if (!Row.AliasOf.empty())
            Row = MakeAlias(Row.Name, *std::ranges::find(Table, Row.AliasOf, &FVornCommandInfo::Name));
    return Table;
}
} // namespace

// Kind is used as an index without a check, so it must be one of the declared kinds. None gives an
// empty string.
std::string VornArgKindName(EVornArgKind Kind)
{
    return ArgKinds[static_cast<int32>(Kind)].Name;
}

std::string VornArgKindHelp(EVornArgKind Kind)
{
    return ArgKinds[static_cast<int32>(Kind)].Help;
}

std::span<const FVornCommandInfo> VornAllCommands()
{
    // Built on first use, so it does not depend on the order in which the statics of different
    // files are set up. The span returned below stays valid because the vector is never touched
    // again.
    static const std::vector<FVornCommandInfo> Table = BuildTable();
    return Table;
}

// Finds aliases as well as commands; a caller who needs the command itself has to follow AliasOf,
// as Execute does. Null means that no row has the name, so a typed word must be tested, while a
// name taken from AliasOf is known to be in the table.
const FVornCommandInfo* VornFindCommandInfo(std::string_view Name)
{
    for (const FVornCommandInfo& Command : VornAllCommands())
        if (Str::Equals(Command.Name, Name))
            return &Command;
    return nullptr;
}

// Aliases are included, with the level of their target.
std::vector<std::string> VornCommandNames(int32 Rights)
{
    std::vector<std::string> Names;
    // Levels are thresholds, so higher rights take in all the rows of lower ones. This is the
    // counterpart of the test in Execute, which refuses when the rights are below the level; if
    // the two differed, the list would offer commands that are then refused, or hide ones that
    // work.
    for (const FVornCommandInfo& Command : VornAllCommands())
        if (Command.Level <= Rights)
            Names.push_back(Command.Name);
    return Names;
}

// Explains the kinds of a command's arguments, each once and in the order of their first use. For
// !force this gives "Arguments: player = part of a name or #number from !players; team = hunter,
// zombie or spec". A command without arguments, or with free text only like !cc, gives an empty
// string, so that no bare heading is shown.
std::string VornArgumentHelp(const FVornCommandInfo& Command)
{
    std::vector<std::string> Pieces;
    for (const FVornArgDecl& Arg : Command.Args)
    {
        // Both kinds of an argument are explained: the first one of !give yields a player and a
        // weapon piece.
        for (const EVornArgKind Kind : {Arg.Kind, Arg.AltKind})
        {
            const std::string Piece = Printf("%s = %s", VornArgKindName(Kind), VornArgKindHelp(Kind));
            // None marks the lack of a second kind, and free text needs no explanation. The
            // comparison is between finished pieces, so !xp with its two numbers says "number = a
            // number" once, and the second weapon of !give adds nothing.
            if (Kind != EVornArgKind::None && Kind != EVornArgKind::Text && !Contains(Pieces, Piece))
                Pieces.push_back(Piece);
        }
    }
    return Pieces.empty() ? std::string() : "Arguments: " + Str::Join(Pieces, "; ");
}
