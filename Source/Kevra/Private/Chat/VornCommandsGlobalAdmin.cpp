/*
 * Handles the global administration commands in two halves. On the server, the VornCommands
 * actions check the caller's words and pass a route and a JSON body to his ClientGlobalAdmin. On
 * the client, ClientGlobalAdmin_Implementation holds that request against the line kept in
 * TypedAdminLine, builds the body anew and sends it with FVornBackend::ClientAdmin. Both halves
 * read levels with ReadLevel and build bodies with the same Make functions, so a change to either
 * affects both sides. The reply returns through a callback and is worded according to its route.
 */
#include "Chat/VornCommands.h"

#include "Backend/VornBackend.h"
#include "Chat/VornCommandContext.h"
#include "Engine/Core/Clock.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Text.h"
#include "Game/VornPlayerController.h"
#include "Text/VornColorCodes.h"

#include <utility>

// These commands act on every server, so no single server is trusted with them. It checks the line and hands the
// request back to the caller's client, which sends it with the player's own token, and only if he has just typed it.
namespace
{
constexpr double TypedLineSeconds = 10;
constexpr int32 AuditEntryCount = 5;
constexpr int32 DefaultCodeSeconds = 300;
constexpr int32 MaxLoggedRouteLength = 32;

// ---- The requests, as both sides read them from the typed words

// Nothing for a word that is no level. "owner" reads as 100, which nobody can give.
std::optional<int32> ReadLevel(const std::string& Word)
{
    // Without a level, as in "!setrights bob", the player is to become Registered. Numbers are
    // clamped to the range from Guest to Manager, while words are looked up and may yield nothing.
    if (Word.empty())
        return EVornRights::Registered;
    return Str::IsNumeric(Word) ? FMath::Clamp<int32>(Str::ToInt(Word), EVornRights::Guest, EVornRights::Manager)
                                : VornParseRights(Word);
}

FJson MakeRightsBody(int32 AccountId, int32 Level)
{
    return FJson::Object({{"id", AccountId}, {"rights", Level}});
}

// Takes the command line alone, so that the server can pass its command context and the client the
// line it kept.
FJson MakeXpBody(const FVornCommandLine& Words)
{
    return FJson::Object({{"value", Str::ToDouble(Words.Arg(0))}, {"minutes", Str::ToInt(Words.Arg(1))}});
}

FJson MakeBlacklistBody(const FVornCommandLine& Words)
{
    FJson Items = FJson::Array();
    for (const std::string& Id : Words.Args)
        Items.Add(Str::ToLower(Id));
    return FJson::Object({{"items", Items}});
}

// Of everybody, for account 0.
FJson MakeAuditBody(int32 AccountId)
{
    FJson Body = FJson::Object({{"limit", AuditEntryCount}});
    // Account 0 leaves "id" out of the body altogether.
    return AccountId != 0 ? Body.Set("id", AccountId) : Body;
}

// ---- The client

// Null unless the server asks for what the player typed. Only the account id is taken from the server.
FJson RebuildRequest(const std::string& Route, const FVornCommandLine& Typed, const FJson& Relayed)
{
    // Only "setrights" has a route of another name; the other commands must match their route word
    // for word. The null returned here and below is what the caller takes as a refusal.
    if (!Relayed.IsObject() || Route != (Typed.Command == "setrights" ? "rights" : Typed.Command))
        return {};

    // A missing id becomes 0, which the rights route and an audit of one player both turn down.
    const int32 AccountId = Relayed["id"].AsInt().value_or(0);
    if (Route == "rights")
    {
        const std::optional<int32> Level = ReadLevel(Typed.Arg(1));
        // Level is tested first because the next part dereferences it. The level in the relayed
        // body must then equal the one read from the typed words, or no body is built.
        const bool bAgrees = Level && *Level < EVornRights::Owner && Relayed["rights"].AsInt() == Level;
        return bAgrees && AccountId > 0 ? MakeRightsBody(AccountId, *Level) : FJson();
    }
    // Without arguments the command merely asks for the current multiplier, which the server
    // answers itself, so no request belongs to it.
    if (Route == "xp" && !Typed.Args.empty())
        return MakeXpBody(Typed);
    if (Route == "blacklist")
        return MakeBlacklistBody(Typed);
    // When no player was typed, 0 is used whatever id was relayed. When one was typed, an account
    // id has to come with the request.
    if (Route == "audit" && (Typed.Args.empty() || AccountId > 0))
        return MakeAuditBody(Typed.Args.empty() ? 0 : AccountId);
    return Route == "weblogin" ? FJson::Object() : FJson();
}

std::string DescribeRights(const FJson& Reply)
{
    const FVornAccountInfo Account = FVornAccountInfo::Parse(Reply["account"]);
    return Printf("%s now has rights %d (applies when they rejoin)", VornUI::EndColorsAfter(Account.Name),
                  Account.Rights);
}

std::string DescribeXp(const FJson& Reply)
{
    // An absent end time becomes an empty string, which leaves out the "until" part. An absent
    // multiplier reads as 1.
    const std::string Until = Reply["xpMultiplierUntil"].AsString().value_or("");
    return Printf("XP multiplier is now %gx%s (servers pick it up within 30 s)",
                  Reply["xpMultiplier"].AsDouble().value_or(1), Until.empty() ? "" : Printf(" until %s UTC", Until));
}

std::string DescribeBlacklist(const FJson& Reply)
{
    std::vector<std::string> Ids;
    for (const FJson& Id : Reply["blacklist"].GetElements())
        Ids.push_back(Id.AsString().value_or(""));
    return Ids.empty() ? "Blacklist is empty" : "Disabled everywhere: " + Str::Join(Ids, ", ");
}

void ShowAudit(AVornPlayerController& Player, const std::vector<FJson>& Entries)
{
    if (Entries.empty())
        VornReplyTo(Player, "No actions found");
    // An entry without "ok" counts as carried out, so only an explicit false adds "REFUSED" and
    // the error.
    for (const FJson& Entry : Entries)
        VornReplyTo(
            Player,
            Printf("%s  %s  by %d on %d%s", Entry["created_at"].AsString().value_or(""),
                   Entry["action"].AsString().value_or(""), Entry["actor_id"].AsInt().value_or(0),
                   Entry["target_id"].AsInt().value_or(0),
                   Entry["ok"].AsBool().value_or(true) ? "" : "  REFUSED: " + Entry["error"].AsString().value_or("")));
}

// Not through ClientChat, which would log the code.
void ShowLoginCode(AVornPlayerController& Player, const FJson& Reply)
{
    // Whole minutes, at least one: the default of 300 gives 5, 90 gives 1, and 20 would give 0 but
    // is raised to 1.
    const int32 Minutes = FMath::Max(Reply["expiresIn"].AsInt().value_or(DefaultCodeSeconds) / 60, 1);
    VornAddChatLine(Player.ChatLines,
                    Printf("* Web dashboard code: %s (valid %d minutes, one use). Do not share it.",
                           Reply["code"].AsString().value_or(""), Minutes),
                    EVornChatKind::Server);
}

void VornShowGlobalAdminReply(AVornPlayerController& Player, const std::string& Route, int32 Status, const FJson& Reply)
{
    // The status comes before the route, so a failed request of any kind ends in the error text.
    // The last branch is for "weblogin", the one remaining route that RebuildRequest lets through.
    if (Status != 200)
        VornReplyTo(Player, FVornBackend::ErrorText(Status, Reply));
    else if (Route == "rights")
        VornReplyTo(Player, DescribeRights(Reply));
    else if (Route == "xp")
        VornReplyTo(Player, DescribeXp(Reply));
    else if (Route == "blacklist")
        VornReplyTo(Player, DescribeBlacklist(Reply));
    else if (Route == "audit")
        ShowAudit(Player, Reply["entries"].GetElements());
    else
        ShowLoginCode(Player, Reply);
}
} // namespace

