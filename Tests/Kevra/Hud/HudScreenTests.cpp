/*
 * Plays a hunter's client through the states of a match and checks which texts and shapes her HUD
 * draws, where and in which colours. Some tests act on the server and run the match so that the
 * result travels to the client; others write the client's state directly and draw without a match
 * frame, which leaves that state in place. Each draw replaces the list that the search helpers
 * read. Fades and notices run on the platform clock, so tests move it forward by chosen steps to
 * see a notice come, stay and go.
 */
#include "Backend/VornRank.h"
#include "Combat/VornExplosive.h"
#include "Engine/Core/Clock.h"
#include "Engine/Core/Text.h"
#include "Engine/Framework/HUD.h"
#include "Engine/Widgets/Canvas.h"
#include "Engine/Widgets/DrawList.h"
#include "Engine/Widgets/Viewport.h"
#include "Hud/VornAimMarkers.h"
#include "Overlays/VornQuickMenu.h"
#include "Settings/VornPlayerSettings.h"
#include "Support/Game/TestMatch.h"
#include "Text/VornPalette.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <gtest/gtest.h>

namespace Palette = VornUI::Palette;

namespace
{
// Anna, a hunter on a client, with a bot on either side. Her screen has one pixel to the unit.
class Hud : public testing::Test
{
protected:
    // Notices are shown one after another, so any left over from the join would hold up those that
    // a test adds.
    Hud()
    {
        Anna.Viewport().SetSize({1600, 900});
        Match.StartRound({Zombie});
        Match.Place(Anna.Id(), 0, 0);
        Anna.Controller().PendingNotices.clear();
        Watch(0.1);
    }

    // Called from the initialiser of Anna, so it may use only Match, which is declared above her.
    FTestPlayer StartAndJoin()
    {
        Match.Start();
        return Match.Join("Anna");
    }

    // Without running the match, so that a test can stage what the client knows.
    void Draw(double SecondsLater = 0)
    {
        FPlatformTime::Advance(SecondsLater);
        Drawn = {};
        UCanvas Canvas(Anna.Viewport(), Drawn);
        Anna.Controller().GetHUD()->Render(Canvas);
    }

    // The first frame lets the HUD notice a change, and the second, half a second later, shows it
    // after its fade.
    void DrawFadedIn()
    {
        Draw();
        Draw(0.5);
    }

    // Runs the match before each frame, so what the server sends can replace what a test has
    // staged; use Draw after staging. A time of one FrameSeconds gives exactly one frame.
    void Watch(double Seconds)
    {
        for (double Elapsed = 0; Elapsed < Seconds; Elapsed += FTestSession::FrameSeconds)
        {
            Match.Session.Step();
            Draw();
        }
    }

    // TShape must be one of the shapes that an element can hold. The copies come in the order of
    // drawing and stay valid after the next Draw has replaced the list.
    template <typename TShape, typename TFilter>
    std::vector<TShape> FindAll(const TFilter& Filter) const
    {
        std::vector<TShape> Found;
        for (const FDrawElement& Element : Drawn.Elements)
            if (const TShape* Shape = std::get_if<TShape>(&Element.Shape); Shape && Filter(*Shape))
                Found.push_back(*Shape);
        return Found;
    }

    // Compares whole texts: "HUNTER" does not find "HUNTERS". If several match, the first one
    // drawn is returned. A miss fails the test but returns an empty text, so that the checks after
    // it still run.
    FDrawText Find(std::string_view Line) const
    {
        const auto Found = FindAll<FDrawText>([&](const FDrawText& Text) { return Text.Text == Line; });
        EXPECT_FALSE(Found.empty()) << Line << " is not among " << testing::PrintToString(Drawn.GetTexts());
        return Found.empty() ? FDrawText() : Found.front();
    }

    void ExpectShown(std::initializer_list<std::string_view> Lines) const
    {
        for (const std::string_view Line : Lines)
            Find(Line);
    }

    // For lines that may be absent: unlike Find it records no failure.
    bool Shows(std::string_view Line) const { return Contains(Drawn.GetTexts(), Line); }

    // A zombie whom only the client knows, as the scoreboard lists him.
    AVornPlayerState& AddZombie(int32 Index, int32 Score) const
    {
        // Spawned in the client's own world and without a character, so he is on the scoreboard
        // but not in the field.
        auto& Extra = *Anna.Machine.GetWorld().SpawnActor<AVornPlayerState>();
        Extra.SetPlayerName(Printf("P%d", Index));
        Extra.Team = EVornTeam::Zombie;
        Extra.VornScore = Score;
        return Extra;
    }
    AVornPlayerState& State() const { return *Anna.Controller().GetVornPlayerState(); }

    // Anna and the bots are made from the match, so it must stay declared above them.
    FTestMatch Match{{"-VornNoKillcam"}};
    const FTestPlayer Anna = StartAndJoin();
    const int32 Zombie = Match.AddStandingBot();
    // Only Zombie is named when the round starts, which leaves this bot a hunter on Anna's side.
    const int32 Mate = Match.AddStandingBot();
    FDrawList Drawn;
};

// The same set-up under a second suite name, so that these tests can be picked by it.
class FriendlyNames : public Hud
{
};
} // namespace

