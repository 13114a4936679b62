#include "Console/VornConsoleCommands.h"
#include "Console/VornPlayerConsoleHost.h"
#include "MenuFixture.h"

namespace
{
constexpr const char* ToldOfChange = "Your name was changed to";

const struct
{
    const char* Typed;
    const char* Played;
    bool bTold;
} NameCases[] = {
    {"(Team) Bob", "Bob", true},
    {"Red Baron", "Red Baron", false},
    {"^1Dr. Jo?Password=x", "^1Dr. Jo?Password=x", false},
    {"50% & Co", "50% & Co", false},
    {"Jan   de  Vries", "Jan de Vries", true},
};

struct PlayerNames : FMenuFixture
{
    std::string PlayedName() const
    {
        // When he hosts, his own machine rules the match.
        const AVornGameMode* Mode = Game->GetGameMode<AVornGameMode>();
        const AVornPlayerState* State = (Mode ? *Mode : Match.Game()).FindPlayerStateById(Id());
        return State ? State->GetPlayerName() : "";
    }
    int32 Id() const { return Controller().GetPlayerId(); }
    bool WasTold() const { return FTestPlayer{*Game}.HasChatLine(ToldOfChange); }
    std::string Console(const std::string& Line)
    {
        FVornPlayerConsoleHost Host(&Controller());
        const std::string Answer = VornConsoleExecute(Line, Host).back().Text;
        Settle();
        return Answer;
    }
};
} // namespace

// The menu's join and host, the console and the name in the settings all give the match the same name, and the player
// hears of it whenever it is not the one that he typed.
TEST_F(PlayerNames, ANameIsTheSameWhetherHeJoinsOrRenames)
{
    Match.Start();
    for (const auto& Case : NameCases)
    {
        Settings.PlayerName = Case.Typed;
        Settings.Save();
        Launch();
        JoinByAddress();
        ASSERT_TRUE(Game->HasJoined()) << Case.Typed;
        EXPECT_EQ(PlayedName(), Case.Played) << "joined as " << Case.Typed;
        EXPECT_EQ(WasTold(), Case.bTold) << "joined as " << Case.Typed;

        Match.Session.Run(Controller().MinRenameSeconds);
        Console("name Anna");
        Match.Session.Run(Controller().MinRenameSeconds);
        // The console's answer tells him, and the name that it keeps is the one that the match shows.
        const std::string Answer = Console(std::string("name ") + Case.Typed);
        EXPECT_EQ(Answer.rfind(Printf("name set to \"%s\"", Case.Played), 0), 0) << Answer;
        EXPECT_EQ(Str::Contains(Answer, " because "), Case.bTold) << Answer;
        EXPECT_EQ(PlayedName(), Case.Played) << "renamed to " << Case.Typed;
        EXPECT_EQ(Settings.PlayerName, Case.Played) << "renamed to " << Case.Typed;
    }
}

TEST_F(PlayerNames, AHostPlaysUnderTheNameThatHeWouldJoinWith)
{
    for (const auto& Case : NameCases)
    {
        Settings.PlayerName = Case.Typed;
        Settings.Save();
        Launch();
        Controller().HostGame();
        ASSERT_TRUE(Match.Session.RunUntil([&] { return Game->GetWorld().GetNetMode() == NM_ListenServer; }));
        Settle();
        EXPECT_EQ(PlayedName(), Case.Played) << "hosted as " << Case.Typed;
        EXPECT_EQ(WasTold(), Case.bTold) << "hosted as " << Case.Typed;
    }
}

// What the match would refuse, the console refuses, and the settings, which the menu's name card shows, keep the name
// that the match shows.
TEST_F(PlayerNames, TheConsoleKeepsOnlyTheNameThatTheMatchShows)
{
    Match.Start();
    Match.Join("Bob");
    Settings.PlayerName = "Anna";
    Settings.Save();
    Launch();
    JoinByAddress();
    ASSERT_TRUE(Game->HasJoined());
    const struct
    {
        const char* Line;
        const char* Answer;
    } Cases[] = {
        {"name SERVER", "A name may not look like the server, a bot or team chat"},
        {"name b0B", "That name is already taken on this server"},
        {"name *|KV|* Jo", "name set to \"Jo\" because the KV clan tag is only for clan members"},
        {"name Jo", "Wait a moment before changing your name again"},
    };
    for (const auto& Case : Cases)
    {
        EXPECT_EQ(Console(Case.Line), Case.Answer) << Case.Line;
        EXPECT_EQ(Settings.PlayerName, PlayedName()) << Case.Line;
    }
    EXPECT_EQ(PlayedName(), "Jo");
}
