/*
 * Answers the client's routes out of the model's accounts and devices. AnswerClient serves the
 * routes that need no token, and for the rest finds the device by its token and hands over to
 * AnswerSignedIn. Register, login and recover all end in SignIn, which adds a new device each
 * time. Nothing here locks: FFakeBackend::Serve holds its mutex around the whole call.
 */
#include "Support/Game/FakeBackendModel.h"

namespace
{
// A value that is not a string counts as empty text.
std::string TextOf(const FJson& Json)
{
    return Json.AsString().value_or("");
}

void SaveLoadout(FJson& Loadouts, const FJson& Body)
{
    // A body with "stock" replaces the secondary of that one stock slot and leaves the others. Any
    // other body is appended whole as a new loadout, with its token blanked so that later loadouts
    // replies do not carry it.
    if (Body.Has("stock"))
        Loadouts.Set("stockSecondary", FJson(Loadouts["stockSecondary"]).Set(TextOf(Body["stock"]), Body["secondary"]));
    else
        Loadouts.Set("loadouts", FJson(Loadouts["loadouts"]).Add(FJson(Body).Set("token", {})));
}

FJson ListDevices(const std::vector<FFakeDevice>& Devices, const FFakeDevice& Asker)
{
    FJson List = FJson::Array();
    for (const FFakeDevice& Device : Devices)
    {
        if (Device.AccountId != Asker.AccountId)
            continue;
        List.Add(FJson::Object({{"id", Device.Id},
                                {"label", Device.Label},
                                {"last_seen", "2020-01-02 03:04:05"},
                                {"current", Device.Id == Asker.Id}}));
    }
    return List;
}

// Without an id, all but the asker's own.
size_t Revoke(std::vector<FFakeDevice>& Devices, const FFakeDevice& Asker, std::optional<int32> Id = {})
{
    // The account is compared first, so an id of someone else's device removes nothing. If an
    // account has devices 1, 2 and 3 and 2 asks, no id removes 1 and 3 and gives 2, while id 2
    // removes the asker's own device and gives 1.
    return std::erase_if(Devices, [&](const FFakeDevice& Device) {
        return Device.AccountId == Asker.AccountId && (Id ? Device.Id == *Id : Device.Id != Asker.Id);
    });
}
} // namespace

FServedReply FFakeBackendModel::SignIn(FFakeAccount& Account, const FJson& Body)
{
    FJson Reply = FJson::Object({{"token", IssueToken(Account, Body["device"].AsString().value_or("PC"))},
                                 {"login", Account.Login},
                                 {"account", Account.ToJson()}});
    // A code in the body means a recovery. The password changes only if a new one came along, and
    // the fresh code replaces the used one, which therefore works once.
    if (Body.Has("code"))
    {
        Account.Password = Body["newPassword"].AsString().value_or(Account.Password);
        Reply.Set("recoveryCode", IssueRecoveryCode(Account)).Set("passwordSet", Body.Has("newPassword"));
    }
    return Accept(Reply);
}

FServedReply FFakeBackendModel::AnswerClient(const std::string& Route, const FJson& Body)
{
    if (Route == "servers")
        return Accept(FJson::Object({{"servers", FJson::Array(Servers)}}));
    if (Route == "latest")
        return LatestRelease.IsNull() ? Refuse(404, "no release") : Accept(LatestRelease);
    if (Route == "register")
        return SignIn(AddAccount(TextOf(Body["name"])), Body);

    if (Route == "login" || Route == "recover")
    {
        for (FFakeAccount& Account : Accounts)
        {
            const bool bPassword =
                Body["login"].AsString() == Account.Login && Body["password"].AsString() == Account.Password;
            // Accounts without a login name are passed over, because their empty password and code
            // would match empty strings in a request. Either proof is taken on both routes; the
            // route only picks the error text below.
            if (!Account.Login.empty() && (bPassword || Body["code"].AsString() == Account.RecoveryCode))
                return SignIn(Account, Body);
        }
        return Refuse(403, Route == "login" ? "wrong login name or password" : "wrong code");
    }

    // The token is checked before the route, so an unknown route with an unknown token is answered
    // with "unknown token".
    const auto Device = std::ranges::find(Devices, TextOf(Body["token"]), &FFakeDevice::Token);
    return Device == Devices.end() ? Refuse(404, "unknown token") : AnswerSignedIn(Route, Body, *Device);
}

// Device is a copy on purpose: Revoke erases from Devices, and a reference into that vector could
// then show another device or none.
FServedReply FFakeBackendModel::AnswerSignedIn(const std::string& Route, const FJson& Body, FFakeDevice Device)
{
    // Relies on each device carrying the id of an existing account, as IssueToken gives it.
    FFakeAccount& Account = *FindAccount(Device.AccountId);
    FJson Reply = FJson::Object();

    if (Route == "me")
        Reply.Set("account", Account.ToJson());
    else if (Route == "ticket")
        Reply.Set("ticket", IssueTicket(Account));
    else if (Route == "loadouts")
        Reply = FJson(Account.Loadouts).Set("blacklist", FJson::Array(Blacklist));
    else if (Route == "loadouts/save")
        SaveLoadout(Account.Loadouts, Body);
    else if (Route == "loadouts/select")
        Account.Loadouts.Set("selected", Body["selected"]);
    else if (Route == "prestige/keep")
        Account.Loadouts.Set("keptWeapons", FJson(Account.Loadouts["keptWeapons"]).Add(Body["weapon"]));
    else if (Route == "devices")
        Reply.Set("devices", ListDevices(Devices, Device));
    else if (Route == "devices/revoke")
        Reply.Set("revoked", Revoke(Devices, Device, Body["deviceId"].AsInt()));
    else if (Route == "setlogin")
    {
        Account.Login = TextOf(Body["login"]);
        Account.Password = TextOf(Body["password"]);
        Reply.Set("recoveryCode", IssueRecoveryCode(Account));
    }
    else if (Route == "recoverycode")
    {
        if (TextOf(Body["password"]) != Account.Password)
            return Refuse(403, "wrong password");
        Reply.Set("recoveryCode", IssueRecoveryCode(Account));
    }
    else if (Route == "changepassword")
    {
        if (TextOf(Body["oldPassword"]) != Account.Password)
            return Refuse(403, "wrong password");
        Account.Password = TextOf(Body["password"]);
        // Comparing with true makes an absent or non-boolean flag count as no, and the reply then
        // says 0.
        Reply.Set("signedOut", Body["signOutOthers"].AsBool() == true ? Revoke(Devices, Device) : 0);
    }
    else
        return Refuse(404, "unknown route");

    // The login is read after the branches, so the reply to "setlogin" already has the new name.
    return Accept(Reply.Set("login", Account.Login));
}
