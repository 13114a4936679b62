/*
 * Makes a game server's requests to the backend and turns the JSON replies into structs. The
 * caller supplies the FVornBackendConfig that sends each request, and nothing is kept here between
 * calls. The parsers give a missing member a default instead of failing, so a result means
 * something only together with the status or flag passed beside it. FVornAccountInfo::Parse is
 * shared by the redeem, progress and prestige replies.
 */
#include "Backend/VornBackend.h"

#include <cmath>

namespace
{
FVornRedeemResult ParseRedeemReply(const FJson& Reply)
{
    FVornRedeemResult Result{.Account = FVornAccountInfo::Parse(Reply["account"])};

    const FJson& Ban = Reply["ban"];
    // The presence of a "ban" object is what bans, even if it has no members; the reason and
    // expiry are extras that may be empty. These fields are set after Parse, which does not fill
    // them.
    Result.Account.bBanned = Ban.IsObject();
    Result.Account.BanReason = Ban["reason"].AsString().value_or("");
    Result.Account.BanExpiresAt = Ban["expires_at"].AsString().value_or("");
    Result.Account.bBanGlobal = Ban["global"].AsBool().value_or(false);

    Result.bMuted = Reply["mute"].IsObject();
    Result.MuteExpiresAt = Reply["mute"]["expires_at"].AsString().value_or("");
    Result.Warns = Reply["warns"].AsInt().value_or(0);
    // Without a number in the reply, the multiplier keeps the struct's own default.
    Result.XpMultiplier = float(Reply["xpMultiplier"].AsDouble().value_or(Result.XpMultiplier));
    // The flag is true only if the member is there and parses, so a reply without loadouts can be
    // told from one that brings them.
    Result.bHasLoadouts = Reply.Has("loadouts") && ParseLoadouts(Reply, Result.Loadouts);
    return Result;
}

FJson ToJson(const FVornProgressBatch& Batch)
{
    // Starting from an array makes a batch without updates send an empty list instead of no list.
    FJson Updates = FJson::Array();
    for (const FVornProgressUpdate& Update : Batch.Updates)
    {
        Updates.Add(FJson::Object({{"id", Update.Id},
                                   {"xp", Update.Xp},
                                   {"kills", Update.Kills},
                                   {"deaths", Update.Deaths},
                                   {"playtime", Update.Playtime},
                                   {"realPlayers", Update.RealPlayers}}));
    }
    return FJson::Object({{"batch", Batch.Batch}, {"updates", Updates}});
}

FVornProgressResult ParseProgressReply(int32 Status, const FJson& Reply)
{
    // A refusal may ask for new tickets too.
    FVornProgressResult Result{.Reverify = FVornBackend::ParseReverify(Reply)};
    if (Status != 200)
        return Result;

    // Accounts keep the order of the reply, and none is filtered out here.
    for (const FJson& Account : Reply["accounts"].GetElements())
        Result.Accounts.push_back(FVornAccountInfo::Parse(Account));
    Result.XpMultiplier = float(Reply["xpMultiplier"].AsDouble().value_or(Result.XpMultiplier));
    return Result;
}
} // namespace

FVornAccountInfo FVornAccountInfo::Parse(const FJson& Json)
{
    // A missing id becomes 0, which Redeem takes as no account. Rights are taken as the plain
    // number sent, even if EVornRights has no name for it.
    return {.Id = Json["id"].AsInt().value_or(0),
            .Name = Json["name"].AsString().value_or(""),
            .Xp = Json["xp"].AsInt().value_or(0),
            .Prestige = Json["prestige"].AsInt().value_or(0),
            .Kills = Json["kills"].AsInt().value_or(0),
            .Deaths = Json["deaths"].AsInt().value_or(0),
            .Rights = Json["rights"].AsInt().value_or(EVornRights::Guest)};
}

// OnResult gets 200 with an account, another status with an empty result, or 0 when a 200 brought
// no usable account.
void FVornBackend::Redeem(const FVornBackendConfig& Backend, const std::string& Ticket, const std::string& Ip,
                          const std::string& Name, std::function<void(int32, const FVornRedeemResult&)> OnResult)
{
    const FJson Body = FJson::Object({{"ticket", Ticket}, {"ip", Ip}, {"name", Name}});
    Backend.Send("/api/redeem", Body, [OnResult](int32 Status, const FJson& Reply) {
        if (Status != 200)
            return OnResult(Status, {});
        // A success without an account is no answer; it must not count as a refusal.
        const FVornRedeemResult Result = ParseRedeemReply(Reply);
        // With id 7 the status stays 200; with id 0 it becomes 0.
        OnResult(Result.Account.Id >= 1 ? Status : 0, Result);
    });
}

void FVornBackend::Leave(const FVornBackendConfig& Backend, int32 AccountId)
{
    // No callback is given, so a failed leave goes unnoticed here.
    Backend.Send("/api/leave", FJson::Object({{"id", AccountId}}));
}

void FVornBackend::ReportProgress(const FVornBackendConfig& Backend, const FVornProgressBatch& Batch,
                                  std::function<void(int32, const FVornProgressResult&)> OnResult)
{
    // The batch is turned into JSON before Send is called, so the handler does not need the
    // caller's batch to stay alive.
    Backend.Send("/api/progress", ToJson(Batch),
                 [OnResult](int32 Status, const FJson& Reply) { OnResult(Status, ParseProgressReply(Status, Reply)); });
}

void FVornBackend::Prestige(const FVornBackendConfig& Backend, int32 AccountId, const FName& KeptWeapon,
                            std::function<void(bool, const FVornAccountInfo&, const FJson&)> OnResult)
{
    FJson Body = FJson::Object({{"id", AccountId}});
    // "keep" is left out when no weapon was chosen, rather than sent as the name of an empty
    // FName.
    if (!KeptWeapon.IsNone())
        Body.Set("keep", KeptWeapon.ToString());

    Backend.Send("/api/prestige", Body, [OnResult](int32 Status, const FJson& Reply) {
        // The raw reply goes along on failure too, so the caller can read the error from it.
        OnResult(Status == 200, Status == 200 ? FVornAccountInfo::Parse(Reply["account"]) : FVornAccountInfo(), Reply);
    });
}

void FVornBackend::FetchSettings(const FVornBackendConfig& Backend, std::function<void(bool, float)> OnResult)
{
    Backend.Send("/api/settings", FJson::Object(), [OnResult](int32 Status, const FJson& Reply) {
        // The finite test is made on the float: 1e300 is a fine double but becomes infinite as a
        // float. When nothing is found the caller gets false with 1.0.
        const std::optional<double> Number = Status == 200 ? Reply["xpMultiplier"].AsDouble() : std::nullopt;
        // A number beyond a float's range is no multiplier.
        const bool bFound = Number && std::isfinite(static_cast<float>(*Number));
        OnResult(bFound, bFound ? static_cast<float>(*Number) : 1.0f);
    });
}

std::vector<int32> FVornBackend::ParseReverify(const FJson& Reply)
{
    std::vector<int32> Ids;
    for (const FJson& Element : Reply["reverify"].GetElements())
    {
        // Drops what is not a positive whole number as well as repeats, and keeps the order of
        // first appearance: [7, 0, 7, -2, 3] gives 7, 3.
        if (const int32 Id = Element.AsInt().value_or(0); Id > 0 && !Contains(Ids, Id))
            Ids.push_back(Id);
    }
    return Ids;
}
