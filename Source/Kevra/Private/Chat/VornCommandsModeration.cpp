/*
 * Admin measures are turned into JSON orders for the backend and into effects on the running game.
 * A handler first resolves its target and returns if there is none; bans and mutes then pass
 * through StoreThenApply, which decides whether the effect waits for the backend's answer.
 * Questions about a player share AskAboutTarget and differ in the function that shows the reply.
 * Callbacks run after the handler may have returned, so they capture copies and reach the game
 * through the Answer.
 */
#include "Chat/VornCommands.h"

#include "Backend/VornRank.h"
#include "Chat/VornCommandContext.h"
#include "Engine/Core/Json.h"
#include "Engine/Core/Text.h"
#include "Engine/World/World.h"
#include "Game/VornGameState.h"
#include "Text/VornColorCodes.h"

namespace
{
// 10080 minutes. TempBan lets a ban of exactly this length pass and asks for Admin rights above
// it.
constexpr int32 MaxModeratorBanMinutes = 7 * 24 * 60;
constexpr int32 DefaultMuteMinutes = 10;
// A year in seconds stands for no end, so an endless mute is stored as an end time like the
// others.
constexpr double EndlessMuteSeconds = 365 * 24 * 3600;
// The leading space makes the suffix a word of its own: a reason ending in "zip" or "x-ip" does
// not match.
constexpr std::string_view IpSuffix = " -ip";

std::string OrNoReason(const std::string& Reason)
{
    return Reason.empty() ? "No reason" : Reason;
}

// The fields shared by the orders: id is the account acted on, admin the account of the caller.
// Callers chain further fields with Set.
FJson MakeOrder(const FVornCommandContext& Command, int32 AccountId)
{
    return FJson::Object({{"id", AccountId}, {"admin", Command.Self.AccountId}});
}

// A missing or non-text field reads as an empty string, so an incomplete reply still gives a line
// to show.
std::string ReadText(const FJson& Value)
{
    return Value.AsString().value_or("");
}

int32 ReadCount(const FJson& Value)
{
    return Value.AsInt().value_or(0);
}

// A measure against an account takes effect once the backend has stored it; any other at once, for this map only.
void StoreThenApply(const FVornCommandContext& Command, const FVornCommandTarget& Target, std::string_view Route,
                    const FJson& Order, const std::function<void(AVornGameMode&)>& Apply)
{
    // Account 0 means there is nothing to store a measure against. Apply is copied into the
    // callback and takes its game from the Answer, since Command belongs to the call being
    // handled.
    if (Command.HasBackend() && Target.AccountId != 0)
        Command.AskBackend(Route, Order,
                           [Apply](const FVornCommandAnswer& Answer, const FJson&) { Apply(*Answer.Game); });
    else
        Apply(Command.Game);
}

// With 0 minutes it is for ever. A length, when there is one, was the second argument.
void BanPlayer(const FVornCommandContext& Command, const FVornCommandTarget& Target, int32 Minutes, bool bIpBan)
{
    // The added space lets a reason made of nothing but "-ip" match the suffix too. For "bob
    // cheating -ip" the text is " cheating -ip"; it is cut to " cheating", trimmed to "cheating",
    // and the ban becomes an IP ban.
    std::string Reason = " " + Command.Rest(Minutes > 0 ? 2 : 1);
    if (Str::EndsWith(Reason, IpSuffix))
    {
        Reason.resize(Reason.size() - IpSuffix.size());
        bIpBan = true;
    }
    // This must follow the suffix test, since the suffix can turn a plain ban into an IP ban, and
    // must precede the order, so that a refusal stores nothing and kicks nobody.
    if (bIpBan && Command.Rights < EVornRights::Admin)
        return Command.Reply("You need Admin rights for an IP ban");

    // Trimming comes first, so a reason of spaces alone also becomes "No reason".
    Reason = OrNoReason(Str::Trim(Reason));
    const std::string KickText = Minutes > 0 ? Printf("Banned from this server for %d minutes: %s", Minutes, Reason)
                                             : Printf("Banned from this server: %s", Reason);
    StoreThenApply(
        Command, Target, "/api/ban",
        MakeOrder(Command, Target.AccountId).Set("minutes", Minutes).Set("reason", Reason).Set("ipban", bIpBan),
        [Id = Target.Id, KickText](AVornGameMode& Game) { Game.KickPlayer(Id, KickText); });
}

// With 0 minutes it lasts until !unmute.
void ApplyMute(AVornGameMode& Game, const FVornCommandTarget& Target, int32 Minutes)
{
    // The map holds the world time at which the mute ends: 10 minutes given at second 100 end at
    // 700. A second mute replaces the first, even with a shorter one.
    Game.Mutes[Target.Id] = Game.GetWorld()->GetTimeSeconds() + (Minutes > 0 ? Minutes * 60.0 : EndlessMuteSeconds);
    Game.GetGameState().MulticastEvent(
        Minutes > 0 ? Printf("%s was muted for %d minutes", VornUI::EndColorsAfter(Target.Name), Minutes)
                    : Printf("%s was muted", VornUI::EndColorsAfter(Target.Name)));
}

using FShowReply = void (*)(const FVornCommandAnswer& Answer, const std::string& Name, const FJson& Reply);

// The checks run from left to right, and Target is dereferenced only once it is known to exist.
// Body may already hold other fields; the id is added here. Show is a plain function pointer, so
// nothing it needs can expire before the reply comes.
void AskAboutTarget(const FVornCommandContext& Command, std::string_view Route, FJson Body, FShowReply Show)
{
    const auto Target = Command.ResolveProtectedTarget();
    if (Target && Command.RequireBackend() && Command.RequireAccount(*Target))
        Command.AskBackend(Route, Body.Set("id", Target->AccountId),
                           [Show, Name = Target->Name](const FVornCommandAnswer& Answer, const FJson& Reply) {
                               Show(Answer, Name, Reply);
                           });
}

// Sends a heading with the count and the limit, then one line for each warning in the reply's
// order.
void ShowWarnings(const FVornCommandAnswer& Answer, const std::string& Name, const FJson& Reply)
{
    const std::vector<FJson>& Warnings = Reply["warns"].GetElements();
    Answer.Reply(Printf("%s has %d/%d warnings (last %d hours)", VornUI::EndColorsAfter(Name), Num(Warnings),
                        ReadCount(Reply["limit"]), ReadCount(Reply["windowHours"])));
    for (const FJson& Warning : Warnings)
        Answer.Reply(Printf("  %s  %s", ReadText(Warning["created_at"]), ReadText(Warning["reason"])));
}

void ShowWarningsLeft(const FVornCommandAnswer& Answer, const std::string& Name, const FJson& Reply)
{
    Answer.Reply(Printf("Warning removed from %s, %d left", VornUI::EndColorsAfter(Name), ReadCount(Reply["count"])));
}

void ShowAliases(const FVornCommandAnswer& Answer, const std::string& Name, const FJson& Reply)
{
    std::vector<std::string> Aliases;
    // An entry may be a plain string or an object with a name; both are read, and empty names are
    // left out.
    for (const FJson& Entry : Reply["aliases"].GetElements())
        if (const std::string Alias = ReadText(Entry.IsObject() ? Entry["name"] : Entry); !Alias.empty())
            Aliases.push_back(VornUI::EndColorsAfter(Alias));
    Answer.Reply(Printf("%s also played as: %s", VornUI::EndColorsAfter(Name),
                        Aliases.empty() ? "-" : Str::Join(Aliases, ", ")));
}

void ShowLastSeen(const FVornCommandAnswer& Answer, const std::string& Name, const FJson& Reply)
{
    Answer.Reply(Printf("%s: last seen %s UTC, account since %s", VornUI::EndColorsAfter(Name),
                        ReadText(Reply["last_seen"]), ReadText(Reply["created_at"])));
}
} // namespace

