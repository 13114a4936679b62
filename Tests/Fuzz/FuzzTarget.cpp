#include "Fuzz/FuzzTarget.h"

#include "Backend/VornRank.h"
#include "Engine/Http/Http.h"
#include "Settings/VornPlayerSettings.h"
#include "Support/Game/FakeBackend.h"

FMatchTarget::FMatchTarget() : FMatchTarget(nullptr) {}

FMatchTarget::FMatchTarget(std::unique_ptr<FFakeBackend> InBackend)
    : Backend(std::move(InBackend)), Match({"-VornNoAfk"}, Backend.get()), Anna(StartAndJoin())
{
    for (int32 Frame = 0; Frame < 10; ++Frame)
        Step();
    Match.AddStandingBot();
    Match.StartRound({Match.AddStandingBot(), Match.AddStandingBot()});
    AnnaOnServer = Match.Game().FindPlayerControllerById(Anna.Id());
    AnnaOnClient = &Anna.Controller();
    if (!Backend)
        Match.Game().Accounts[Anna.Id()] = {.AccountId = 1, .Rights = EVornRights::Owner};
}

FMatchTarget::~FMatchTarget() = default;

FTestPlayer FMatchTarget::StartAndJoin()
{
    if (Backend)
    {
        const auto Model = Backend->Model();
        FFakeAccount& Account = Model->AddAccount("Anna");
        Account.Rights = EVornRights::Owner;
        FVornPlayerSettings::Get().Token = Model->IssueToken(Account);
    }
    Match.Start();
    return Match.Join("Anna");
}

bool FMatchTarget::IsUsable() const
{
    return AnnaOnServer && AnnaOnClient && AnnaOnServer->GetNetConnection();
}

void FMatchTarget::Step()
{
    Match.Session.Step();
    Http::Flush();
}
