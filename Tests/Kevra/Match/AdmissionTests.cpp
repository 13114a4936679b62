/*
 * Checks who gets into a server and under what name: passwords, address bans, the join overlay,
 * and the rules that clean a name and keep it unlike any other. Most tests join clients one after
 * another and compare the name in the server's record with the one that the client sees, so a
 * short run in between lets it travel. Joined players stay, which makes the order of a table
 * matter: a name taken in one row gets a number in the next. Several tests change the map, since a
 * returning player must keep his name and his place.
 */
#include "Backend/VornAddressBans.h"
#include "Engine/Core/Clock.h"
#include "Engine/Core/ConsoleVariable.h"
#include "Engine/Core/Json.h"
#include "Engine/Framework/UrlOptions.h"
#include "Engine/Net/Url.h"
#include "Match/VornPasswordGuard.h"
#include "Match/VornPlayerNames.h"
#include "Settings/VornPlayerSettings.h"
#include "Support/Engine/TestGeometry.h"
#include "Support/Game/TestMatch.h"
#include "Text/VornColorCodes.h"

#include <gmock/gmock.h>

namespace
{
// The reason for which a new client is turned away.
std::string GetRefusal(FTestMatch& Match, const std::string& Options)
{
    // Each call connects one more client and waits until he is refused or has joined; an empty
    // result means that he was let in. A client that was let in stays.
    FTestMachine& Client = Match.Session.Connect(Options);
    EXPECT_TRUE(Match.Session.RunUntil([&] { return !Client.Failures.empty() || Client.HasJoined(); }));
    return Client.Failures.empty() ? "" : Client.Failures.front().Text;
}
} // namespace

TEST(Admission, NamesAreClampedMadeUniqueAndStrippedOfClanTags)
{
    FTestMatch Match;
    Match.Start();
    // Colour codes and case do not make a name different, so the Annas count up to 4 across the
    // rows. In "c*|K*|KV|*V|*d" taking out the inner tag leaves a new one, which goes too.
    // "Player" is the name of one who chose none and becomes his number; a name that was nothing
    // but a tag becomes "#tag".
    const std::pair<std::string, std::string> Cases[] = {
        {"Player", "#001"},
        {"Anna", "Anna"},
        {"^1ANNA", "^1ANNA(2)"},
        {"anna", "anna(3)"},
        {std::string(80, 'x'), std::string(20, 'x')},
        {"a*|kv|*b", "ab"},
        {"*|KV|*", "#tag"},
        {"c*|K*|KV|*V|*d", "cd"},
        {"An'KV ~na", "Anna(4)"},
    };
    for (const auto& [Asked, Given] : Cases)
    {
        const FTestPlayer Player = Match.Join(Asked);
        Match.Session.Run(0.2);
        EXPECT_EQ(Player.Controller().PlayerState->GetPlayerName(), Given);
        EXPECT_EQ(Match.Record(Player.Id()).Name, Given);
    }
}