void VornCommands::Kick(FVornCommandContext& Command)
{
    if (const auto Target = Command.ResolveProtectedTarget())
        Command.Game.KickPlayer(Target->Id, Num(Command.Args) > 1 ? Command.Rest(1) : "Kicked by an admin");
}

void VornCommands::TempBan(FVornCommandContext& Command)
{
    const auto Target = Command.ResolveProtectedTarget();
    if (!Target)
        return;
    // 0 stands for no usable length. It has to be refused here, because BanPlayer would take it as
    // a ban for ever.
    const int32 Minutes = VornParseBanMinutes(Command.Arg(1));
    if (Minutes == 0)
        Command.ReplyUsage();
    else if (Minutes > MaxModeratorBanMinutes && Command.Rights < EVornRights::Admin)
        Command.Reply("Bans longer than 1 week need Admin rights");
    else
        BanPlayer(Command, *Target, Minutes, false);
}

void VornCommands::Ban(FVornCommandContext& Command)
{
    // No length is read, so a number after the player is part of the reason: "bob 30" bans for
    // ever with the reason "30".
    if (const auto Target = Command.ResolveProtectedTarget())
        BanPlayer(Command, *Target, 0, false);
}

void VornCommands::IpBan(FVornCommandContext& Command)
{
    // Without a length this gives 0, a ban for ever. The one-week limit is not needed here, as
    // BanPlayer asks for Admin rights for every IP ban.
    if (const auto Target = Command.ResolveProtectedTarget())
        BanPlayer(Command, *Target, VornParseBanMinutes(Command.Arg(1)), true);
}

