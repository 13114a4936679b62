/*
 * Sends the requests with which a player signs in, secures or recovers the account, changes its
 * password and manages its devices. Each request reports through its callback once, with a text
 * fit to show. Replies that bring a token or login name update FVornAccountState before the
 * callback runs, so the callback already sees the new account. Those updates are made inside
 * FVornBackend's own methods, because its friendship does not extend to the helpers at the top.
 */
#include "Backend/VornAccountState.h"

#include "Engine/Core/Log.h"
#include "Engine/Core/Text.h"

namespace
{
constexpr const char* DeviceLabel = "Linux PC";

// Every route that checks a secret answers 403 when it is wrong, and says why in its own words when it can.
std::string FailureText(int32 Status, const FJson& Reply, const char* WrongSecretText)
{
    // A 403 with an "error" shows that text, and one without shows WrongSecretText. Other statuses
    // go to ClientErrorText, so a 429 reads as too many tries and not as a wrong password.
    const bool bSaysWhy = Reply["error"].AsString().has_value();
    return Status == 403 && !bSaysWhy ? WrongSecretText : FVornBackend::ClientErrorText(Status, Reply);
}

// Nothing both for a failed request and for a 200 that brings no code, so callers can test the
// code alone.
std::optional<std::string> ReadRecoveryCode(int32 Status, const FJson& Reply)
{
    return Status == 200 ? Reply["recoveryCode"].AsString() : std::nullopt;
}

std::string RecoveredText(const FJson& Reply)
{
    const std::string Name = Reply["account"]["name"].AsString().value_or("");
    const std::string Text = Name.empty() ? "Account recovered" : Printf("Recovered account %s", Name);
    return Reply["passwordSet"].AsBool().value_or(false) ? Text + ", new password set" : Text;
}

// A missing member gets a default and the entry stays in the list. An entry without "current" is
// not taken for this PC, which matters when RequireSecured looks for the device to revoke.
std::vector<FVornDevice> ParseDevices(const FJson& Entries)
{
    std::vector<FVornDevice> Devices;
    for (const FJson& Entry : Entries.GetElements())
    {
        Devices.push_back({.Id = Entry["id"].AsInt().value_or(0),
                           .Label = Entry["label"].AsString().value_or(""),
                           .LastSeen = Entry["last_seen"].AsString().value_or(""),
                           .bCurrent = Entry["current"].AsBool().value_or(false)});
    }
    return Devices;
}

// SuccessText is a plain function pointer, so the lambdas passed for it cannot capture anything.
// It is called only after a 200. The reply handler copies both it and the outcome, as this call
// may have returned long before the reply.
void Revoke(const FJson& Members, std::string (*SuccessText)(const FJson& Reply), FVornBackend::FOnOutcome OnOutcome)
{
    if (!FVornBackend::IsConfigured(OnOutcome))
        return;
    const FJson Body = FVornBackend::MakeTokenBody(Members);
    FVornBackend::PostAsClient("/api/client/devices/revoke", Body, [=](int32 Status, const FJson& Reply) {
        OnOutcome(Status == 200, Status == 200 ? SuccessText(Reply) : FVornBackend::ClientErrorText(Status, Reply));
    });
}
} // namespace

void FVornBackend::Login(std::string_view LoginName, const std::string& Password, FOnOutcome OnOutcome)
{
    if (!IsConfigured(OnOutcome))
        return;

    // Spaces around the login name are dropped, but the password goes out exactly as typed.
    const FJson Body =
        FJson::Object({{"login", Str::Trim(LoginName)}, {"password", Password}, {"device", DeviceLabel}});
    PostAsClient("/api/client/login", Body, [OnOutcome](int32 Status, const FJson& Reply) {
        // StoreToken is reached only on a 200, and changes nothing if the token is missing. A
        // failed login thus leaves the account that was signed in before as it was.
        if (Status != 200 || !FVornAccountState::StoreToken(Reply))
            return OnOutcome(false, FailureText(Status, Reply, "Wrong login name or password"));
        Log::Info("[account] ingelogd op een bestaand account");
        OnOutcome(true, Printf("Signed in as %s", FVornAccountState::GetLoginName()));
    });
}

// Adds a login to the account that this PC already has, so it needs a stored token and not just a
// configured backend.
void FVornBackend::SetLogin(std::string_view LoginName, const std::string& Password, FOnRecoveryCode OnOutcome)
{
    if (!HasClientAccount())
        return OnOutcome(false, "No account on this PC yet", "");

    const FJson Body = MakeTokenBody(
        FJson::Object({{"login", Str::Trim(LoginName)}, {"password", Password}, {"device", DeviceLabel}}));
    PostAsClient("/api/client/setlogin", Body, [OnOutcome](int32 Status, const FJson& Reply) {
        // The recovery code decides on success: a 200 without one is reported as a failure, and
        // the login name is not stored. Until that name is stored, RequireSecured refuses to sign
        // out.
        const std::optional<std::string> Code = ReadRecoveryCode(Status, Reply);
        if (!Code)
            return OnOutcome(false, ClientErrorText(Status, Reply), "");
        FVornAccountState::StoreLoginName(Reply);
        Log::Info("[account] account beveiligd met een login");
        OnOutcome(true, "Your account is secured", *Code);
    });
}

