#pragma once

#include "Armory/VornLoadouts.h"
#include "Backend/VornRank.h"
#include "Engine/Core/Json.h"

#include <functional>

// The status is the HTTP status, or 0 without a usable answer. The reply is an object or null; a 200 always has one.
using FVornBackendCompletion = std::function<void(int32 Status, const FJson& Reply)>;

struct FVornAccountInfo
{
    int32 Id = 0;
    std::string Name;
    int32 Xp = 0;
    int32 Prestige = 0;
    int32 Kills = 0;
    int32 Deaths = 0;
    int32 Rights = EVornRights::Registered;

    // Only a redeemed ticket tells of a ban.
    bool bBanned = false;
    std::string BanReason;
    std::string BanExpiresAt;
    bool bBanGlobal = false;

    // Whatever is missing reads as 0, the rights too.
    static FVornAccountInfo Parse(const FJson& Json);
};

struct FVornRedeemResult
{
    FVornAccountInfo Account;
    bool bMuted = false;
    std::string MuteExpiresAt;
    int32 Warns = 0;
    float XpMultiplier = 1;
    bool bHasLoadouts = false;
    FVornLoadoutSet Loadouts;
};

// What one account gained since its previous report.
struct FVornProgressUpdate
{
    int32 Id = 0;
    int32 Xp = 0;
    int32 Kills = 0;
    int32 Deaths = 0;
    // In seconds.
    int32 Playtime = 0;
    int32 RealPlayers = 0;
};

struct FVornProgressBatch
{
    // Stays the same when the batch is sent again, so that the backend counts it once.
    std::string Batch;
    std::vector<FVornProgressUpdate> Updates;
};

struct FVornProgressResult
{
    std::vector<FVornAccountInfo> Accounts;
    // Negative when not given.
    float XpMultiplier = -1;
    std::vector<int32> Reverify;
};

// A PC that is signed in to the account.
struct FVornDevice
{
    int32 Id = 0;
    std::string Label;
    std::string LastSeen;
    bool bCurrent = false;
};

// A dedicated server's endpoint at the backend.
struct FVornBackendConfig
{
    std::string BaseUrl;
    // Never logged.
    std::string Key;

    // Only a dedicated server gets a key.
    static FVornBackendConfig Load(bool bDedicatedServer);

    bool CanSend() const { return !BaseUrl.empty() && !Key.empty(); }
    // Unless CanSend, the completion runs inside this call, with status 0. It may be empty.
    void Send(std::string_view Route, const FJson& Body, FVornBackendCompletion OnComplete = {}) const;
};

// The requests of docs/backend-api.md. Each callback runs exactly once on the game thread: inside the call when nothing
// can be sent, else in a later frame, by when the caller may be gone.
struct FVornBackend
{
    using FOnOutcome = std::function<void(bool bSuccess, const std::string& Message)>;
    using FOnRecoveryCode = std::function<void(bool bSuccess, const std::string& Message, const std::string& Code)>;
    using FOnLoadouts = std::function<void(bool bSuccess, const FVornLoadoutSet& Loadouts)>;

    // Transport (VornBackend.cpp)
    static std::string GetBaseUrl();
    // Without a base address this tells the callback so.
    static bool IsConfigured(const FOnOutcome& OnOutcome = {});
    static void Post(std::string_view BaseUrl, std::string_view Key, std::string_view Route, const FJson& Body,
                     FVornBackendCompletion OnComplete);
    static void PostAsClient(std::string_view Route, const FJson& Body, FVornBackendCompletion OnComplete);
    static std::string ErrorText(int32 Status, const FJson& Reply);
    // For showing to a player.
    static std::string ClientErrorText(int32 Status, const FJson& Reply);

    // A dedicated server's requests (VornBackendServer.cpp)
    static void Redeem(const FVornBackendConfig& Backend, const std::string& Ticket, const std::string& Ip,
                       const std::string& Name, std::function<void(int32 Status, const FVornRedeemResult&)> OnResult);
    static void Leave(const FVornBackendConfig& Backend, int32 AccountId);
    static void ReportProgress(const FVornBackendConfig& Backend, const FVornProgressBatch& Batch,
                               std::function<void(int32 Status, const FVornProgressResult&)> OnResult);
    static void Prestige(const FVornBackendConfig& Backend, int32 AccountId, const FName& KeptWeapon,
                         std::function<void(bool bSuccess, const FVornAccountInfo&, const FJson& Reply)> OnResult);
    // The XP multiplier that the backend sets for this server: 1 and not found, unless it answers with a number.
    static void FetchSettings(const FVornBackendConfig& Backend,
                              std::function<void(bool bFound, float XpMultiplier)> OnResult);
    // The account ids whose players must prove their account anew.
    static std::vector<int32> ParseReverify(const FJson& Reply);

    // The client's account (VornAccountState.cpp)
    static bool HasClientAccount();
    // The given members with the stored token.
    static FJson MakeTokenBody(const FJson& Members = {});
    // Without a callback the registration is automatic, and tries again after a 429.
    static void Register(FOnOutcome OnOutcome = {});
    static void RegisterIfConfigured(FOnOutcome OnOutcome);

    // What a client asks while it plays (VornBackendClient.cpp)
    // Waits for the account check. The ticket is empty when there is none to be had.
    static void RequestTicket(const std::string& ServerAddress, const std::string& PlayerName,
                              std::function<void(const std::string& Ticket)> OnTicket);
    static void LoadLoadouts(FOnLoadouts OnLoadouts);
    static void LoadLoadoutsWhenChecked(FOnLoadouts OnLoadouts);
    // CustomIndex is 0 to 7, as the backend numbers the custom classes. Without an account both saves succeed at once.
    static void SaveLoadout(int32 CustomIndex, const FVornClassDef& Class, FOnOutcome OnOutcome);
    static void SaveStockSecondary(int32 StockSlot, const FName& Secondary, FOnOutcome OnOutcome);
    static void SelectLoadout(int32 Slot);
    static void KeepPrestigeWeapon(const FName& Weapon, FOnOutcome OnOutcome);
    static void ClientAdmin(std::string_view Route, std::string_view JsonBody, FVornBackendCompletion OnComplete);

    // Managing the account (VornBackendAccount.cpp)
    static void Login(std::string_view LoginName, const std::string& Password, FOnOutcome OnOutcome);
    static void SetLogin(std::string_view LoginName, const std::string& Password, FOnRecoveryCode OnOutcome);
    static void Recover(std::string_view Code, const std::string& NewPassword, FOnRecoveryCode OnOutcome);
    static void NewRecoveryCode(const std::string& Password, FOnRecoveryCode OnOutcome);
    static void ChangePassword(const std::string& OldPassword, const std::string& NewPassword, bool bSignOutOthers,
                               FOnOutcome OnOutcome);
    static void ListDevices(std::function<void(bool bSuccess, const std::vector<FVornDevice>&)> OnDevices);
    static void RevokeDevice(int32 DeviceId, FOnOutcome OnOutcome);
    static void RevokeOtherDevices(FOnOutcome OnOutcome);
};