void AVornPlayerController::ClientGlobalAdmin_Implementation(const std::string& Route, const std::string& JsonBody)
{
    // One typed line allows one request.
    const std::optional<FVornCommandLine> Typed = VornSplitCommandLine(std::exchange(TypedAdminLine, {}));
    // The time is taken out in a statement of its own. Inside the condition below, a missing line
    // would skip the exchange and leave the old time standing.
    const bool bRecent = FPlatformTime::Seconds() - std::exchange(TypedAdminTime, -1) <= TypedLineSeconds;
    const FJson Body = Typed && bRecent ? RebuildRequest(Route, *Typed, FJson::Parse(JsonBody)) : FJson();
    if (Body.IsNull())
        return ShowIgnoredAdminRequest(Route);

    // The reply can arrive after this call has returned and the player object has gone. The lambda
    // therefore holds a weak pointer, tested before use, and its own copy of Route instead of the
    // reference.
    FVornBackend::ClientAdmin(Route, Body.ToString(),
                              [Self = TWeakObjectPtr(this), Route](int32 Status, const FJson& Reply) {
                                  if (Self)
                                      VornShowGlobalAdminReply(*Self, Route, Status, Reply);
                              });
}

void AVornPlayerController::ShowIgnoredAdminRequest(const std::string& Route)
{
    // The route is text received from the server, so its length in the log is capped.
    Log::Warning("[admin] adminverzoek '%s' van de server genegeerd (niet zelf getypt)",
                 Str::Left(Route, MaxLoggedRouteLength));
    VornReplyTo(*this, "Ignored an admin request you did not type");
}

