/*
 * Keeps track of whether this client has an account, and runs the steps that change that: checking
 * the stored token, registering and signing out. CheckStoredToken starts the one check, whose
 * reply ends in SignedIn, Offline, NoAccount or a registration. Callers that came through
 * WhenChecked wait in Listeners until NotifyListeners releases them, so each path that ends a
 * check has to reach it. The token itself lives in the player settings; the rest is in one static
 * object and is lost with the process.
 */
#include "Backend/VornAccountState.h"

#include "Engine/Core/CommandLine.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Ticker.h"
#include "Settings/VornPlayerSettings.h"
#include "Text/VornColorCodes.h"

#include <algorithm>
#include <utility>

namespace
{
constexpr int32 MaxAccountNameLength = 20;
constexpr int32 RegisterRetrySeconds = 60;

const std::string& GetStoredToken()
{
    return FVornPlayerSettings::Get().Token;
}

// Saved at once, so that the token survives the process however it ends.
void SetStoredToken(const std::string& Token)
{
    FVornPlayerSettings& Settings = FVornPlayerSettings::Get();
    Settings.Token = Token;
    Settings.Save();
}
} // namespace

FVornAccountState& FVornAccountState::Get()
{
    static FVornAccountState Account;
    return Account;
}

bool FVornAccountState::IsAutoAccount()
{
    return FVornPlayerSettings::Get().bTestAccount || CommandLine::HasSwitch<"VornAutoAccount">();
}

// Without a configured backend the check does not count as started, so a later call may still
// start it. The flags are set before anything is sent, because a reply may come inside the call
// and NotifyListeners must then find them set.
void FVornAccountState::CheckStoredToken()
{
    FVornAccountState& Account = Get();
    if (Account.bCheckStarted || !FVornBackend::IsConfigured())
        return;
    Account.bCheckStarted = true;
    Account.bCheckInFlight = true;
    Account.State = EVornAccountState::Checking;

    if (!GetStoredToken().empty())
        FVornBackend::PostAsClient("/api/client/me", FVornBackend::MakeTokenBody(), OnCheckReply);
    else if (IsAutoAccount())
        FVornBackend::Register();
    else
        SetNoAccount(false);
}

void FVornAccountState::OnCheckReply(int32 Status, const FJson& Reply)
{
    // Only a 404 means that the backend does not know the token. Automatic registration goes on
    // with the check still in flight, so listeners wait for OnRegisterReply instead.
    if (Status == 404)
        return IsAutoAccount() ? FVornBackend::Register() : SetNoAccount(true);

    // Any other failure, such as 0 or 500, says nothing about the token: it is kept, and the next
    // process can try it again.
    Get().State = Status == 200 ? EVornAccountState::SignedIn : EVornAccountState::Offline;
    if (Status == 200)
        StoreLoginName(Reply);
    else
        Log::Info("[account] backend niet bereikbaar (%s), speelt offline", FVornBackend::ErrorText(Status, Reply));
    NotifyListeners();
}

// The callback runs inside this call when no check is in flight, which includes the case without a
// backend.
void FVornAccountState::WhenChecked(std::function<void()> Callback)
{
    CheckStoredToken();
    if (Get().bCheckInFlight)
        Get().Listeners.push_back(std::move(Callback));
    else
        Callback();
}

void FVornAccountState::NotifyListeners()
{
    // The flag goes down and the list is emptied before any listener runs. A listener that calls
    // WhenChecked is then served at once, and cannot change the list that this loop walks.
    Get().bCheckInFlight = false;
    for (const auto& Listener : std::exchange(Get().Listeners, {}))
        Listener();
}

// Signing in, recovering and registering share this step. A reply without a login name clears the
// old one, so the name of a previous account does not linger.
bool FVornAccountState::StoreToken(const FJson& Reply)
{
    const std::string Token = Reply["token"].AsString().value_or("");
    if (Token.empty())
        return false;

    SetStoredToken(Token);
    StoreLoginName(Reply);
    Get().State = EVornAccountState::SignedIn;
    Get().bTokenRejected = false;
    return true;
}

void FVornAccountState::StoreLoginName(const FJson& Reply)
{
    Get().LoginName = Reply["login"].AsString().value_or("");
}