TEST_F(Hud, ALivingHunterSeesHisPanelsUntilTheScoresOrTheClassMenuCoverThem)
{
    ExpectShown({"HUNTER", "100", "HUNTERS", "ZOMBIES", "N", "OFFLINE · PROGRESS IS NOT SAVED"});

    Anna.Controller().bShowScores = true;
    Watch(0.3);
    ExpectShown({"ARENA", "Anna", "BOT", "–"});
    // A section's head stands 14 into the table and 6 below the rule over it; the board is 1000 wide at 70.
    EXPECT_EQ(Find("HUNTERS").Position, FVector2D(300 + 30 + 14, 70 + 138 + 6));
    EXPECT_FALSE(Shows("HUNTER"));

    Anna.Controller().OpenClassMenu(0);
    Draw();
    EXPECT_TRUE(Drawn.Elements.empty());

    // The performance line is the one thing that the class menu does not hide. Frames of a
    // sixtieth of a second take 16.7 ms, and the worst is shown in whole milliseconds.
    FVornPlayerSettings::Get().ShowPerformance = true;
    Watch(1.2);
    ASSERT_EQ(Num(Drawn.GetTexts()), 1);
    EXPECT_TRUE(Drawn.GetTexts()[0].starts_with("60 FPS  ·  16.7 MS  ·  MAX 17 MS  ·  PING ")) << Drawn.GetTexts()[0];
}

TEST_F(Hud, ThePerformanceLineShowsNoMeanFrameAboveItsWorst)
{
    // Reads both times back from the text on the screen. The frame rate is matched but not stored,
    // so two conversions are a full success.
    const auto ReadLine = [&] {
        double Ms = 0, WorstMs = 0;
        const std::vector<std::string> Texts = Drawn.GetTexts();
        const auto Line = std::ranges::find_if(Texts, [](const auto& Text) { return Str::Contains(Text, " FPS "); });
        if (Line != Texts.end())
            EXPECT_EQ(std::sscanf(Line->c_str(), "%*d FPS  ·  %lf MS  ·  MAX %lf MS", &Ms, &WorstMs), 2) << *Line;
        else
            ADD_FAILURE() << "No performance line among " << testing::PrintToString(Texts);
        return std::pair(Ms, WorstMs);
    };
    FVornPlayerSettings::Get().ShowPerformance = true;
    Watch(0.6);

    // The frame is late on the clock, but the world's step does not see it: it came after the HUD was drawn.
    Match.Session.Step();
    // Only the clock jumps, by 700 ms. A worst frame taken from the world's step would miss it,
    // while the mean taken from the clock would not, and the line would contradict itself.
    Draw(0.7);
    const auto [Ms, WorstMs] = ReadLine();
    EXPECT_GE(WorstMs, 700);
    EXPECT_GE(WorstMs, Ms);

    // Switched off in the middle of a window: the time without the line is none of its frames.
    Watch(0.2);
    FVornPlayerSettings::Get().ShowPerformance = false;
    // Were these three seconds counted as one frame, the worst would read about 3000 ms instead of
    // 17.
    Watch(3);
    FVornPlayerSettings::Get().ShowPerformance = true;
    Watch(FTestSession::FrameSeconds);
    EXPECT_EQ(ReadLine(), std::pair(16.7, 17.0));
}

TEST_F(Hud, TheLowHealthWarningDoesNotFlickerAtItsThreshold)
{
    // The order matters. 27 gives no warning on the way down, but once 25 has set it off, 29 keeps
    // it on and 30 ends it.
    const std::pair<int32, bool> Steps[] = {{27, false}, {25, true}, {29, true}, {30, false}};
    for (const auto& [Health, bWarns] : Steps)
    {
        State().Health = Health;
        Draw();
        EXPECT_EQ(Shows("LOW HEALTH"), bWarns) << Health;
    }
}

TEST_F(Hud, TheAmmoWarningFollowsTheClipAndTheReserve)
{
    // Given on the server, so it takes some match frames to reach the client's character.
    Match.Character(Anna.Id()).GiveWeaponFull("stg44");
    Watch(1);
    ExpectShown({"STG 44"});
    // The cases below rest on a clip of 30: 12 rounds are 40 percent of it and call for a reload,
    // 13 do not.
    ASSERT_EQ(Anna.Character()->GetActiveWeaponStats().ClipSize, 30);

    const struct
    {
        int32 Clip, Reserve;
        std::string_view Warning;
    } Cases[] = {{13, 9, ""}, {12, 9, "RELOAD"}, {1, 0, "LOW AMMO"}, {0, 0, "NO AMMO"}};
    // With nothing in reserve a reload cannot help, so the warning is LOW AMMO, and NO AMMO once
    // the clip is empty too. One case never shows two of them.
    for (const auto& Case : Cases)
    {
        Anna.Character()->SetAmmo(Anna.Character()->Slot, Case.Clip, Case.Reserve);
        Draw();
        for (const std::string_view Warning : {"RELOAD", "LOW AMMO", "NO AMMO"})
            EXPECT_EQ(Shows(Warning), Warning == Case.Warning) << Warning << " at " << Case.Clip;
    }
}

TEST_F(Hud, TheWeaponPanelsHintsAre18Apart)
{
    Anna.Character()->Grenades = 2;
    Draw();

    // The key caps of the hints are recognised by their fill and their row, as a box has no name
    // to search for.
    const auto Caps = FindAll<FDrawBox>([](const FDrawBox& Box) {
        return Box.Brush.Color == Palette::Background.WithAlpha(0.55) && Box.Rect.Y == 834;
    });
    ASSERT_EQ(Num(Caps), 2);
    // The gap is measured from the end of the weapon's name to the rightmost cap, whose hint
    // follows it.
    const double FirstCapLeft = std::ranges::max(Caps, {}, [](const FDrawBox& Cap) { return Cap.Rect.X; }).Rect.X;
    const FDrawText Switch = Find("COLT .45");
    const double SwitchRight = Switch.Position.X + Anna.Viewport().GetTextMeasurer().GetWidth(Switch.Text, Switch.Font);
    // Text stands on whole pixels.
    EXPECT_NEAR(FirstCapLeft - SwitchRight, 18, 0.5);
}