void VornCommands::Unban(FVornCommandContext& Command)
{
    // Takes an account number instead of resolving a player, so the banned person need not be in
    // the game.
    const std::string Account = Command.Arg(0);
    if (!Str::IsNumeric(Account))
        return Command.ReplyUsage();
    Command.AskBackend("/api/unban", MakeOrder(Command, Str::ToInt(Account)),
                       [Account](const FVornCommandAnswer& Answer, const FJson& Reply) {
                           Answer.Reply(Printf(Reply["lifted"].AsBool().value_or(false) ? "Ban lifted for account %s"
                                                                                        : "Account %s was not banned",
                                               Account));
                       });
}

void VornCommands::Mute(FVornCommandContext& Command)
{
    const auto Target = Command.ResolveProtectedTarget();
    if (!Target)
        return;
    const int32 Typed = VornParseBanMinutes(Command.Arg(1));
    // A typed "0" must be told apart from no length, as both give 0 minutes. "bob 0 spam" mutes
    // without end for "spam"; "bob spam", where no length is found, mutes for 10 minutes and keeps
    // "spam" as the reason.
    const bool bHasLength = Typed > 0 || Command.Arg(1) == "0";
    const int32 Minutes = bHasLength ? Typed : DefaultMuteMinutes;
    StoreThenApply(
        Command, *Target, "/api/mute",
        MakeOrder(Command, Target->AccountId).Set("minutes", Minutes).Set("reason", Command.Rest(bHasLength ? 2 : 1)),
        [Muted = *Target, Minutes](AVornGameMode& Game) { ApplyMute(Game, Muted, Minutes); });
}

void VornCommands::Unmute(FVornCommandContext& Command)
{
    const auto Target = Command.ResolveProtectedTarget();
    if (!Target)
        return;
    // The mute is lifted here at once, and the backend is told afterwards without waiting for its
    // answer. The reply is the same whether or not there was a mute.
    Command.Game.Mutes.erase(Target->Id);
    Command.Reply(VornUI::EndColorsAfter(Target->Name) + " unmuted");
    if (Command.HasBackend() && Target->AccountId != 0)
        Command.AskBackend("/api/unmute", MakeOrder(Command, Target->AccountId));
}

void VornCommands::Warn(FVornCommandContext& Command)
{
    const auto Target = Command.ResolveProtectedTarget();
    if (!Target)
        return;
    const std::string Reason = OrNoReason(Command.Rest(1));
    // Without a backend nothing counts the warnings, so the warning is just announced and can lead
    // to no ban.
    if (!Command.HasBackend())
        return Command.SendEvent(Printf("%s was warned: %s", VornUI::EndColorsAfter(Target->Name), Reason));
    if (!Command.RequireAccount(*Target))
        return;

    const auto Announce = [Warned = *Target, Reason](const FVornCommandAnswer& Answer, const FJson& Reply) {
        Answer.Game->GetGameState().MulticastEvent(Printf(
            "%s was warned (%d/%d): %s", Warned.Name, ReadCount(Reply["count"]), ReadCount(Reply["limit"]), Reason));
        // The backend decides when the limit is reached; here its ban is carried out by removing
        // the player from the game.
        if (Reply["banned"].AsBool().value_or(false))
            Answer.Game->KickPlayer(Warned.Id, "Banned for 6 hours: too many warnings");
    };
    Command.AskBackend("/api/warn", MakeOrder(Command, Target->AccountId).Set("reason", Reason), Announce);
}

void VornCommands::Warnings(FVornCommandContext& Command)
{
    AskAboutTarget(Command, "/api/warns", {}, ShowWarnings);
}

void VornCommands::RemoveWarning(FVornCommandContext& Command)
{
    AskAboutTarget(Command, "/api/warnremove", FJson::Object({{"admin", Command.Self.AccountId}}), ShowWarningsLeft);
}

void VornCommands::Alias(FVornCommandContext& Command)
{
    AskAboutTarget(Command, "/api/playerinfo", {}, ShowAliases);
}

void VornCommands::Seen(FVornCommandContext& Command)
{
    AskAboutTarget(Command, "/api/playerinfo", {}, ShowLastSeen);
}

void VornCommands::ClaimOwner(FVornCommandContext& Command)
{
    if (Command.Self.AccountId == 0 || Command.Args.empty())
        return Command.Reply("Usage: !claimowner <code> (needs the backend and an account)");

    // Runs with the backend's answer to the code. The account entry is looked up again by player
    // id, because it may have gone while the request was on its way. The sync follows the new
    // rights, so it sees them.
    const auto Promote = [PlayerId = Command.Self.Id](const FVornCommandAnswer& Answer, const FJson&) {
        if (FVornAccountEntry* Account = FindValue(Answer.Game->Accounts, PlayerId))
            Account->Rights = EVornRights::Owner;
        Answer.Game->SyncPlayerStates();
        Answer.Reply("You are now the owner");
    };
    Command.AskBackend("/api/claimowner", FJson::Object({{"id", Command.Self.AccountId}, {"code", Command.Arg(0)}}),
                       Promote);
}