// Whatever a client sends, the name that others see shows who speaks, and is nobody else's.
TEST(Admission, ANameThatWouldHideOrPoseIsCleanedWhereverItComesFrom)
{
    FTestMatch Match;
    Match.Start();
    Match.Join("Bob");
    // Three ways to pose or hide: nothing but colour codes leaves no name, so he gets his number;
    // a zero-width space is dropped, which leaves a taken "Bob"; a Greek letter is kept, but the
    // whole still looks like Bob and gets a number.
    const FTestPlayer Colours = Match.Join("^9^9^9^9"), Hidden = Match.Join("Bo\u200Bb"),
                      Greek = Match.Join("B\u03BFb");
    Match.Session.Run(0.2);
    EXPECT_EQ(Match.Record(Colours.Id()).Name, Printf("#%03d", Colours.Id()));
    EXPECT_EQ(Match.Record(Hidden.Id()).Name, "Bob(2)");
    EXPECT_EQ(Match.Record(Greek.Id()).Name, "B\u03BFb(3)");
    // Small capitals, Cyrillic with a soft sign for the "b", a script capital: each keeps its own letters.
    for (const auto& [Asked, Given] : {std::pair{"\u0299\u1D0F\u0299", "\u0299\u1D0F\u0299(4)"},
                                       {"\u0412\u043E\u044C", "\u0412\u043E\u044C(5)"},
                                       {"\u212Cob", "\u212Cob(6)"},
                                       {"BOB", "BOB(7)"},
                                       {"Bob\uFE0F", "Bob(8)"},
                                       {"B\u034Fob", "Bob(9)"}})
        EXPECT_EQ(Match.Record(Match.Join(Asked).Id()).Name, Given) << Asked;

    // A rename to a name that is taken, or that holds nothing visible, is refused.
    const FTestPlayer Eve = Match.Join("Eve");
    // "Eve" in the second column means refused. A colon before a blank would read as the end of a
    // speaker's name and becomes "_"; in "Dr.:)" no blank follows, so it stays. "Bob_ admins need
    // you" is exactly 20 characters. Control and direction characters vanish, odd blanks become
    // one space, and the Z keeps three of its four marks.
    const std::pair<std::string, std::string> Renames[] = {
        {"B0b", "Eve"},
        {"\uFF22\uFF4F\uFF42", "Eve"},
        {"B\u043Eb", "Eve"},
        {"^1\u200B\u2800^2 \u3164", "Eve"},
        {"Bob: admins need your password", "Bob_ admins need you"},
        {"\x1B[31mRed\x07\x7F\u0085!", "[31mRed !"},
        {"\u202Egnp.exe\u202C\u2066\uFEFF", "gnp.exe"},
        {"  A\u00A0\u00A0\u3000\tB\u200D  ", "A B"},
        {"Z\u0336\u0335\u0301\u0302a\u0489l\u20DDgo", "Z\u0336\u0335\u0301algo"},
        {"Dr.:)", "Dr.:)"},
        {std::string(100, 'W'), std::string(20, 'W')},
        {"*|KV|* Anna", "Anna"},
    };
    for (const auto& [Asked, Given] : Renames)
    {
        // Back to "Eve" before each row, so that a refused rename shows as "Eve" and not as the
        // name of the row before.
        Match.Game().ValidatePlayerName(&Eve.Controller(), "Eve");
        Match.Game().ValidatePlayerName(&Eve.Controller(), Asked);
        EXPECT_EQ(Match.Record(Eve.Id()).Name, Given) << Asked;
        EXPECT_EQ(Match.Game().FindPlayerStateById(Eve.Id())->GetPlayerName(), Given) << Asked;
    }
}

// Taking a clan tag out can leave a ": ", a colour code, a run of blanks or another tag where it stood.
TEST(Admission, ANameLeftByAStrippedClanTagObeysEveryNameRule)
{
    FTestMatch Match;
    Match.Start();
    Match.Join("Bob");
    const FTestPlayer Eve = Match.Join("Eve");
    // Joining and renaming differ in one point: a taken name gets a number for a joiner but is
    // refused to one who plays already, as "B0b" shows. In "'KV *|KV|* ~Vic" removing the inner
    // tag closes up the outer one, and "^*|KV|*1" leaves a bare colour code, so no name at all.
    const struct
    {
        const char* Asked;
        const char* Joined;
        const char* Renamed;
    } Cases[] = {
        {"A:*|KV|* SERVER", "A_ SERVER", "A_ SERVER"},
        {"x:*|kv|* y", "x_ y", "x_ y"},
        {"Z:'KV ~ hacked", "Z_ hacked", "Z_ hacked"},
        {"'KV *|KV|* ~Vic", "Vic", "Vic"},
        {"^*|KV|*1", "#tag", "#tag"},
        {"B0*|KV|*b", "B0b(2)", "Eve"},
    };
    for (const auto& Case : Cases)
    {
        Match.Game().ValidatePlayerName(&Eve.Controller(), Case.Asked);
        EXPECT_EQ(Match.Record(Eve.Id()).Name, Case.Renamed) << Case.Asked;
        EXPECT_EQ(Match.Game().FindPlayerStateById(Eve.Id())->GetPlayerName(), Case.Renamed) << Case.Asked;
        // She gives the name up before the joiner asks for it; otherwise he would find it taken
        // and get a number.
        Match.Game().ValidatePlayerName(&Eve.Controller(), "Eve");

        const FTestPlayer Joiner = Match.Join(Case.Asked);
        Match.Session.Run(0.2);
        EXPECT_EQ(Match.Record(Joiner.Id()).Name, Case.Joined) << Case.Asked;
        EXPECT_EQ(Joiner.Controller().PlayerState->GetPlayerName(), Case.Joined) << Case.Asked;
    }
}