TEST_F(Hud, TheHealthPanelFitsItsTeamTagToTheLabelUnspacedAndTheDeathScreenToTheLabelAsDrawn)
{
    const struct
    {
        bool bAlive;
        int32 MeasuredSpacing;
    } Cases[] = {{true, 0}, {false, 40}};
    for (const auto& Case : Cases)
    {
        State().bAlive = Case.bAlive;
        DrawFadedIn();
        const FDrawText Label = Find("HUNTER");
        const auto Tags = FindAll<FDrawBox>([&](const FDrawBox& Box) {
            return Box.Brush.Color == Palette::Olive && Box.Rect.Contains(Label.Position);
        });
        ASSERT_EQ(Num(Tags), 1) << Case.bAlive;
        EXPECT_EQ(Label.Font.LetterSpacing, 40) << Case.bAlive;
        // The label itself is drawn with a spacing of 40 in both cases. Only the width of the tag
        // differs: the living hunter's is measured as if the letters had no spacing, the dead
        // one's as they are drawn. Padding adds 18 to either.
        const FFontInfo Measured{Label.Font.Face, Label.Font.Size, Case.MeasuredSpacing};
        EXPECT_NEAR(Tags[0].Rect.Width, Anna.Viewport().GetTextMeasurer().GetWidth(Label.Text, Measured) + 18, 1e-6)
            << Case.bAlive;
    }
}

TEST_F(Hud, AOneLetterKeyKeepsTheRoomOfItsHintThoughItsCapIsWider)
{
    const struct
    {
        std::function<void()> Stage;
        const char *Key, *NextText;
        // The distance from the cap's left edge to the words after it: 34 for the notice and 40
        // for the killcam. A cap wider than its room must not push the words along.
        double RoomAndGap;
    } Cases[] = {
        {[&] { Anna.Controller().PendingNotices = {"5 kill streak: Bundled grenade! Press G to throw"}; }, "G",
         "PRESS TO THROW", 24 + 10},
        {[&] {
             Anna.Controller().KillcamView = {
                 .bActive = true, .bSkippable = true, .bPlaying = true, .Seconds = 3, .SkipKeyName = "F"};
         },
         "F", "TO SKIP", 30 + 10},
    };
    for (const auto& Case : Cases)
    {
        Case.Stage();
        DrawFadedIn();
        const FDrawText Key = Find(Case.Key);
        // The cap is the box with the key fill that the letter stands in, which tells it from
        // other caps on the screen.
        const auto Caps = FindAll<FDrawBox>([&](const FDrawBox& Box) {
            return Box.Brush.Color == Palette::Background.WithAlpha(0.55) && Box.Rect.Contains(Key.Position);
        });
        ASSERT_EQ(Num(Caps), 1) << Case.Key;
        // Text stands on whole pixels.
        EXPECT_NEAR(Find(Case.NextText).Position.X - Caps[0].Rect.X, Case.RoomAndGap, 0.5) << Case.Key;
    }
}

TEST_F(Hud, TheRewardPromptNamesTheNewestRewardAndCountsTheOthers)
{
    Draw();
    EXPECT_FALSE(Shows("F F"));

    State().Rewards = {EVornStreakReward::Boomnade};
    Draw();
    ExpectShown({"F F", "BOOMNADE"});
    EXPECT_FALSE(std::ranges::any_of(Drawn.GetTexts(), [](const std::string& Text) { return Text.ends_with("MORE"); }));

    // The newest reward is the last in the list. It is named, and the 3 - 1 = 2 before it are only
    // counted.
    State().Rewards = {EVornStreakReward::Mine, EVornStreakReward::Beartrap, EVornStreakReward::SentryGun};
    Draw();
    const FDrawText Key = Find("F F"), Name = Find("SENTRY GUN"), More = Find("+2 MORE");
    EXPECT_FALSE(Shows("MINE"));
    EXPECT_EQ(Name.Color, Palette::Amber);
    EXPECT_LT(Key.Position.X, Name.Position.X);
    EXPECT_LT(Name.Position.X, More.Position.X);
}

TEST_F(Hud, TheXpBarRunsFromThisLevelToTheNext)
{
    const auto GetFill = [&] {
        const auto Bars =
            FindAll<FDrawBox>([](const FDrawBox& Box) { return Box.Brush.Color == Palette::Text.WithAlpha(0.8); });
        // The bar at its full length spans the screen, so its width over 1600 is the share that is
        // filled. No bar counts as zero.
        return Bars.empty() ? 0 : Bars[0].Rect.Width / 1600;
    };
    State().bHasAccount = true;
    // At this much XP there is no next level to run towards, so the bar is full.
    State().Xp = VornRank::PrestigeXp;
    Draw();
    EXPECT_EQ(GetFill(), 1);
    ExpectShown({"65"});

    // Halfway between two rows fills half of the bar. Rows count from 0 and levels from 1, so row
    // 10 shows as level 11.
    State().Xp = (VornRank::GetRow(10).Xp + VornRank::GetRow(11).Xp) / 2;
    Draw();
    EXPECT_NEAR(GetFill(), 0.5, 0.01);
    ExpectShown({"11"});
}

TEST_F(Hud, NoticesOfOneFrameAreShownInTurnEachForItsOwnTime)
{
    // The server's own copy of Anna's controller. A notice called on it is sent to her client,
    // where the three arrive together.
    auto& OnServer = *Match.Server->Find(&Anna.Controller());
    OnServer.ClientNotice("Promoted to Corporal!");
    OnServer.ClientNotice("5 kill streak: Bundled grenade ready! Double-tap F");
    OnServer.ClientNotice("Too close");
    // The checks come after 9.5, 19.5, 23.5 and 24.5 seconds. They fit about ten seconds each for
    // the promotion and the streak, and four for the plain notice.
    Watch(9.5);
    ExpectShown({"PROMOTED", "CORPORAL", "LEVEL 1"});
    Watch(10);
    ExpectShown({"5 KILL STREAK", "BUNDLED GRENADE", "F F", "DOUBLE-TAP TO USE"});
    Watch(4);
    ExpectShown({"TOO CLOSE"});
    Watch(1);
    EXPECT_FALSE(Shows("TOO CLOSE"));
}

