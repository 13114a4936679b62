#pragma once

#include "Backend/VornBackend.h"

#include <utility>

enum class EVornAccountState : uint8
{
    // No backend is configured.
    NoServer,
    // The stored token is being checked, or an account is being created.
    Checking,
    SignedIn,
    NoAccount,
    Offline,
};

// The client's one account, known by the token that the player settings keep.
class FVornAccountState
{
public:
    static EVornAccountState GetState() { return Get().State; }
    // Empty until the account is secured.
    static std::string GetLoginName() { return Get().LoginName; }
    // The backend no longer knows the stored token.
    static bool WasTokenRejected() { return Get().bTokenRejected; }
    // An account is created without asking.
    static bool IsAutoAccount();

    // Once per process; later calls do nothing.
    static void CheckStoredToken();
    // Starts the check if need be, and calls back once it has ended.
    static void WhenChecked(std::function<void()> Callback);
    // Signs this PC out, which only a secured account may do: no other could get back in.
    static void RequireSecured(FVornBackend::FOnOutcome OnOutcome);

    // True only at the first call of the process: the front end offers the Account page once, not after every match.
    static bool TakeAccountPageOffer() { return !std::exchange(Get().bAccountPageOffered, true); }

    // Back to how the process began. The stored token stays.
    static void Reset() { Get() = {}; }

private:
    friend struct FVornBackend;

    static FVornAccountState& Get();
    static void OnCheckReply(int32 Status, const FJson& Reply);
    static void OnRegisterReply(int32 Status, const FJson& Reply, const FVornBackend::FOnOutcome& OnOutcome);
    static void RegisterAgainLater();
    // False, and nothing changes, when the reply has no token.
    static bool StoreToken(const FJson& Reply);
    static void StoreLoginName(const FJson& Reply);
    static void SetNoAccount(bool bRejected);
    static void NotifyListeners();

    EVornAccountState State = EVornAccountState::NoServer;
    bool bTokenRejected = false;
    std::string LoginName;
    bool bCheckStarted = false;
    bool bCheckInFlight = false;
    bool bAccountPageOffered = false;
    std::vector<std::function<void()>> Listeners;
};