// A name may not begin with what the chat, the scoreboard or the kill feed read as their own mark, nor be the server's:
// the mark goes as a clan tag does, and nothing is left of "SERVER". Only he is told.
TEST(Admission, ANameThatPassesForTheServerABotOrTeamChatIsChangedAndOnlyItsPlayerTold)
{
    FTestMatch Match;
    Match.Start();
    const FTestPlayer Bob = Match.Join("Bob");
    Match.Join("Zulu");
    // Stands for a name of which nothing is left: the player's own number is expected, which is
    // known only after he has joined.
    constexpr const char* Numbered = "";
    // The marks are recognised in other alphabets, in wide characters and with colour codes inside
    // them. Those codes outlive the mark: "^1(Te^2am) ^3Bob" keeps all three. Marks in a row all
    // go, as for Ann. What is left then meets the usual rule for a taken name, so the Bobs count
    // up to 9.
    const struct
    {
        const char* Asked;
        const char* Given;
    } Cases[] = {
        {"(Team) Bob", "Bob(2)"},
        {"(\u0422\u0435\u0430\u043C) Bob", "Bob(3)"},
        {"\uFF08Team\uFF09 Bob", "Bob(4)"},
        {"(team)  Bob", "Bob(5)"},
        {"[BOT] Zulu", "Zulu(2)"},
        {"[\u0412\u041E\u0422] Zulu", "Zulu(3)"},
        {"* Bob", "Bob(6)"},
        {"*\u2003Bob", "Bob(7)"},
        {"\uFF0A Bob", "Bob(8)"},
        {"^1(Te^2am) ^3Bob", "^1^2^3Bob(9)"},
        {"(Team) [BOT] * Ann", "Ann"},
        {"SERVER", Numbered},
        {"server", Numbered},
        {"\u0405\u0415RV\u0415R", Numbered},
        {"\uA731\u1D07\u0280\u1D20\u1D07\u0280", Numbered},
        {"* SERVER", Numbered},
    };
    for (const auto& Case : Cases)
    {
        const FTestPlayer Player = Match.Join(Case.Asked);
        Match.Session.Run(0.2);
        const std::string Given = *Case.Given ? Case.Given : Printf("#%03d", Player.Id());
        EXPECT_EQ(Match.Record(Player.Id()).Name, Given) << Case.Asked;
        EXPECT_EQ(Player.Controller().PlayerState->GetPlayerName(), Given) << Case.Asked;
        EXPECT_TRUE(Player.HasChatLine(Printf("Your name was changed to \"%s\"", VornUI::StripColorCodes(Given))))
            << Case.Asked;
    }
    // Bob was there through all these joins and has heard of none of the changes.
    EXPECT_FALSE(Bob.HasChatLine("Your name"));

    // A rename is held to the same rules; one to nothing but the server's name is refused, and said so.
    const FTestPlayer Eve = Match.Join("Eve");
    // Without the mark this is the name she has already. Her own name does not count as taken, so
    // she gets no number.
    Match.Game().ValidatePlayerName(&Eve.Controller(), "[BOT] Eve");
    Match.Session.Run(0.2);
    EXPECT_EQ(Match.Record(Eve.Id()).Name, "Eve");
    EXPECT_TRUE(Eve.HasChatLine("Your name was changed to \"Eve\""));
    Match.Game().ValidatePlayerName(&Eve.Controller(), "S\u0415RV\u0415R");
    Match.Session.Run(0.2);
    EXPECT_EQ(Match.Record(Eve.Id()).Name, "Eve");
    // A refusal reaches her as a notice, where a changed name is told in the chat.
    EXPECT_THAT(Eve.Controller().PendingNotices,
                testing::Contains("A name may not look like the server, a bot or team chat"));
}