// The server reminds a player who waits for his class every five seconds: however long he stays in the class menu,
// what it was told before waits behind the reminders.
TEST_F(Hud, ANoticeOutlastsTheRemindersOfALongStayInTheClassMenu)
{
    auto& OnServer = *Match.Server->Find(&Anna.Controller());
    Anna.Controller().OpenClassMenu(0);
    OnServer.ClientNotice("Too close");
    // Twelve reminders five seconds apart make a minute in the menu. If they pushed older notices
    // out of the queue, or the clock wore those down, "Too close" would be lost.
    for (int32 Reminder = 0; Reminder < 12; ++Reminder)
    {
        OnServer.ClientNotice(VornPickClassNotice);
        // The reminder needs a few match frames to reach the client before the HUD is drawn.
        Match.Session.Run(0.2);
        Draw(5);
    }
    Anna.Controller().CloseClassMenu();
    DrawFadedIn();
    ExpectShown({"TOO CLOSE"});
}

TEST_F(Hud, NoticesWaitBehindTheClassMenuAndARepeatedReminderShowsOnce)
{
    Anna.Controller().OpenClassMenu(0);
    // Each notice is followed by a frame five seconds later, longer than a plain one is shown.
    // None may count as seen while the menu covers it.
    for (const char* Notice : {"Pick a class", "Promoted to Corporal!", "Pick a class", "Too close"})
    {
        Anna.Controller().PendingNotices.push_back(Notice);
        Draw(5);
    }
    Anna.Controller().CloseClassMenu();
    DrawFadedIn();
    ExpectShown({"PICK A CLASS"});
    // Four seconds use up the reminder, and the frame after lets the next notice fade in.
    Draw(4);
    Draw(0.5);
    ExpectShown({"CORPORAL"});
    // A promotion is shown for longer than a plain notice, hence ten seconds instead of four.
    Draw(10);
    Draw(0.5);
    ExpectShown({"TOO CLOSE"});
    Draw(4);
    Draw(0.5);
    EXPECT_FALSE(Shows("PICK A CLASS") || Shows("TOO CLOSE"));

    // The server's own reminder is moot for a player who is in the field, even once it shows.
    Anna.Controller().OpenClassMenu(0);
    // This is the server's reminder itself, not the similar text used above, and the HUD treats it
    // by the player's state: Anna is alive, so it is passed over for the notice behind it.
    Anna.Controller().PendingNotices = {VornPickClassNotice, "Too close"};
    Draw();
    Anna.Controller().CloseClassMenu();
    DrawFadedIn();
    ExpectShown({"TOO CLOSE"});
    // Lets "Too close" run out, so that the reminder does not have to wait behind it.
    Draw(4.5);
    Anna.Controller().PendingNotices = {VornPickClassNotice};
    State().bAlive = false;
    DrawFadedIn();
    ExpectShown({"PICK A CLASS TO SPAWN (X)"});
    // The prompt must vanish in the very next frame, not when its time is up.
    State().bAlive = true;
    Draw();
    EXPECT_FALSE(Shows("PICK A CLASS TO SPAWN (X)"));

    // Nor for one who has gone to the spectators meanwhile: he comes back by !back, and no class spawns him.
    Anna.Controller().PendingNotices = {VornPickClassNotice};
    State().bAlive = false;
    DrawFadedIn();
    ExpectShown({"PICK A CLASS TO SPAWN (X)"});
    State().Team = EVornTeam::Spectator;
    Draw();
    EXPECT_FALSE(Shows("PICK A CLASS TO SPAWN (X)"));
    ExpectShown({"TYPE !BACK TO PLAY"});
}

TEST_F(Hud, HeldScoresHoldBackTheNoticesUntilTheyAreLetGo)
{
    Anna.Controller().bShowScores = true;
    Anna.Controller().PendingNotices = {"Too close"};
    // Half a second passes with the scores held, and the notice must still be waiting afterwards.
    DrawFadedIn();
    EXPECT_FALSE(Shows("TOO CLOSE"));
    Anna.Controller().bShowScores = false;
    DrawFadedIn();
    ExpectShown({"TOO CLOSE"});
}

TEST_F(Hud, ChatTagsItsLinesAndNeverStartsInTheMiddleOfAMessage)
{
    const double Now = FPlatformTime::Seconds();
    // Each line tests one way of reading a message. "(Team)", "*" and "SERVER:" become tags, a
    // name ends at its first colon, so "go: left" stays whole, and a system line is not split at
    // all. The oldest message wraps into two lines and does not fit entirely, so it is left out as
    // a whole. The name of 40 letters is cut to 23 and dots.
    Anna.Controller().ChatLines = {
        {"Old: " + std::string(50, 'a') + " " + std::string(20, 'b'), EVornChatKind::Hunter, Now},
        {"(Team) Ben: go: left", EVornChatKind::Zombie, Now},
        {"* No such command", EVornChatKind::Server, Now},
        {"SERVER: Welcome to the yard", EVornChatKind::Server, Now},
        {"Cas joined: hello", EVornChatKind::System, Now},
        {std::string(40, 'W') + ": hi", EVornChatKind::Hunter, Now},
    };
    Draw(1);
    ExpectShown({"TEAM", "go: left", "SERVER", "No such command", "Welcome to the yard", "Cas joined: hello",
                 std::string(23, 'W') + "...:"});
    EXPECT_EQ(Find("Ben:").Color, Palette::Green);
    EXPECT_EQ(Find(std::string(23, 'W') + "...:").Color, Palette::Olive);
    EXPECT_FALSE(Shows("Old:") || Shows(std::string(20, 'b')) || Shows("SERVER: Welcome to the yard"));

    // The messages are now 11.1 seconds old, past the time that they stay up.
    Draw(10.1);
    EXPECT_FALSE(Shows("SERVER"));
}