void VornCommands::SetRights(FVornCommandContext& Command)
{
    const auto Target = Command.ResolveProtectedTarget();
    if (!Target)
        return;
    const int32 Level = FMath::Min<int32>(ReadLevel(Command.Arg(1)).value_or(EVornRights::Guest), EVornRights::Manager);
    // Equal rights are refused as well, so a caller at Manager cannot make another Manager. The
    // account is asked for only after this, since the request names the player by account id.
    if (Level >= Command.Rights)
        Command.Reply("You can only give rights lower than your own");
    else if (Command.RequireAccount(*Target))
        Command.Caller.ClientGlobalAdmin("rights", MakeRightsBody(Target->AccountId, Level).ToString());
}

void VornCommands::Xp(FVornCommandContext& Command)
{
    // Asking without arguments is answered from this server's own value and sends nothing to the
    // client.
    if (Command.Args.empty())
        Command.Reply(Printf("XP multiplier is %gx. Usage: %s", Command.Game.XpMultiplier, Command.Info.Usage));
    else
        Command.Caller.ClientGlobalAdmin("xp", MakeXpBody(Command).ToString());
}

void VornCommands::Blacklist(FVornCommandContext& Command)
{
    // Without ids the body holds an empty list, and the request is sent all the same.
    Command.Caller.ClientGlobalAdmin("blacklist", MakeBlacklistBody(Command).ToString());
}

void VornCommands::WebLogin(FVornCommandContext& Command)
{
    Command.Caller.ClientGlobalAdmin("weblogin", FJson::Object().ToString());
}

void VornCommands::Audit(FVornCommandContext& Command)
{
    if (Command.Args.empty())
        return Command.Caller.ClientGlobalAdmin("audit", MakeAuditBody(0).ToString());
    // The target must be tested before RequireAccount, which dereferences it. If either fails, no
    // request goes out.
    if (const auto Target = Command.ResolveProtectedTarget(); Target && Command.RequireAccount(*Target))
        Command.Caller.ClientGlobalAdmin("audit", MakeAuditBody(Target->AccountId).ToString());
}