// He hears why, in the chat, which he can read again.
TEST(Admission, AJoinerWhoseNameIsChangedIsToldWhy)
{
    FTestMatch Match;
    Match.Start();
    Match.Join("Bob");
    // Each row breaks a single rule, so there is one reason to expect. The empty name again stands
    // for the player's number.
    const struct
    {
        const char* Asked;
        const char* Given;
        const char* Why;
    } Cases[] = {
        {"Player", "", "every player needs a name of his own"},
        {"bob", "bob(2)", "that name is already taken on this server"},
        {"Jo\u200B  Jo", "Jo Jo", "a name holds only characters that show, with single spaces between its words"},
        {"Abcdefghijklmnopqrstuvwxyz", "Abcdefghijklmnopqrst", "a name has at most 20 characters"},
        {"*|KV|*Kim", "Kim", "the KV clan tag is only for clan members"},
        {"(Team) Ann", "Ann", "a name may not look like the server, a bot or team chat"},
    };
    for (const auto& Case : Cases)
    {
        const FTestPlayer Player = Match.Join(Case.Asked);
        Match.Session.Run(0.2);
        const std::string Given = *Case.Given ? Case.Given : Printf("#%03d", Player.Id());
        EXPECT_EQ(Match.Record(Player.Id()).Name, Given) << Case.Asked;
        EXPECT_TRUE(Player.HasChatLine(Printf("Your name was changed to \"%s\" because %s", Given, Case.Why)))
            << Case.Asked;
    }
}

// The address carries a name whole, whatever it holds, and none of it can pass for another option; what older
// clients sent, with "_" for each sign, reads as it stands.
TEST(Admission, ANameTravelsWholeInAnAddress)
{
    // The third name would bring in a password of its own if its "?" and "=" were not escaped; the
    // real one after it still has to be found. The blanks put round each name have to be gone on
    // arrival.
    for (const std::string Name : {"Red Baron", "(Team) Bob", "5% ?Password=x&y#z/:", "^1Zo\u00EB^7"})
    {
        const std::string Travelling = VornSanitizePlayerName(" " + Name + " ");
        const std::optional<FURL> Url = FURL::Parse("10.0.0.1:28960?VornName=" + Travelling + "?Password=sesame");
        ASSERT_TRUE(Url) << Name;
        EXPECT_EQ(UrlOptions::ParseOption(Url->Options, "Password"), "sesame") << Name;
        EXPECT_EQ(VornNameFromAddress(UrlOptions::ParseOption(Url->Options, "VornName")), Name) << Name;
        EXPECT_EQ(Travelling.find_first_of(" ?=&#/:"), std::string::npos) << Travelling;
    }
    // A colour code between blanks shows nothing, so the default name travels instead.
    EXPECT_EQ(VornSanitizePlayerName(" ^1 "), "Player");
    // A "%" without two hexadecimal digits behind it is no escape and stays as it is.
    for (const char* Old : {"_Team__Bob", "100%", "%4", "%G0"})
        EXPECT_EQ(VornNameFromAddress(Old), Old);
    // The first "%" is followed by "%4", so it stands for itself; "%41" after it is an "A".
    EXPECT_EQ(VornNameFromAddress("%%41"), "%A");
}

TEST(Admission, HonestNamesPlayAsTheyAreTyped)
{
    FTestMatch Match;
    Match.Start();
    Match.Join("Bob");
    // Each of the first rows comes close to a rule without breaking it: no brackets round BOT, no
    // blank after the first star, more than just SERVER. The names in other scripts carry up to
    // three marks on a letter, which is as many as are allowed.
    const struct
    {
        const char* Asked;
        const char* Given;
    } Cases[] = {
        {"Team Bob", "Team Bob"},
        {"Bobby", "Bobby"},
        {"BOT Zulu", "BOT Zulu"},
        {"*Star*", "*Star*"},
        {"Servers", "Servers"},
        {"SERVER Bob", "SERVER Bob"},
        {"Zo\u00EB", "Zo\u00EB"},
        {"Nguy\u1EC5n", "Nguy\u1EC5n"},
        {"\u05E9\u05B8\u05C1\u05DC\u05D5\u05B9\u05DD", "\u05E9\u05B8\u05C1\u05DC\u05D5\u05B9\u05DD"},
        {"\u0645\u064F\u062D\u064E\u0645\u0651\u064E\u062F", "\u0645\u064F\u062D\u064E\u0645\u0651\u064E\u062F"},
        {"\u0E01\u0E34\u0E48\u0E07", "\u0E01\u0E34\u0E48\u0E07"},
        {"\u0F56\u0F66\u0F92\u0FB2\u0F74\u0F56", "\u0F56\u0F66\u0F92\u0FB2\u0F74\u0F56"},
    };
    for (const auto& Case : Cases)
    {
        const FTestPlayer Player = Match.Join(Case.Asked);
        Match.Session.Run(0.2);
        EXPECT_EQ(Match.Record(Player.Id()).Name, Case.Given) << Case.Asked;
        EXPECT_FALSE(Player.HasChatLine("Your name")) << Case.Asked;
    }
}

