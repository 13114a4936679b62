#include "Engine/Core/Files.h"
#include "Engine/Core/Text.h"
#include "RealPlayer.h"
#include "Support/Game/FakeBackend.h"

#include <gmock/gmock.h>

#include <thread>

using testing::HasSubstr;

namespace
{
namespace JoinPage
{
constexpr FSpot Search{232, 147}, Favorites{289, 147}, NotFull{324, 147}, FirstSquare{206, 169}, FirstRow{237, 169};
} // namespace JoinPage

namespace AccountPage
{
// With no account on this PC.
constexpr FSpot NewAccount{87, 155}, RecoveryCode{522, 157}, Recover{453, 201};
// Signed in but not secured.
constexpr FSpot LoginName{126, 157}, Secure{66, 222};
// The code view, and the secured page.
constexpr FSpot WroteItDown{66, 148}, LogOut{315, 85};
} // namespace AccountPage

namespace SettingsPage
{
// The right end of the sensitivity slider, the middle of the one for the field of view.
constexpr FSpot MostSensitive{318, 103}, MiddleFov{242, 127}, HoldToAim{180, 153}, FpsLimit125{197, 260};
} // namespace SettingsPage

// The client writes its settings a moment after the click.
std::string AwaitSettings(const std::string& SavedDir, const std::string& Expected)
{
    const std::string Path = SavedDir + "/GameUserSettings.ini";
    for (int32 Try = 0; Try < 100 && !Str::Contains(Files::LoadText(Path).value_or(""), Expected); ++Try)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    return Files::LoadText(Path).value_or("");
}

// The real client and server against the tests' backend, driven by mouse and keyboard alone.
class MenuPrograms : public testing::Test
{
protected:
    MenuPrograms() { Backend.WriteProject(Project.Path); }

    FProgram& StartServer()
    {
        return Servers.emplace_back("KevraServer", std::vector<std::string>{"-Project=" + Project.Path,
                                                                            "-Saved=" + Project.Path, "-VornNoAfk"});
    }

    FRealPlayer& StartPlayer(std::vector<std::string> Arguments = {})
    {
        Arguments.push_back("-Project=" + Project.Path);
        return Players.emplace_back(std::move(Arguments));
    }

    void List(const std::string& Name, const std::string& Address, int32 Players)
    {
        Backend.Model()->Servers.push_back(
            FJson::Object({{"name", Name}, {"address", Address}, {"players", Players}, {"maxPlayers", 16}}));
    }

    FFakeAccount Account() { return Backend.Model()->Accounts.front(); }

