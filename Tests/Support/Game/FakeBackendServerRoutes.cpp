/*
 * Answers the game server's routes, once Answer has checked the server key. AnswerServer first
 * serves the routes that concern no single account, or several; the rest find their account by the
 * body's "id" and go through AnswerAboutAccount, which changes it and replies with Describe. The
 * free functions work on the model's public state directly and rely on the caller's lock.
 */
#include "Support/Game/FakeBackendModel.h"

#include <utility>

namespace
{
using FModel = FFakeBackendModel;

constexpr int32 WarningLimit = 3;
// Fixed times, one past and one far ahead, keep the replies independent of the clock.
constexpr const char* LongAgo = "2020-01-02 03:04:05";
constexpr const char* FarAhead = "2100-01-02 03:04:05";

int32 IntOf(const FJson& Json)
{
    return Json.AsInt().value_or(0);
}

FServedReply Redeem(FModel& Model, const FJson& Body)
{
    // Extracting takes the ticket out of the map, so a second try with it gets the 404. The
    // account is then used unchecked, which relies on tickets being issued for existing accounts.
    const auto Ticket = Model.Tickets.extract(Body["ticket"].AsString().value_or(""));
    if (!Ticket)
        return FModel::Refuse(404, "unknown ticket");

    const FFakeAccount& Account = *Model.FindAccount(Ticket.mapped());
    // Here "warns" is a number; in Describe it is the list itself and "count" is the number.
    return FModel::Accept(FJson(Account.Loadouts)
                              .Set("account", Account.ToJson())
                              .Set("ban", Account.Ban)
                              .Set("mute", Account.Mute)
                              .Set("warns", Account.Warnings.size())
                              .Set("xpMultiplier", Model.XpMultiplier));
}

FServedReply CountProgress(FModel& Model, const FJson& Body)
{
    // The insertion fails for a batch that was seen before. Batches without a readable id share
    // the empty text, so just the first of them counts.
    const bool bNewBatch = Model.CountedBatches.insert(Body["batch"].AsString().value_or("")).second;
    FJson Accounts = FJson::Array();
    for (const FJson& Update : Body["updates"].GetElements())
    {
        FFakeAccount* Account = Model.FindAccount(IntOf(Update["id"]));
        if (!Account)
            continue;
        if (bNewBatch)
        {
            // The numbers are added as they come. The multiplier is reported in the reply but not
            // applied here.
            Account->Xp += IntOf(Update["xp"]);
            Account->Kills += IntOf(Update["kills"]);
            Account->Deaths += IntOf(Update["deaths"]);
            Account->Playtime += IntOf(Update["playtime"]);
        }
        // Totals go back for a repeated batch as well. If batch "a" brings 50 xp to a new account
        // and is sent twice, both replies say 50.
        Accounts.Add(Account->ToJson());
    }
    return FModel::Accept(FJson::Object({{"accounts", Accounts}, {"xpMultiplier", Model.XpMultiplier}}));
}

FServedReply AnswerHeartbeat(FModel& Model)
{
    // The exchange empties the command list while the reply is built, so a command is gone even if
    // LoseReplies keeps the caller from hearing it.
    return FModel::Accept(FJson::Object({{"ranked", Model.bRanked},
                                         {"xpMultiplier", Model.XpMultiplier},
                                         {"blacklist", FJson::Array(Model.Blacklist)},
                                         {"commands", FJson::Array(std::exchange(Model.Commands, {}))}}));
}

void Prestige(FFakeAccount& Account, const FJson& Body)
{
    ++Account.Prestige;
    Account.Xp = 0;
    if (Body.Has("keep"))
        Account.Loadouts.Set("keptWeapons", FJson(Account.Loadouts["keptWeapons"]).Add(Body["keep"]));
}

// Every route about one account gets the same full reply, of which each reads its own members.
FJson Describe(const FFakeAccount& Account)
{
    // "banned" is worked out from the warnings alone: false at 2, true at 3. It does not set the
    // account's Ban, so a later redeem does not carry one because of it.
    return FJson(Account.Loadouts)
        .Set("account", Account.ToJson())
        .Set("warns", FJson::Array(Account.Warnings))
        .Set("count", Account.Warnings.size())
        .Set("limit", WarningLimit)
        .Set("windowHours", 24)
        .Set("banned", Num(Account.Warnings) >= WarningLimit)
        .Set("aliases", FJson::Array({Account.Name}))
        .Set("last_seen", LongAgo)
        .Set("created_at", LongAgo);
}

FServedReply AnswerAboutAccount(const std::string& Route, const FJson& Body, FFakeAccount& Account)
{
    // Noted before the branches change the ban, so that "lifted" is true only when this very
    // request ended one. Unbanning an account without a ban gives false.
    const bool bWasBanned = Account.Ban.IsObject();
    const FJson Penalty =
        FJson::Object({{"reason", Body["reason"]}, {"created_at", LongAgo}, {"expires_at", FarAhead}});

    // Each branch changes the account, and the last test lets the routes that only read fall
    // through to the same reply. Removing a warning drops the newest, and with none left the count
    // stays at 0.
    if (Route == "/api/prestige")
        Prestige(Account, Body);
    else if (Route == "/api/ban" || Route == "/api/unban")
        Account.Ban = Route == "/api/ban" ? Penalty : FJson();
    else if (Route == "/api/mute" || Route == "/api/unmute")
        Account.Mute = Route == "/api/mute" ? Penalty : FJson();
    else if (Route == "/api/warn")
        Account.Warnings.push_back(Penalty);
    else if (Route == "/api/warnremove")
        Account.Warnings.resize(std::max(0, Num(Account.Warnings) - 1));
    else if (Route == "/api/claimowner")
        Account.Rights = 100;
    else if (Route != "/api/leave" && Route != "/api/loadouts" && Route != "/api/warns" && Route != "/api/playerinfo")
        return FModel::Refuse(404, "unknown route");

    return FModel::Accept(Describe(Account).Set("lifted", bWasBanned && Account.Ban.IsNull()));
}
} // namespace

FServedReply FFakeBackendModel::AnswerServer(const std::string& Route, const FJson& Body)
{
    if (Route == "/api/redeem")
        return Redeem(*this, Body);
    if (Route == "/api/progress")
        return CountProgress(*this, Body);
    if (Route == "/api/server/heartbeat")
        return AnswerHeartbeat(*this);
    if (Route == "/api/server/settings")
        return Accept(ServerSettings);
    if (Route == "/api/settings")
        return Accept(FJson::Object({{"xpMultiplier", XpMultiplier}}));
    if (Route == "/api/server/banlist")
        return Accept(FJson::Object({{"ips", FJson::Array(BannedIps)}}));
    if (Route == "/api/server/command" || Route == "/api/cmdlog")
        return Accept();

    // The account is looked up before the route is known, so an unknown path without a valid id is
    // refused as "unknown account".
    FFakeAccount* Account = FindAccount(IntOf(Body["id"]));
    return Account ? AnswerAboutAccount(Route, Body, *Account) : Refuse(404, "unknown account");
}