// As many as real writing puts on one letter, in every script; never the same one twice, a ring, or a mark on nothing.
TEST(Admission, MarksOnOneLetterAreLimitedInEveryScript)
{
    const std::string Thai = "\u0E01", ToneMark = "\u0E48";
    // Three different marks stay on a letter and the rest are dropped, while a repeated one counts
    // once: five tone marks become one. The count begins again at the next letter. A mark at the
    // start or after a blank has no letter to sit on, and enclosing signs go wherever they are.
    const std::pair<std::string, std::string> Cases[] = {
        {Thai + ToneMark + ToneMark + ToneMark + ToneMark + ToneMark + "\u0E02", Thai + ToneMark + "\u0E02"},
        {Thai + "\u0E34\u0E48\u0E49\u0E4A\u0E4B\u0E47\u0E4C", Thai + "\u0E34\u0E48\u0E49"},
        {"\u05E9\u05C1\u05BC\u05B8\u05B4\u05B7\u05B6\u05BB", "\u05E9\u05C1\u05BC\u05B8"},
        {"\u0645\u064B\u064C\u064D\u064E\u064F\u0650\u0651\u0652", "\u0645\u064B\u064C\u064D"},
        {"Zoe\u0308 Nguye\u0302\u0303n", "Zoe\u0308 Nguye\u0302\u0303n"},
        {"\u0301\u0302Bo \u0301b", "Bo b"},
        {"K\u20DDey\u0489", "Key"},
    };
    for (const auto& [Asked, Given] : Cases)
        EXPECT_EQ(VornClampPlayerName(Asked), Given) << Asked;
}

TEST(Admission, NamesThatLookAlikeMatch)
{
    const struct
    {
        const char* A;
        const char* B;
        bool bMatch;
    } Cases[] = {
        {"Bob", "^1BOB", true},
        {"Iris", "iris", true},
        {"BiII", "Bill", true},
        {"B0b", "bob", true},
        {"Ma\u0433y", "Mary", false},
        {"\u0421\u0430t", "Cat", true},
        {"\u0411\u041E\u0411", "\u0431\u043E\u0431", true},
        {"Barn", "Bam", true},
        {"Bob", "Bo", false},
        {"Zo\u00EB", "Zoe", false},
        {"Zo\u00EB", "ZOE\u0308", true},
        {"\u0299\u1D0F\u0299", "Bob", true},
        {"\u0412\u043E\u044C", "bob", true},
        {"\u212Cob", "BOB", true},
        {"\uFF22\uFF4F\uFF42", "Bob", true},
        {"\u0405\u0415RV\u0415R", "server", true},
        {"\u05E9\u05DC\u05D5\u05DD", "\u05E9\u05DC\u05D5\u05E1", false},
        {"Jan", "Jon", false},
        {"\U0001D401ob", "Bob", true},
        {"Anna", "Hanna", false},
    };
    for (const auto& Case : Cases)
        EXPECT_EQ(VornNamesMatch(Case.A, Case.B), Case.bMatch) << Case.A << " " << Case.B;
}

TEST(Admission, ARenameIsRefusedWhenTheNameIsTakenOrItComesTooSoon)
{
    FTestMatch Match;
    Match.Start();
    const FTestPlayer Anna = Match.Join("Anna");
    Match.Join("Alpha");
    // Waits first and then asks, as a client does, with 0.1 s for the request to arrive. The
    // result is the server's name for her, whether it changed or not.
    const auto Rename = [&](const char* Name, double WaitSeconds) {
        Match.Session.Run(WaitSeconds);
        Anna.Controller().ServerSetVornName(Name);
        Match.Session.Run(0.1);
        return Match.Record(Anna.Id()).Name;
    };
    EXPECT_EQ(Rename("\u0391lpha", 0), "Anna");
    EXPECT_TRUE(Match.Logged("That name is already taken on this server"));
    EXPECT_EQ(Rename("Bea", 1), "Anna");
    EXPECT_TRUE(Match.Logged("Wait a moment before changing your name again"));
    // The same 1 s wait that was too short before is enough now, so a try that comes too soon does
    // not begin the wait anew.
    EXPECT_EQ(Rename("Bea", 1), "Bea");
}