TEST_F(Hud, AZombieSpeaksInGreenAndAnyoneElseInOliveInPublicAndTeamChatAlike)
{
    const double Now = FPlatformTime::Seconds();
    // The kind of each message says which side the speaker is on. The "(Team)" in front of it must
    // not change his colour, and a spectator gets the same olive as a hunter.
    Anna.Controller().ChatLines = {
        {"Zed: brains", EVornChatKind::Zombie, Now},
        {"(Team) Hank: cover me", EVornChatKind::Hunter, Now},
        {"Sam: watching", EVornChatKind::Spectator, Now},
        {"(Team) Zoe: flank", EVornChatKind::Zombie, Now},
    };
    Draw(1);
    for (const auto& [Speaker, Color] : {std::pair{"Zed:", Palette::Green}, std::pair{"Hank:", Palette::Olive},
                                         std::pair{"Sam:", Palette::Olive}, std::pair{"Zoe:", Palette::Green}})
        EXPECT_EQ(Find(Speaker).Color, Color) << Speaker;
}

TEST_F(Hud, ABittenHunterSeesHisKillerAndComesBackAsAZombie)
{
    // Damage on the server far beyond a hunter's health, so that the death, the killer and the new
    // team all reach the client as in a real match.
    Match.Game().Rules.ApplyDamage(Anna.Id(), Zombie, 1000, true, false, "bash");
    Watch(0.6);
    // Without a killcam he is asked for his zombie's class at once.
    Anna.Controller().CloseClassMenu();
    Draw();
    ExpectShown({"DEATHCAM", "KILLED BY", "YOU GOT BIT. NOW GO BITE SOMEONE.", "BACK AS A", "ZOMBIE", "Anna"});
    // The killer's name is drawn in capitals and in the colour of his side.
    EXPECT_EQ(Find(Str::ToUpper(Match.Record(Zombie).Name)).Color, Palette::Green);
    EXPECT_FALSE(Shows("HUNTERS"));

    // The view names no killer, so a question mark takes his place, and 3.24 seconds are shown as
    // 3.2. The killcam replaces the death screen although Anna is still dead.
    Anna.Controller().KillcamView = {
        .bActive = true, .bRound = true, .VictimName = "Anna", .bPlaying = true, .Seconds = 3.24f};
    DrawFadedIn();
    ExpectShown({"ROUND KILLCAM", "ANNA WAS THE LAST HUNTER. KILLED BY", "?", "3.2", "NEW ROUND AFTER THE REPLAY"});
    EXPECT_FALSE(Shows("DEATHCAM"));
}

TEST_F(Hud, WhoWaitsForHisClassIsAskedForItAndNotToldThatHeDied)
{
    Match.Game().Rules.StartNewRound(Zombie);
    Watch(0.5);
    Anna.Controller().CloseClassMenu();
    // Runs through the pause at the start of the round, so that only the missing class keeps her
    // out of the field. The assertions below confirm both.
    Watch(5);
    ASSERT_EQ(Anna.GameState().Phase, EVornRoundPhase::Round);
    ASSERT_FALSE(State().bAlive);
    DrawFadedIn();
    ExpectShown({"PICK A CLASS TO SPAWN (X)"});
    EXPECT_FALSE(Shows("YOU DIED") || Shows("DEATHCAM"));
    // He has no character yet: no health, clock, XP line or crosshair of one.
    EXPECT_FALSE(Shows("HUNTER") || Shows("100") || Shows("HUNTERS"));
    EXPECT_FALSE(std::ranges::any_of(Drawn.GetTexts(), [](const std::string& Text) { return Text.ends_with(" XP"); }));
    const FVector2D Middle = Anna.Viewport().GetSize() / 2;
    // A crosshair would put boxes close to the middle, so none may have its centre within 60
    // pixels of it.
    EXPECT_TRUE(
        FindAll<FDrawBox>([&](const FDrawBox& Box) { return (Box.Rect.GetCenter() - Middle).Size() < 60; }).empty());
}

TEST_F(Hud, WhoWaitsForHisClassInThePauseSeesTheNewRoundButNoPanelsOfACharacter)
{
    Match.Game().Rules.StartNewRound(Zombie);
    Watch(0.5);
    Anna.Controller().CloseClassMenu();
    Watch(0.5);
    ASSERT_EQ(Anna.GameState().Phase, EVornRoundPhase::Pause);
    const FVector2D Middle = Anna.Viewport().GetSize() / 2;
    // First before his class is picked, then while the pause still holds him out of the field after it.
    for (const bool bPicked : {false, true})
    {
        if (bPicked)
        {
            // Asks the server for a class from the client. The short wait brings back the answer
            // but must end before the pause does.
            Anna.Controller().ServerSelectClass(1);
            Watch(0.3);
            ASSERT_EQ(Anna.GameState().Phase, EVornRoundPhase::Pause);
            ASSERT_FALSE(State().bAwaitingClass);
        }
        ASSERT_FALSE(State().bAlive);
        DrawFadedIn();
        ExpectShown({"NEW ROUND"});
        EXPECT_FALSE(Shows("HUNTER") || Shows("100")) << bPicked;
        EXPECT_TRUE(
            FindAll<FDrawBox>([&](const FDrawBox& Box) { return (Box.Rect.GetCenter() - Middle).Size() < 60; }).empty())
            << bPicked;
    }
}