    FFakeBackend Backend;
    const FTemporaryFolder Project;
    std::deque<FProgram> Servers;
    std::deque<FRealPlayer> Players;
};

TEST_F(MenuPrograms, APlayerSearchesFiltersMarksAFavoriteAndJoinsFromTheList)
{
    const std::string Address = StartServer().WaitForAddress();
    List("Friendly but full", "full.example", 16);
    List("Crowded", "crowded.example", 12);
    List("^1Friends ^7Night", Address, 2);
    const FTemporaryFolder Saved;
    FRealPlayer& Player = StartPlayer({"-VornAutoAccount", "-Saved=" + Saved.Path});
    Player.Await("main menu opened");
    Player.Await("nieuw account aangemaakt");

    Player.Click(MainMenu::JoinGame);
    ASSERT_TRUE(Backend.WaitForRequests("/api/client/servers"));
    // Each step waits for the list that the last one made.
    Player.Click(JoinPage::Search);
    Player.Type("friend");
    Player.Do("sleep 0.3 " + ClickOn(JoinPage::NotFull) + " sleep 0.3");
    // Of the three, only the server on this machine is left in the first row.
    Player.Do(ClickOn(JoinPage::FirstSquare) + " sleep 0.3 " + ClickOn(JoinPage::Favorites) + " sleep 0.3");
    const std::string Ini = AwaitSettings(Saved.Path, "BrowserFavorites=True");
    EXPECT_THAT(Ini, HasSubstr("Favorites=" + Address + "\n"));
    EXPECT_THAT(Ini, HasSubstr("BrowserNotFull=True"));
    EXPECT_THAT(Ini, HasSubstr("BrowserFavorites=True"));

    Player.Do(ClickOn(JoinPage::FirstRow) + " click 1");
    EXPECT_EQ(Player.Await(R"(joining the level of (\S+))"), Address);
    Player.PassJoinOverlay();
}

TEST_F(MenuPrograms, ANewPlayerCreatesSecuresAndRecoversHisAccount)
{
    FRealPlayer& Player = StartPlayer();
    Player.Await("nog geen account op deze pc");
    Player.Await("main menu opened");
    // The page slides in.
    Player.RepeatUntil(ClickOn(AccountPage::NewAccount), "nieuw account aangemaakt");

    Player.Click(AccountPage::LoginName);
    Player.Do("type jojo");
    Player.Do("key Tab type -- '8 chars!'");
    Player.Do("key Tab type -- '8 chars!'");
    Player.Click(AccountPage::Secure);
    Player.Await("account beveiligd met een login");
    EXPECT_EQ(Account().Login, "jojo");
    EXPECT_EQ(Account().Password, "8 chars!");
    const std::string Code = Account().RecoveryCode;

    Player.Click(AccountPage::WroteItDown);
    Player.Click(AccountPage::LogOut);
    Player.Await("nog geen account op deze pc");
    Player.Click(AccountPage::RecoveryCode);
    Player.Do(Printf("type -- '%s'", Code));
    Player.Do("key Tab type -- 'new secret'");
    Player.Click(AccountPage::Recover);
    Player.Await("account hersteld met een herstelcode");
    EXPECT_EQ(Account().Password, "new secret");
    EXPECT_EQ(Num(Backend.Model()->Accounts), 1);
}

TEST_F(MenuPrograms, APlayerAtTheTopOfTheRanksPrestigesFromTheMatchMenu)
{
    constexpr FSpot Prestige{548, 122}, FirstWeapon{57, 113};
    FRealPlayer& Player = StartPlayer({"-VornAutoAccount"});
    Player.Await("nieuw account aangemaakt");
    Backend.Model()->Accounts.front().Xp = 175000;
    FProgram& Server = StartServer();
    Player.RunInConsole("connect " + Server.WaitForAddress());
    Await(Server, "ingelogd: account 1, 175000 XP, rank 64, prestige 0");
    Player.PassJoinOverlay();
    Player.EnterField();
    Player.RepeatUntil("key Escape", "match menu opened");
    // The menu and then the page slide in.
    Player.Do("sleep 1 " + ClickOn(Prestige) + " sleep 1 " + ClickOn(FirstWeapon));
    ASSERT_TRUE(Backend.WaitForRequests("/api/prestige"));
    EXPECT_EQ(Account().Prestige, 1);
    EXPECT_EQ(Backend.GetLastBody("/api/prestige")["keep"].AsString(), "thompson");
}
TEST_F(MenuPrograms, WhatTheSettingsPageChangesHoldsAfterARestart)
{
    const FTemporaryFolder Saved;
    {
        FRealPlayer Player({"-Saved=" + Saved.Path});
        Player.Await("main menu opened");
        Player.Click(MainMenu::Settings);
        Player.Do("sleep 1");
        for (const FSpot Spot :
             {SettingsPage::MostSensitive, SettingsPage::MiddleFov, SettingsPage::HoldToAim, SettingsPage::FpsLimit125})
            Player.Click(Spot);
        Player.Do("key Escape");
        Player.RunInConsole("quit");
        ASSERT_EQ(Player.Client.WaitForExit(), 0);
    }
    const std::string Ini = Files::LoadText(Saved.Path + "/GameUserSettings.ini").value_or("");
    EXPECT_THAT(Ini, testing::HasSubstr("Sensitivity2=30\n"));
    EXPECT_THAT(Ini, testing::ContainsRegex("FieldOfView=(89|90)\\."));
    EXPECT_THAT(Ini, HasSubstr("ToggleAds=False"));
    EXPECT_THAT(Ini, HasSubstr("FpsLimit=125"));

    // Few enough counts to turn less than half a circle.
    FRealPlayer Player({"?listen", "-Saved=" + Saved.Path, "-VornTestPickClass=1", "-VornTestMouse=100"});
    EXPECT_EQ(Player.Await(R"(\[mousetest\] (.*))"),
              "100 tikken, sensitivity 30.00: gedraaid 66.000 graden, verwacht 66.000 (Brant), verhouding 1.000");
}
} // namespace