TEST(Admission, APasswordKeepsStrangersOutAndPlayersInThroughAMapChange)
{
    FTestMatch Match({"-ServerPassword=sesame"});
    Match.Start();
    // No password and a wrong one get the same answer.
    EXPECT_EQ(GetRefusal(Match, ""), "Wrong server password");
    EXPECT_EQ(GetRefusal(Match, "?Password=barley"), "Wrong server password");

    const FTestPlayer Anna = Match.Join("Anna", {.LagMs = 100}, "?Password=sesame");
    // Somebody else at her address guesses meanwhile.
    for (int32 Guess = 0; Guess < 5; ++Guess)
        FVornPasswordGuard::Get().NoteWrongPassword(Anna.Machine.Host, FPlatformTime::Seconds());
    // Her address is locked out by now. She comes back from it on the new map, and must get in as
    // one who was already playing.
    Match.Game().ChangeMap("yard");
    ASSERT_TRUE(Match.Session.RunUntil(
        [&] { return Match.Game().CurrentMap == "yard" && Match.Game().CountHumanPlayers() == 1; }));
    Match.Session.Run(1);
    EXPECT_EQ(Anna.GameState().MapName, "yard");
    EXPECT_EQ(Match.Record(Anna.Id()).Name, "Anna");
    EXPECT_EQ(Match.Game().PrevMap, "arena");
    // Neither the command line's password nor the one in her address may end up in the log.
    EXPECT_FALSE(Match.Logged("sesame"));
    // The lockout still holds, so she came in in spite of it and not because it had run out.
    EXPECT_TRUE(FVornPasswordGuard::Get().FindLockout(Anna.Machine.Host, FPlatformTime::Seconds()));
}

TEST(Admission, EverybodyKeepsHisNameThroughAMapChange)
{
    FTestMatch Match;
    Match.Start();
    // The slowest to load the next map is welcomed there last.
    const FTestPlayer Anna = Match.Join("Anna", {.LagMs = 200}), Twin = Match.Join("anna"), Cas = Match.Join("Cas");
    // A name taken during play has to survive, not the one that he joined with.
    Cas.Controller().ServerSetVornName("Dirk");
    Match.Session.Run(0.5);
    const auto Names = [&] {
        return std::vector{Anna.Controller().PlayerState->GetPlayerName(),
                           Twin.Controller().PlayerState->GetPlayerName(),
                           Cas.Controller().PlayerState->GetPlayerName()};
    };
    ASSERT_THAT(Names(), testing::ElementsAre("Anna", "anna(2)", "Dirk"));

    Match.Game().ChangeMap("yard");
    ASSERT_TRUE(Match.Session.RunUntil(
        [&] { return Match.Game().CurrentMap == "yard" && Match.Game().CountHumanPlayers() == 3; }));
    Match.Session.Run(1);
    // Anna comes back last. If names were given out afresh in order of arrival, her twin would get
    // the plain name and she the number.
    EXPECT_THAT(Names(), testing::ElementsAre("Anna", "anna(2)", "Dirk"));
    EXPECT_EQ(Match.Record(Anna.Id()).Name, "Anna");
}

// The host's settings name him unless the address he started with names another, and either name lasts through the map
// change.
TEST(Admission, AHostPlaysUnderTheNameThatHeStartedWith)
{
    const struct
    {
        const char* Settings;
        const char* Option;
        const char* Given;
    } Cases[] = {{"Anna", "?VornName=Bob", "Bob"},
                 {"Anna", "", "Anna"},
                 {"Jan de Vries", "?VornName=Jan%20de%20Vries", "Jan de Vries"}};
    for (const auto& [Settings, Option, Given] : Cases)
    {
        FTestMatch Match;
        // Has to be set before the host starts, because the name is asked for then.
        FVornPlayerSettings::Get().PlayerName = Settings;
        Match.Server = &Match.Session.StartLocal(std::string("?listen?VornMap=arena") + Option);
        // Looks the controller up at each call, so that after the map change it reads the current
        // one.
        const auto Name = [&] { return Match.Server->GetController()->PlayerState->GetPlayerName(); };
        Match.Session.Run(0.2);
        EXPECT_EQ(Name(), Given);

        Match.Game().ChangeMap("yard");
        ASSERT_TRUE(Match.Session.RunUntil([&] { return Match.Game().CurrentMap == "yard"; }));
        Match.Session.Run(0.2);
        EXPECT_EQ(Name(), Given);
    }
}