TEST_F(Hud, AColouredNameDoesNotColourTheWordsAfterIt)
{
    FVornKillcamView& View = Anna.Controller().KillcamView;
    View.bActive = View.bPlaying = View.bRound = true;
    View.KillerName = "Bot";
    // A coloured name breaks the line into runs, so the words after it form a text of their own
    // that starts with a space. A plain name shares their colour and stays in one text with them.
    const std::pair<const char*, const char*> Cases[] = {
        {"^1Red^3Yellow", " WAS THE LAST HUNTER. KILLED BY"},
        {"Plain", "PLAIN WAS THE LAST HUNTER. KILLED BY"},
    };
    for (const auto& [Victim, Rest] : Cases)
    {
        View.VictimName = Victim;
        DrawFadedIn();
        EXPECT_EQ(Find(Rest).Color, Palette::TextFaint) << Victim;
    }

    // An active killcam would hide the end of the map, where the winner's name goes through the
    // same check.
    View.bActive = false;
    AVornGameState& Game = Anna.GameState();
    Game.Phase = EVornRoundPhase::MapOver;
    Game.MapWinner = "^1Red^3Yellow";
    Game.IntermissionTimeLeft = 4.2f;
    Game.VoteOptions = {"yard", "mill"};
    DrawFadedIn();
    ExpectShown({"RED", "YELLOW"});
    EXPECT_EQ(Find(" WINS").Color, Palette::Text);
}

TEST_F(Hud, TheRoundResultStaysIntoThePauseAndThenAnnouncesTheNextRound)
{
    AVornGameState& Game = Anna.GameState();
    Game.Phase = EVornRoundPhase::RoundOver;
    Game.RoundWinner = EVornRoundWinner::Zombies;
    ++Game.RoundResultSeq;
    DrawFadedIn();
    ExpectShown({"ROUND OVER", "ZOMBIES WIN"});

    Game.Phase = EVornRoundPhase::Pause;
    // 7.2 seconds are rounded up to 8, so the countdown would not reach zero before the round
    // starts.
    Game.PhaseEndTime = Game.GetServerWorldTimeSeconds() + 7.2;
    Game.MulticastAnnounce_Implementation("New round! Teams switched");
    // About 3.5 seconds after the result appeared it still covers the announcement; a second later
    // the new round has taken its place.
    Draw(3);
    ExpectShown({"ZOMBIES WIN"});
    Draw(1);
    ExpectShown({"NEW ROUND", "NEW ROUND! TEAMS SWITCHED  ·  STARTS IN 8"});
    // The countdown follows the server's time, which stands still while only the platform clock
    // moves: after thirty more seconds it still says 8.
    Draw(30);
    ExpectShown({"STARTS IN 8"});
}

TEST_F(Hud, TheEndOfAMapShowsTheWinnerThenTheVoteThenItsResult)
{
    AVornGameState& Game = Anna.GameState();
    Game.Phase = EVornRoundPhase::MapOver;
    Game.MapWinner = "Anna";
    // Rounded up as well: 4.2 seconds show as 5. The three players are Anna and the two bots.
    Game.IntermissionTimeLeft = 4.2f;
    Game.VoteOptions = {"yard", "mill", "arena"};
    DrawFadedIn();
    EXPECT_EQ(Find("ANNA WINS").Color, Palette::Amber);
    ExpectShown({"5 S", "FINAL SCORE · 3 PLAYERS"});

    // With no time left the scores give way to the vote, in which no map leads before the first
    // vote.
    Game.IntermissionTimeLeft = 0;
    DrawFadedIn();
    ExpectShown({"VOTE FOR THE NEXT MAP", "Y", "REPLAY", "0 VOTES"});
    EXPECT_FALSE(Shows("LEADING"));

    // There are three maps but only two counts; the third map simply has no votes. Two maps with
    // one vote each are both marked as leading.
    Game.VoteCounts = {1, 1};
    Anna.Controller().VoteChoice = 1;
    Draw();
    ExpectShown({"YOUR VOTE", "1 VOTE"});
    EXPECT_EQ(std::ranges::count(Drawn.GetTexts(), "LEADING"), 2);

    // Once there is a winner, the marks of the vote itself must go.
    Game.VoteWinner = "Mill";
    Game.IntermissionTimeLeft = 10;
    Draw();
    ExpectShown({"NEXT MAP: MILL", "WINNER"});
    EXPECT_FALSE(Shows("YOUR VOTE") || Shows("SECONDS"));
    // About four seconds after the result its panel gives way to a single line with the time that
    // is left.
    Draw(4.1);
    Draw(0.5);
    ExpectShown({"NEXT MAP: MILL · 10 S"});
}

TEST_F(Hud, AFullScoreboardIsSortedAndStaysOnTheScreen)
{
    // The scores run from -40 for P0 to -1 for P39, so P39 must head the zombies and P0 close
    // them.
    for (int32 Index = 0; Index < 40; ++Index)
        AddZombie(Index, Index - 40);
    Anna.Controller().bShowScores = true;
    DrawFadedIn();
    EXPECT_LT(Find("Anna").Position.Y, Find("P39").Position.Y);
    EXPECT_LT(Find("P39").Position.Y, Find("P0").Position.Y);
    EXPECT_LT(Find("P0").Position.Y, 870);
}