void FVornBackend::Recover(std::string_view Code, const std::string& NewPassword, FOnRecoveryCode OnOutcome)
{
    // IsConfigured wants a callback with two parameters, so this one adds the empty code.
    // Capturing by reference is fine here, because IsConfigured calls it before it returns.
    if (!IsConfigured([&OnOutcome](bool, const std::string& Message) { OnOutcome(false, Message, ""); }))
        return;

    // Spaces and lower case are forgiven in a typed code. The new password is optional: left
    // empty, it is not sent at all.
    FJson Body = FJson::Object({{"code", Str::ToUpper(Str::Trim(Code))}, {"device", DeviceLabel}});
    if (!NewPassword.empty())
        Body.Set("newPassword", NewPassword);

    PostAsClient("/api/client/recover", Body, [OnOutcome](int32 Status, const FJson& Reply) {
        // These two statuses have a fixed text here, which takes precedence over any "error" in
        // the reply.
        if (Status == 410)
            return OnOutcome(false, "That account was deleted", "");
        if (Status == 403)
            return OnOutcome(false, "That code is wrong or expired", "");
        if (Status != 200 || !FVornAccountState::StoreToken(Reply))
            return OnOutcome(false, ClientErrorText(Status, Reply), "");
        Log::Info("[account] account hersteld met een herstelcode");
        // Unlike in SetLogin, a missing code is no failure, since the token has been stored by
        // now. The callback must expect success with an empty code.
        OnOutcome(true, RecoveredText(Reply), ReadRecoveryCode(Status, Reply).value_or(""));
    });
}

void FVornBackend::NewRecoveryCode(const std::string& Password, FOnRecoveryCode OnOutcome)
{
    const FJson Body = MakeTokenBody(FJson::Object({{"password", Password}}));
    PostAsClient("/api/client/recoverycode", Body, [OnOutcome](int32 Status, const FJson& Reply) {
        if (const std::optional<std::string> Code = ReadRecoveryCode(Status, Reply))
            OnOutcome(true, "New recovery code. The old one no longer works.", *Code);
        else
            OnOutcome(false, FailureText(Status, Reply, "Wrong password"), "");
    });
}

void FVornBackend::ChangePassword(const std::string& OldPassword, const std::string& NewPassword, bool bSignOutOthers,
                                  FOnOutcome OnOutcome)
{
    if (!IsConfigured(OnOutcome))
        return;

    // The stored token tells the backend whose password to change, and the old password is sent
    // along for it to check.
    const FJson Body = MakeTokenBody(
        FJson::Object({{"oldPassword", OldPassword}, {"password", NewPassword}, {"signOutOthers", bSignOutOthers}}));
    PostAsClient("/api/client/changepassword", Body, [OnOutcome](int32 Status, const FJson& Reply) {
        if (Status != 200)
            return OnOutcome(false, FailureText(Status, Reply, "Your current password is wrong"));
        // Other devices are mentioned only when the backend counted at least one: 2 gives
        // "Password changed, 2 other device(s) signed out", while 0 or no count gives the short
        // text.
        const int32 Count = Reply["signedOut"].AsInt().value_or(0);
        OnOutcome(true,
                  Count > 0 ? Printf("Password changed, %d other device(s) signed out", Count) : "Password changed");
    });
}

// A failure and an account without devices both give an empty list; only the flag tells them
// apart. A 200 without a "devices" array counts as a failure.
void FVornBackend::ListDevices(std::function<void(bool, const std::vector<FVornDevice>&)> OnDevices)
{
    if (!HasClientAccount())
        return OnDevices(false, {});

    PostAsClient("/api/client/devices", MakeTokenBody(), [OnDevices](int32 Status, const FJson& Reply) {
        if (Status != 200 || !Reply["devices"].IsArray())
            return OnDevices(false, {});
        // The reply's login name replaces the stored one, so listing the devices also picks up a
        // login that was set on another PC.
        FVornAccountState::StoreLoginName(Reply);
        OnDevices(true, ParseDevices(Reply["devices"]));
    });
}

void FVornBackend::RevokeDevice(int32 DeviceId, FOnOutcome OnOutcome)
{
    const auto SuccessText = [](const FJson&) { return std::string("Device signed out"); };
    Revoke(FJson::Object({{"deviceId", DeviceId}}), SuccessText, std::move(OnOutcome));
}

void FVornBackend::RevokeOtherDevices(FOnOutcome OnOutcome)
{
    // A reply without a count reads as 0 devices, and is still a success.
    const auto SuccessText = [](const FJson& Reply) {
        return Printf("%d other device(s) signed out", Reply["revoked"].AsInt().value_or(0));
    };
    Revoke(FJson::Object({{"all", true}}), SuccessText, std::move(OnOutcome));
}