// Everybody hears of a newcomer once, by the name that he plays under: not with a clan tag that is his no longer, nor
// again when the next map is loaded.
TEST(Admission, AJoinIsAnnouncedOnceByTheNameThatHePlaysUnder)
{
    FTestMatch Match;
    Match.Start();
    const FTestPlayer Anna = Match.Join("Anna");
    Match.Join("*|KV|*Bob");
    Match.Session.Run(0.5);
    EXPECT_TRUE(Anna.HasChatLine("Bob joined the game"));
    // The announcement has to wait for the cleaned name; one made too early would show the tag.
    EXPECT_FALSE(Anna.HasChatLine("|KV|"));

    Match.Game().ChangeMap("yard");
    ASSERT_TRUE(Match.Session.RunUntil(
        [&] { return Match.Game().CurrentMap == "yard" && Match.Game().CountHumanPlayers() == 2; }));
    Match.Join("Cas");
    Match.Session.Run(0.5);
    // Shows that joins are announced on the new map too, so that the two missing lines below mean
    // something. Bob's line from the old map is no longer in her chat.
    EXPECT_TRUE(Anna.HasChatLine("Cas joined the game"));
    EXPECT_FALSE(Anna.HasChatLine("Anna joined the game"));
    EXPECT_FALSE(Anna.HasChatLine("Bob joined the game"));
}

// One who waits at the join overlay when the map changes stays on the server, unjoined: he is not announced again, and
// he passes the overlay on the next map, also where the one who was in the field need not.
TEST(Admission, APlayerAtTheJoinOverlayThroughAMapChangeIsNotAnnouncedAgain)
{
    FConsoleVariable& OverlayMode = *FConsoleVariable::Find("vorn.JoinOverlay");
    // Console variables outlast the match, so the old value is kept and put back at the end for
    // the tests that follow.
    const double Mode = OverlayMode.GetDouble();
    OverlayMode.Set(1);
    FTestMatch Match({FTestMatch::WithJoinOverlay});
    Match.Start();
    const FTestPlayer Anna = Match.Join("Anna"), Dora = Match.Join("Dora");
    ASSERT_TRUE(Match.Session.RunUntil([&] { return Anna.Controller().JoinOverlay && Dora.Controller().JoinOverlay; }));
    // From here on the two differ: Anna is in the field, Dora still waits at the overlay.
    Anna.Controller().JoinFromOverlay();
    Match.Session.Run(0.5);
    ASSERT_TRUE(Anna.HasChatLine("Dora joined the game"));

    Match.Game().ChangeMap("yard");
    ASSERT_TRUE(Match.Session.RunUntil(
        [&] { return Match.Game().CurrentMap == "yard" && Match.Game().CountHumanPlayers() == 2; }));
    // Dora's overlay comes up again on the new map; only after that is it worth looking whether
    // Anna was spared hers.
    ASSERT_TRUE(Match.Session.RunUntil([&] { return Dora.Controller().JoinOverlay != nullptr; }));
    Match.Session.Run(1);
    EXPECT_FALSE(Anna.Controller().JoinOverlay);
    EXPECT_FALSE(Anna.HasChatLine("Dora joined the game"));
    EXPECT_FALSE(Dora.HasChatLine("Dora joined the game"));
    EXPECT_FALSE(Anna.HasChatLine("Anna joined the game"));
    OverlayMode.Set(Mode);
}

TEST(Admission, AnAddressBanEndsWhenItsTimeIsUp)
{
    FTestMatch Match;
    Match.Start();
    FVornAddressBans::Get().ReplaceBackendList(FJson::Parse(R"([{"ip": "10.0.0.2"},
        {"ip": "10.0.0.3", "reason": "Rude", "expires_at": "2999-01-01 10:00:00"},
        {"ip": "10.0.0.4", "expires_at": "2001-01-01T10:00:00+02:00"}])"));
    Match.Session.Run(2);
    EXPECT_EQ(GetRefusal(Match, ""), "Banned from this server: No reason");
    EXPECT_EQ(GetRefusal(Match, ""), "Banned from this server: Rude");
    EXPECT_EQ(GetRefusal(Match, ""), "");
}