void FVornAccountState::SetNoAccount(bool bRejected)
{
    FVornAccountState& Account = Get();
    Account.State = EVornAccountState::NoAccount;
    Account.bTokenRejected = bRejected;
    Account.LoginName.clear();
    Log::Info("[account] %s: New account / Log in / Recovery code",
              bRejected ? "token op deze pc werkt niet meer" : "nog geen account op deze pc");
    NotifyListeners();
}

// An empty callback marks an automatic registration. A 429 then leads to another try after 60
// seconds; a player who asked gets the message and the state NoAccount instead. A 200 without a
// token counts as a failure.
void FVornAccountState::OnRegisterReply(int32 Status, const FJson& Reply, const FVornBackend::FOnOutcome& OnOutcome)
{
    const bool bAutomatic = !OnOutcome;
    const std::string Error = FVornBackend::ErrorText(Status, Reply);
    if (Status == 429 && bAutomatic)
    {
        Log::Info("[account] registreren: %s; over %d s opnieuw", Error, RegisterRetrySeconds);
        return RegisterAgainLater();
    }

    if (Status == 200 && StoreToken(Reply))
    {
        Log::Info("[account] nieuw account aangemaakt");
        if (OnOutcome)
            OnOutcome(true, "New account created");
    }
    else
    {
        Log::Info("[account] registreren lukt niet (%s), speelt offline", Error);
        Get().State = bAutomatic ? EVornAccountState::Offline : EVornAccountState::NoAccount;
        if (OnOutcome)
            OnOutcome(false, Status == 429 ? "Too many new accounts from your address, try again in a minute" : Error);
    }
    NotifyListeners();
}

// Those already waiting are released first, so that they need not sit out the delay. The flag is
// raised after that, since NotifyListeners lowers it; whoever calls WhenChecked from then on waits
// for the new try.
void FVornAccountState::RegisterAgainLater()
{
    NotifyListeners();
    Get().bCheckInFlight = true;
    Ticker::CallAfter(RegisterRetrySeconds, [] {
        // A new account must not take the place of one that the player has signed in to meanwhile.
        if (GetState() == EVornAccountState::SignedIn)
            NotifyListeners();
        else
            FVornBackend::Register();
    });
}

void FVornAccountState::RequireSecured(FVornBackend::FOnOutcome OnOutcome)
{
    if (GetLoginName().empty())
        return OnOutcome(false, "Secure your account first, or you can't get back in");

    // Takes whatever arguments it is given, so it can be called bare and also serve as the outcome
    // callback of RevokeDevice. This PC is therefore signed out whatever the revocation answers,
    // and also when the list is empty because it could not be fetched.
    const auto SignOutLocally = [OnOutcome](auto&&...) {
        SetStoredToken("");
        SetNoAccount(false);
        OnOutcome(true, "Signed out on this PC");
    };
    FVornBackend::ListDevices([SignOutLocally](bool, const std::vector<FVornDevice>& Devices) {
        const auto ThisPc = std::ranges::find_if(Devices, &FVornDevice::bCurrent);
        if (ThisPc == Devices.end())
            SignOutLocally();
        else
            FVornBackend::RevokeDevice(ThisPc->Id, SignOutLocally);
    });
}

bool FVornBackend::HasClientAccount()
{
    return IsConfigured() && !GetStoredToken().empty();
}

// The token goes in first and a key already present is skipped, so a member named "token" cannot
// replace the stored one.
FJson FVornBackend::MakeTokenBody(const FJson& Members)
{
    FJson Body = FJson::Object({{"token", GetStoredToken()}});
    for (const auto& [Key, Value] : Members.GetMembers())
    {
        if (!Body.Has(Key))
            Body.Set(Key, Value);
    }
    return Body;
}

// The state returns to Checking until OnRegisterReply settles it. The outcome is passed on even
// when empty, since its emptiness is what tells that reply handler to retry.
void FVornBackend::Register(FOnOutcome OnOutcome)
{
    FVornAccountState::Get().State = EVornAccountState::Checking;
    const std::string Name = VornUI::LeftVisible(FVornPlayerSettings::Get().PlayerName, MaxAccountNameLength);
    PostAsClient("/api/client/register", FJson::Object({{"name", Name}}),
                 [OnOutcome](int32 Status, const FJson& Reply) {
                     FVornAccountState::OnRegisterReply(Status, Reply, OnOutcome);
                 });
}

void FVornBackend::RegisterIfConfigured(FOnOutcome OnOutcome)
{
    if (IsConfigured(OnOutcome))
        Register(std::move(OnOutcome));
}
