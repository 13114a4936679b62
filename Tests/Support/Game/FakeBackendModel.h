#pragma once

#include "Engine/Core/Json.h"
#include "Support/Http/LoopbackHttpServer.h"

#include <deque>
#include <set>

struct FFakeAccount
{
    int32 Id = 0;
    std::string Name;
    int32 Xp = 0;
    int32 Prestige = 0;
    int32 Kills = 0;
    int32 Deaths = 0;
    int32 Playtime = 0;
    int32 Rights = 1;

    std::string Login;
    std::string Password;
    std::string RecoveryCode;

    // Null, or the objects that a redeemed ticket carries.
    FJson Ban;
    FJson Mute;
    std::vector<FJson> Warnings;
    // In the form of the loadouts reply.
    FJson Loadouts = FJson::Object({{"loadouts", FJson::Array()}});

    FJson ToJson() const;
};

struct FFakeDevice
{
    int32 Id = 0;
    int32 AccountId = 0;
    std::string Token;
    std::string Label;
};

// What the tests' backend remembers, and how it answers the routes of docs/backend-api.md from that.
struct FFakeBackendModel
{
    static constexpr const char* ServerKey = "fake-server-key";

    // An account's id is its place here, counted from 1.
    std::deque<FFakeAccount> Accounts;
    std::vector<FFakeDevice> Devices;
    // The account of each ticket that has not been redeemed yet.
    std::map<std::string, int32> Tickets;
    // A batch that comes again is answered but not counted.
    std::set<std::string> CountedBatches;

    bool bRanked = true;
    double XpMultiplier = 1;
    std::vector<FJson> Blacklist;
    // Handed out with the next heartbeat, once.
    std::vector<FJson> Commands;
    std::vector<FJson> BannedIps;
    std::vector<FJson> Servers;
    FJson ServerSettings = FJson::Object({{"settings", FJson::Object()}, {"source", FJson::Object()}, {"version", 1}});
    // Null gives a 404.
    FJson LatestRelease;

    FFakeAccount& AddAccount(std::string Name);
    FFakeAccount* FindAccount(int32 Id);
    // Signs a new device in and gives its token, "fake-token-<n>".
    std::string IssueToken(const FFakeAccount& Account, std::string Label = "Test PC");
    // "fake-ticket-<n>".
    std::string IssueTicket(const FFakeAccount& Account);
    // Makes a setting of the dashboard and raises the version.
    void SetServerSetting(const std::string& Key, FJson Value);

    FServedReply Answer(const FServedRequest& Request);

    static FServedReply Accept(const FJson& Reply = FJson::Object()) { return {200, Reply.ToString()}; }
    static FServedReply Refuse(int32 Status, const char* Error);

private:
    FServedReply AnswerClient(const std::string& Route, const FJson& Body);
    FServedReply AnswerSignedIn(const std::string& Route, const FJson& Body, FFakeDevice Device);
    FServedReply AnswerServer(const std::string& Route, const FJson& Body);
    FServedReply SignIn(FFakeAccount& Account, const FJson& Body);
    std::string IssueRecoveryCode(FFakeAccount& Account);

    int32 LastSerial = 0;
};