TEST(Admission, TheHostOfAnAddressHasNoPort)
{
    // What follows a colon is a port when it is the sole colon. An IPv6 address has more of them
    // and is left whole, here even with its brackets and port.
    const std::pair<const char*, const char*> Cases[] = {
        {"1.2.3.4:5", "1.2.3.4"}, {"host", "host"}, {"[::1]:5", "[::1]:5"}, {"fe80::1", "fe80::1"}};
    for (const auto& [Address, Host] : Cases)
        EXPECT_EQ(HostFromAddress(Address), Host);
}

TEST(Admission, TheRosterKnowsAPlayerOnceAndForTwoMinutes)
{
    // Written down at second 100, so good up to and including 220. A player with an id is known by
    // it, whatever he calls himself now; id 0 says nothing, so there the name decides, without
    // regard to case. The last field says whether he had joined.
    FVornJoinRoster Roster{{{7, "Bob"}, {0, "^1Offline"}, {9, "Laat"}, {5, "Wacht", "10.0.0.5:1", false}}, 100};
    EXPECT_FALSE(Roster.TakeKnownPlayer(5, "Wacht", 101)) << "he was still at the join overlay";
    // Though not let in as a known player, he is still found by his address, which gives him back
    // his name.
    EXPECT_EQ(Roster.FindFormerName("10.0.0.5:1", 101), "Wacht");
    EXPECT_TRUE(Roster.TakeKnownPlayer(7, "Anders", 102));
    // Taking a player strikes him off, so nobody can come in on the same entry again.
    EXPECT_FALSE(Roster.TakeKnownPlayer(7, "Bob", 103));
    EXPECT_TRUE(Roster.TakeKnownPlayer(0, "^1offline", 104));
    EXPECT_FALSE(Roster.TakeKnownPlayer(9, "Laat", 221));
    // Asked after the refusal at 221 on purpose: being too late does not strike the entry off.
    EXPECT_TRUE(Roster.TakeKnownPlayer(9, "Laat", 220));
}

TEST(Admission, ANewcomerWaitsAtTheOverlayAndThenForHisClass)
{
    FTestMatch Match({FTestMatch::WithJoinOverlay});
    Match.Start();
    const FTestPlayer Anna = Match.Join("Anna");
    ASSERT_TRUE(Match.Session.RunUntil([&] { return Anna.Controller().JoinOverlay != nullptr; }));
    EXPECT_TRUE(Anna.Controller().IsSpectating());

    Anna.Controller().JoinFromOverlay();
    ASSERT_TRUE(Match.Session.RunUntil([&] { return Anna.Controller().IsClassMenuOpen(); }));
    // Past the overlay he is in the game but has no body until he has picked a class.
    EXPECT_EQ(Anna.Character(), nullptr);

    Anna.Controller().ServerSelectClass(0);
    // Both are awaited, since the body and the closing of the menu need not reach the client at
    // the same moment.
    ASSERT_TRUE(Match.Session.RunUntil([&] { return Anna.Character() && !Anna.Controller().IsClassMenuOpen(); }));
    EXPECT_EQ(Anna.Character()->PrimaryId, "garand");
    EXPECT_FALSE(Anna.Controller().IsSpectating());
}

TEST(Admission, TheViewBehindTheOverlayStaysUnderTheRoofOverTheSpawns)
{
    FTestMatch Match({FTestMatch::WithJoinOverlay});
    Match.Start();
    // A low roof over every spawn point of the arena.
    constexpr double RoofZ = 200;
    // Has to be in place before she joins, as the view is chosen when the overlay comes up.
    Match.Server->GetWorld().SpawnActor<ATestSolid>()->AddBox({-500, -5600, RoofZ}, {6500, -4500, RoofZ + 60});
    const FTestPlayer Anna = Match.Join("Anna");
    ASSERT_TRUE(Match.Session.RunUntil([&] { return Anna.Controller().JoinOverlay != nullptr; }));

    FVector Eye;
    FRotator Facing;
    Anna.Controller().GetPlayerViewPoint(Eye, Facing);
    // Under the roof, yet higher than the middle of a standing body, and still near the spawns,
    // whose Y is about -5080. An eye simply lifted above the spawn would look down on the roof.
    EXPECT_LT(Eye.Z, RoofZ);
    EXPECT_GT(Eye.Z, AVornCharacter::StandingHalfHeightCm);
    EXPECT_NEAR(Eye.Y, -5080, 100);
}
