/*
 * Holds the steps that change or look up the fake backend's state, and sorts requests into client
 * and server routes. Answer parses the body and sends client paths to AnswerClient; other paths
 * must carry the server key to reach AnswerServer. Tokens, tickets and recovery codes draw on one
 * counter, so no number is issued twice.
 */
#include "Support/Game/FakeBackendModel.h"

FJson FFakeAccount::ToJson() const
{
    return FJson::Object({{"id", Id},
                          {"name", Name},
                          {"xp", Xp},
                          {"prestige", Prestige},
                          {"kills", Kills},
                          {"deaths", Deaths},
                          {"playtime", Playtime},
                          {"rights", Rights}});
}

FFakeAccount& FFakeBackendModel::AddAccount(std::string Name)
{
    // The id is the count before adding, plus 1. A deque keeps references to its elements valid
    // when one is added at the end, so accounts already handed out stay usable.
    return Accounts.emplace_back(FFakeAccount{.Id = Num(Accounts) + 1, .Name = std::move(Name)});
}

FFakeAccount* FFakeBackendModel::FindAccount(int32 Id)
{
    // Id 0, which stands for a number that could not be read, finds nothing.
    return Id >= 1 && Id <= Num(Accounts) ? &Accounts[Id - 1] : nullptr;
}

std::string FFakeBackendModel::IssueToken(const FFakeAccount& Account, std::string Label)
{
    // If a ticket took number 1, the next device gets id 2 and the token "fake-token-2".
    const int32 Id = ++LastSerial;
    return Devices.emplace_back(FFakeDevice{Id, Account.Id, Printf("fake-token-%d", Id), std::move(Label)}).Token;
}

std::string FFakeBackendModel::IssueTicket(const FFakeAccount& Account)
{
    return Tickets.emplace(Printf("fake-ticket-%d", ++LastSerial), Account.Id).first->first;
}

std::string FFakeBackendModel::IssueRecoveryCode(FFakeAccount& Account)
{
    return Account.RecoveryCode = Printf("FAKE-CODE-%d", ++LastSerial);
}

void FFakeBackendModel::SetServerSetting(const std::string& Key, FJson Value)
{
    // The inner object is copied, changed and set back, which keeps the other settings. A new
    // model is at version 1, so the first call makes it 2.
    ServerSettings.Set("settings", FJson(ServerSettings["settings"]).Set(Key, std::move(Value)));
    ServerSettings.Set("source", FJson(ServerSettings["source"]).Set(Key, "dashboard"));
    ServerSettings.Set("version", ServerSettings["version"].AsInt().value_or(0) + 1);
}

FServedReply FFakeBackendModel::Refuse(int32 Status, const char* Error)
{
    return {Status, FJson::Object({{"error", Error}}).ToString()};
}

FServedReply FFakeBackendModel::Answer(const FServedRequest& Request)
{
    constexpr std::string_view ClientPrefix = "/api/client/";
    const FJson Body = FJson::Parse(Request.Body);
    // "/api/client/loadouts/save" becomes "loadouts/save", while server routes keep their full
    // path.
    if (Request.Path.starts_with(ClientPrefix))
        return AnswerClient(Request.Path.substr(ClientPrefix.size()), Body);

    const std::string* Key = FindValue(Request.Headers, "X-Vorn-Key");
    return Key && *Key == ServerKey ? AnswerServer(Request.Path, Body) : Refuse(403, "unknown server key");
}