TEST_F(Hud, HeldScoresPushTheChatUnderThem)
{
    constexpr double LineHeight = 24;
    Anna.Controller().ChatLines.push_back({"gg", EVornChatKind::System, FPlatformTime::Seconds()});
    Anna.Controller().bShowScores = true;
    for (int32 Index = 0; Index < 12; ++Index)
    {
        // Each new zombie has the lowest score so far, so he takes the last row and marks the
        // lower end of the table. The chat must find room under at least the first five.
        const AVornPlayerState& Last = AddZombie(Index, -1 - Index);
        DrawFadedIn();
        // Until the board fills the screen.
        if (Index > 4 && !Shows("gg"))
            break;
        EXPECT_GT(Find("gg").Position.Y, Find(Last.GetPlayerName()).Position.Y + LineHeight) << Index;
    }
}

TEST_F(Hud, TheMatchPanelsStayUnderTheEscMenu)
{
    Anna.Controller().ChatLines.push_back({"gg", EVornChatKind::System, FPlatformTime::Seconds()});
    // Calls the client's half of the multicast directly, so the entry appears without a kill on
    // the server.
    Anna.GameState().MulticastKillEntry_Implementation({"Zed", "Hank", "bash", EVornTeam::Zombie, EVornTeam::Hunter});
    Anna.Controller().OpenMenu(false);
    ASSERT_TRUE(Anna.Controller().Menu);
    DrawFadedIn();
    ExpectShown({"HUNTERS", "ZOMBIES", "gg", "COLT .45", "OFFLINE · PROGRESS IS NOT SAVED"});
    // Its cards stand over these.
    EXPECT_FALSE(Shows("Zed") || Shows("HUNTER"));

    // What the cards had covered must come back, including the kill that was reported before the
    // menu opened.
    Anna.Controller().CloseMenu();
    DrawFadedIn();
    ExpectShown({"HUNTER", "100", "Zed", "Hank"});
}

TEST_F(Hud, TheQuickMessagesKeepTheChatUnderThem)
{
    for (int32 Index = 0; Index < 8; ++Index)
        Anna.Controller().ChatLines.push_back(
            {Printf("gg %d", Index), EVornChatKind::System, FPlatformTime::Seconds()});
    // The upper edge of each chat line. At a scale of 1 these can be compared with the menu's
    // bottom in pixels.
    const auto ChatTops = [this] {
        std::vector<double> Tops;
        for (const FDrawText& Line :
             FindAll<FDrawText>([](const FDrawText& Text) { return Text.Text.starts_with("gg"); }))
            Tops.push_back(Line.Position.Y);
        return Tops;
    };
    DrawFadedIn();
    const std::vector<double> Before = ChatTops();
    ASSERT_FALSE(Before.empty());

    Anna.Controller().OpenQuickMenu();
    ASSERT_TRUE(Anna.Controller().QuickMenu);
    FDrawList Widgets;
    // Painted once so that the panel has a place on the screen before its lower edge is asked for.
    Anna.Viewport().Paint(Widgets);
    const std::optional<double> MenuBottom = Anna.Controller().QuickMenu->GetPanelBottomPixels();
    ASSERT_TRUE(MenuBottom);
    // Confirms that the chat stood where the menu opens; otherwise the last check would prove
    // nothing.
    EXPECT_LT(std::ranges::min(Before), *MenuBottom) << "the menu would not have covered the chat";

    Draw();
    for (const double Top : ChatTops())
        EXPECT_GT(Top, *MenuBottom);
}

TEST_F(Hud, AtTheEndOfAMapTheChatStaysUnderTheScoresAndTheCards)
{
    constexpr double LineHeight = 24;
    AVornGameState& Game = Anna.GameState();
    Game.Phase = EVornRoundPhase::MapOver;
    Game.VoteOptions = {"yard", "arena"};
    for (int32 Index = 0; Index < 5; ++Index)
        Anna.Controller().ChatLines.push_back({"gg", EVornChatKind::System, FPlatformTime::Seconds()});
    DrawFadedIn();
    // The chat must start a line of 24 and a margin of 16 below the last text on the map cards.
    EXPECT_GT(Find("gg").Position.Y, Find("0 VOTES").Position.Y + LineHeight + 16);

    // Time left brings the final scores back, now with a table that grows by one row in each pass.
    Game.IntermissionTimeLeft = 5;
    DrawFadedIn();
    for (int32 Index = 0; Index < 30; ++Index)
    {
        const AVornPlayerState& Last = AddZombie(Index, -1 - Index);
        Draw();
        EXPECT_GT(Find("gg").Position.Y, Find(Last.GetPlayerName()).Position.Y + LineHeight) << Index;
    }
}

TEST_F(Hud, OnlyZombiesSeeTheOtherSideOnTheRadarAndNeverAGhost)
{
    // Marks are told apart only by their colour, which stands for the side that the player is on.
    const auto FindMarks = [&](FLinearColor Color) {
        return FindAll<FDrawTriangle>([&](const FDrawTriangle& Mark) { return Mark.Color == Color; });
    };
    // The zombie stands 10 metres ahead of Anna and her mate 50 metres to her right, far enough to
    // be held at the rim of the radar.
    Match.Place(Zombie, 1000, 0);
    Match.Place(Mate, 0, 5000);
    Draw();
    EXPECT_TRUE(FindMarks(Palette::Amber).empty() && FindMarks(Palette::Olive).empty());

    // Changes sides only in what her client knows, so the same scene is seen through a zombie's
    // eyes.
    State().Team = EVornTeam::Zombie;
    Draw();
    EXPECT_EQ(Num(FindMarks(Palette::Green)), 1);
    ASSERT_EQ(Num(FindMarks(Palette::Amber)), 2);
    // The centre of the radar is at 122 and its radius is 82, which puts the rim at 204.
    EXPECT_NEAR(FindMarks(Palette::Amber)[0].Points[1].X, 122 + 82, 0.5) << "on the rim, to the right";

    // Set on the client's copy of the mate's state, which is what the radar reads. Both amber
    // triangles go with it, so both were his.
    Anna.Machine.Find(Match.Character(Mate).GetVornPlayerState())->ActivePerk = "ghost";
    Draw();
    EXPECT_TRUE(FindMarks(Palette::Amber).empty());
}

