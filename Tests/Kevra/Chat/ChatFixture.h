#pragma once

#include "Backend/VornRank.h"
#include "Engine/Core/Text.h"
#include "Engine/Http/Http.h"
#include "Settings/VornPlayerSettings.h"
#include "Support/Game/FakeBackend.h"
#include "Support/Game/TestMatch.h"

#include <gmock/gmock.h>

using testing::HasSubstr;
using testing::Not;

// A round in which Anna (the owner, account 1) and Bob (registered, account 2) hunt Zed (a guest).
class FChatFixture : public testing::Test
{
protected:
    explicit FChatFixture(bool bWithBackend = false)
        : Service(bWithBackend ? std::make_unique<FFakeBackend>() : nullptr),
          Match({"-VornNoAfk", "-VornNoKillcam"}, Service.get())
    {
        Match.StartRound({Zed.Id()});
    }

    AVornGameMode& Game() const { return Match.Game(); }
    void SetRights(const FTestPlayer& Player, int32 Rights) const { Game().Accounts[Player.Id()].Rights = Rights; }

    // The game's clock is virtual and the backend's is not, so every request is waited for.
    void Run(double Seconds)
    {
        for (double Done = 0; Done < Seconds; Done += 0.05)
        {
            Match.Session.Run(0.05);
            Http::Flush(60);
        }
    }

    // Types the line on the player's client, and answers the chat lines that he gets until he may type again.
    std::string Type(const FTestPlayer& Player, const std::string& Line, bool bTeam = false)
    {
        ForgetLines();
        Player.Controller().Say(Line, bTeam);
        Run(0.8);
        return Chat(Player);
    }

    // The same for long tables: past the limit of lines a second, and with only the immediate answers.
    std::string Inject(const FTestPlayer& Player, const std::string& Line)
    {
        ForgetLines();
        Game().Say(Game().FindPlayerControllerById(Player.Id()), Line, false);
        Run(0.05);
        return Chat(Player);
    }

    static std::string Chat(const FTestPlayer& Player)
    {
        std::vector<std::string> Lines;
        for (const FVornChatLine& Line : Player.Controller().ChatLines)
            if (Line.Kind != EVornChatKind::System)
                Lines.push_back(Line.Text);
        return Str::Join(Lines, "\n");
    }

    // The lines in everybody's corner since the last one typed.
    std::string Events() const
    {
        std::vector<std::string> Lines;
        for (const FVornTimedLine& Line : Game().GetGameState().EventLines)
            Lines.push_back(Line.Text);
        return Str::Join(Lines, "\n");
    }

    FTestPlayer Join(const std::string& Name, int32 Rights)
    {
        if (!Match.Server)
            Match.Start();
        FVornPlayerSettings::Get().Token = Service ? MakeAccount(Name, Rights) : "";
        // A ranked server keeps a guest only when it could not check his ticket.
        if (Service && Rights == EVornRights::Guest)
            Service->Script("/api/redeem", {500});
        const FTestPlayer Player = Match.Join(Name);
        Run(0.5);
        if (!Service && Rights > 0)
            Game().Accounts[Player.Id()] = {.AccountId = Num(Game().Accounts) + 1, .Rights = Rights};
        Clients.push_back(&Player.Machine);
        return Player;
    }

    void Quit(const FTestPlayer& Player)
    {
        std::erase(Clients, &Player.Machine);
        Match.Session.Quit(Player.Machine);
        Run(0.5);
    }

    const std::unique_ptr<FFakeBackend> Service;
    FTestMatch Match;
    std::vector<FTestMachine*> Clients;
    const FTestPlayer Anna = Join("Anna", EVornRights::Owner);
    const FTestPlayer Bob = Join("Bob", EVornRights::Registered);
    const FTestPlayer Zed = Join("Zed", EVornRights::Guest);

private:
    std::string MakeAccount(const std::string& Name, int32 Rights) const
    {
        const auto Model = Service->Model();
        FFakeAccount& Account = Model->AddAccount(Name);
        Account.Rights = Rights;
        return Model->IssueToken(Account);
    }

    void ForgetLines() const
    {
        Game().GetGameState().EventLines.clear();
        for (const FTestMachine* Client : Clients)
            Client->GetController<AVornPlayerController>()->ChatLines.clear();
    }
};

struct FRankedChatFixture : FChatFixture
{
    FRankedChatFixture() : FChatFixture(true) {}
};
