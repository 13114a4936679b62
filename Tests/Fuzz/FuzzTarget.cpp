#include "Fuzz/FuzzTarget.h"

#include "Backend/VornRank.h"
#include "Engine/Core/Files.h"
#include "Engine/Http/Http.h"
#include "Settings/VornPlayerSettings.h"
#include "Support/Game/FakeBackend.h"

#include <filesystem>
#include <unistd.h>

namespace
{
// The game keeps each asset that it loads by the path of the project folder, as a real program plays match after
// match in one folder. Every match here has a folder of its own: under one lasting path that leads to the current
// one, each asset is loaded once in a run rather than once a match, which filled the memory of a run that kicked or
// changed the map often.
void UseLastingProjectPath()
{
    static const std::string Link =
        Printf("%s/kevra-project-%d", std::filesystem::temp_directory_path().string(), getpid());
    std::error_code Error;
    std::filesystem::remove(Link, Error);
    std::filesystem::create_directory_symlink(Paths::ProjectDir(), Link, Error);
    if (!Error)
        Paths::SetProjectDir(Link);
}
} // namespace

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
    UseLastingProjectPath();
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