TEST_F(Hud, DamageIsMarkedAtTheEdgeThatItCameFrom)
{
    // The sources are relative to Anna, with x ahead and y to the right: behind her is the lower
    // edge, and ±500 in y the right and left ones. The first bar starts at 725 and is 150 wide,
    // which centres it on 800.
    const std::pair<FVector, FRect> Cases[] = {
        {{-500, 0, 0}, {725, 881, 150, 8}}, {{0, 500, 0}, {1581, 375, 8, 150}}, {{0, -500, 0}, {11, 375, 8, 150}}};
    for (const auto& [Source, Bar] : Cases)
    {
        Anna.Character()->DamageMarkers = {
            {Anna.Character()->GetActorLocation() + Source, Anna.Machine.GetWorld().GetTimeSeconds()}};
        Draw();
        const auto Bars = FindAll<FDrawBox>([](const FDrawBox& Box) { return Box.Brush.Color.R == 0.85f; });
        // One hit draws three boxes in this red; the first of them carries the position and size.
        ASSERT_EQ(Num(Bars), 3);
        EXPECT_LT((Bars[0].Rect.GetCenter() - Bar.GetCenter()).Size(), 0.5) << Source.Y;
        EXPECT_EQ(Bars[0].Rect.Width, Bar.Width);
    }
}

TEST_F(Hud, OnlyOtherPlayersGrenadesWithinTheirReachGiveAWarning)
{
    using enum EVornExplosiveKind;
    // The reach depends on the kind: a bundled grenade warns at 750 cm while a potato masher at
    // 350 does not. Anna's own grenade and a mine are left out however close, and so is everything
    // while her player state is missing.
    const struct
    {
        EVornExplosiveKind Kind;
        double DistanceCm;
        int32 Owner;
        bool bWithPlayerState, bWarns;
    } Cases[] = {{Bundled, 750, Zombie, true, true},
                 {Potato, 350, Zombie, true, false},
                 {Frag, 100, Anna.Id(), true, false},
                 {Mine, 100, Zombie, true, false},
                 {Frag, 100, Zombie, false, false}};
    auto& Explosive = *Anna.Machine.GetWorld().SpawnActor<AVornExplosive>();
    const TWeakObjectPtr<APlayerState> OwnState = Anna.Controller().PlayerState;
    for (const auto& Case : Cases)
    {
        Explosive.Kind = Case.Kind;
        Explosive.OwnerId = Case.Owner;
        Explosive.SetActorLocation(Anna.Character()->GetActorLocation() + FVector(Case.DistanceCm, 0, 0));
        Anna.Controller().PlayerState = Case.bWithPlayerState ? OwnState : nullptr;
        Draw();
        // The warning's icon is known by its size of 14 by 14. The flag compares as 0 or 1, so a
        // second icon would fail too.
        EXPECT_EQ(
            Num(FindAll<FDrawBox>([](const FDrawBox& Box) { return Box.Rect.Width == 14 && Box.Rect.Height == 14; })),
            Case.bWarns)
            << int32(Case.Kind) << Case.bWithPlayerState;
    }
    // The controller gets its own player state back before the test ends.
    Anna.Controller().PlayerState = OwnState;
}

TEST(Teammates, OnlyALivingPlayerOfTheViewersOwnSideCounts)
{
    const struct
    {
        const char* What;
        // Teams as plain numbers: 0 is a hunter, 1 a zombie, 2 a spectator, and -1 stands for no
        // player state. Equal numbers are not enough, as the cases with -1 and 2 show.
        int32 Viewer, Target;
        bool bAlive, bTeammates;
    } Cases[] = {
        {"hunter sees hunter", 0, 0, true, true},
        {"zombie sees zombie", 1, 1, true, true},
        {"hunter sees no zombie", 0, 1, true, false},
        {"zombie sees no hunter", 1, 0, true, false},
        {"dead teammate", 0, 0, false, false},
        {"target without a player state", 0, -1, true, false},
        {"viewer without a player state", -1, 0, true, false},
        {"both without player states", -1, -1, true, false},
        {"spectators among themselves", 2, 2, true, false},
        {"a spectator as the target", 0, 2, true, false},
    };
    for (const auto& Case : Cases)
        EXPECT_EQ(VornHUD::SameTeam(Case.Viewer, Case.Target, Case.bAlive), Case.bTeammates) << Case.What;
    EXPECT_FALSE(VornHUD::AreTeammates(nullptr, nullptr));
}

TEST_F(FriendlyNames, ATeammateUnderTheCrosshairIsNamedAndAnEnemyIsNot)
{
    // The name under the crosshair has its own row at 478, 28 below the middle, so the same name
    // elsewhere on the HUD does not count.
    const auto IsNamed = [&](int32 Id) {
        return !FindAll<FDrawText>([&](const FDrawText& Text) {
                    return Text.Text == Match.Record(Id).Name && Text.Position.Y == 478;
                }).empty();
    };
    // Five metres straight ahead, right under the crosshair.
    Match.Place(Mate, 500, 0);
    Draw();
    EXPECT_TRUE(IsNamed(Mate));
    EXPECT_FALSE(VornHUD::AreTeammates(&State(), &State())) << "nobody is his own teammate";

    // The zombie now stands halfway between Anna and her mate. He blocks the view of the mate and,
    // being an enemy, gets no name himself.
    Match.Place(Zombie, 250, 0);
    Draw();
    EXPECT_FALSE(IsNamed(Mate) || IsNamed(Zombie));
}
