/*
 * Changes settings by clicking on their page and checks that they reach the window, the sound and
 * the match, and that they survive a restart. A recording platform stands in for the window, while
 * the ini file is real, so a failed save is made by blocking its path. The last tests measure
 * where labels stand, in layout units, by dividing the screen's pixels by the viewport's scale.
 */
#include "Engine/Core/Files.h"
#include "Engine/Framework/LocalPlayer.h"
#include "MenuFixture.h"
#include "Settings/VornSoundMixes.h"

#include <filesystem>

namespace
{
// Keeps the last value that the game asked for. The limit starts at -1, so a test can tell that
// one was set.
struct FRecordingWindow : FPlatform
{
    void SetFullscreen(bool bValue) override { bFullscreen = bValue; }
    void SetVSync(bool bValue) override { bVSync = bValue; }
    void SetFrameRateLimit(int32 Limit) override { FrameRateLimit = Limit; }

    bool bFullscreen = false, bVSync = false;
    int32 FrameRateLimit = -1;
};

// A base class, so that the window outlives the game.
struct SettingsPage : private FRecordingWindow, FMenuFixture
{
    FRecordingWindow& Window = *this;

    // Clicks that far along the slider's track.
    void Slide(std::string_view Label, double Share)
    {
        // In layout units, the usable track starts at 502.8 and is 448.8 long, with 3.6 left free
        // at both ends. A share of 0.5 gives 502.8 + 224.4 = 727.2, which the scale turns into
        // pixels.
        const double X = 115.2 + 24 + 360 + 3.6 + (456 - 7.2) * Share;
        Screen().ClickAt({X * Viewport().GetScale(), Screen().Find(Label).Y});
        Settle();
    }

    void ScrollDown()
    {
        Screen().Hover("Field of view");
        Viewport().HandleMouseWheel(-20);
    }

    float GetLoudness(const char* SoundClass) const
    {
        FAudioDevice& Audio = Controller().GetLocalPlayer()->Audio;
        // The device is updated before the volumes are read, so that a slider just moved is in the
        // result.
        Audio.Update(nullptr, Controller().GetView(), 10);
        return Audio.GetMasterVolume() * Audio.GetClassAdjustment(VornSound::GetSoundClass(SoundClass)).Volume;
    }

    // As a full disk: nothing can take the file's place.
    static void TakeTheFilesPlace()
    {
        std::filesystem::remove(GetIniPath());
        // The inner folder keeps the directory from being empty, so a plain remove cannot clear
        // the path; remove_all does it later.
        Files::MakeDirectories(GetIniPath() + "/taken");
    }

    static void FreeTheFilesPlace() { std::filesystem::remove_all(GetIniPath()); }

    static std::string GetIniPath() { return Paths::SavedDir() + "/GameUserSettings.ini"; }

    // Joins a round as its hunter.
    void EnterMatch()
    {
        const int32 Zombie = Match.AddStandingBot();
        JoinByAddress();
        Match.StartRound({Zombie});
        Match.Place(Controller().GetPlayerId(), 0, 0);
        Controller().CloseClassMenu();
    }
};
} // namespace

TEST_F(SettingsPage, VideoSwitchesReachTheWindowAtOnceAndAreSavedOnLeaving)
{
    Launch({"-VornMenuPage=settings"});
    // Set after Launch, since a new launch brings a new game and this assignment belongs to the
    // running one.
    Controller().GetLocalPlayer()->Platform = &Window;
    Click("On", 0);
    // One click must change only its own switch, so VSync is still off here.
    EXPECT_TRUE(Window.bFullscreen && !Window.bVSync);
    Click("On", 1);
    Click("125");
    EXPECT_TRUE(Window.bVSync);
    EXPECT_EQ(Window.FrameRateLimit, 125);
    EXPECT_SHOWN("FRAME RATE LIMIT");

    ScrollDown();
    // The column comes from any "On" and the height from the row's label, which avoids counting
    // the buttons that are in view after scrolling.
    const double OnX = Screen().Find("On").X;
    for (const char* Row : {"Show performance", "Lagometer"})
        Screen().ClickAt({OnX, Screen().Find(Row).Y});
    Press(EKeys::Escape);
    Launch();
    EXPECT_TRUE(Settings.bFullscreen && Settings.bVSync);
    EXPECT_TRUE(Settings.ShowPerformance && Settings.DrawLagometer);
    EXPECT_EQ(Settings.FpsLimit, 125);
}

TEST_F(SettingsPage, AChangeIsOnDiskWithinASecondAndAFailedSaveSaysSo)
{
    Launch({"-VornMenuPage=settings"});
    Click("125");
    Match.Session.Run(1);
    EXPECT_THAT(Match.Profile.ReadIni(), testing::HasSubstr("FpsLimit=125"));
    EXPECT_SHOWN("Saved automatically");

    TakeTheFilesPlace();
    Click("333");
    Match.Session.Run(1);
    EXPECT_SHOWN("NOT SAVED: Is a directory");

    FreeTheFilesPlace();
    // A new change is what tries the save again, and it writes a file that no longer exists at
    // this point.
    Click("250");
    Match.Session.Run(1);
    EXPECT_SHOWN("Saved automatically");
    EXPECT_THAT(Match.Profile.ReadIni(), testing::HasSubstr("FpsLimit=250"));
}

TEST_F(SettingsPage, AKeyBindThatCannotBeSavedSaysSoOnItsPageUntilOneIs)
{
    Launch({"-VornMenuPage=keys"});
    EXPECT_SHOWN("Saved automatically");

    TakeTheFilesPlace();
    Click("W");
    Press(EKeys::I);
    // The new key holds in the running game even though it could not be saved.
    EXPECT_SHOWN("I is now Forward.");
    EXPECT_SHOWN("NOT SAVED: Is a directory");
    EXPECT_NOT_SHOWN("Saved automatically");

    FreeTheFilesPlace();
    // The box is now found under its new key.
    Click("I");
    Press(EKeys::K);
    EXPECT_SHOWN("Saved automatically");
    // The comma closes the entry, so the stored key is exactly K.
    EXPECT_THAT(Match.Profile.ReadIni(), testing::HasSubstr("forward=K,"));
}

TEST_F(SettingsPage, EachVolumeChangesItsOwnSoundsAndSurvivesARestart)
{
    Launch({"-VornMenuPage=settings"});
    const std::pair<const char*, float> Expected[] = {{"SFX", 0.5f * 0.8f}, {"Voice", 0.5f * 0.4f}, {"Music", 0}};
    std::map<std::string, float> Full;
    // Measured before a slider moves, so that dividing by it cancels each class's own mix. What
    // remains is master times class: 0.5 * 0.8 = 0.4 for effects and 0.2 for voice.
    for (const auto& [SoundClass, Share] : Expected)
        Full[SoundClass] = GetLoudness(SoundClass);

    ScrollDown();
    Slide("Master volume", 0.5);
    Slide("Effects volume", 0.8);
    Slide("Voice volume", 0.4);
    Slide("Music volume", 0);
    for (const char* Text : {"50%", "80%", "40%", "0%"})
        EXPECT_SHOWN(Text);

    for (const bool bRestarted : {false, true})
    {
        // The first round hears the sliders live. The second comes after Escape and Launch, so it
        // hears what was read from disk.
        for (const auto& [SoundClass, Share] : Expected)
            EXPECT_NEAR(GetLoudness(SoundClass) / Full[SoundClass], Share, 0.01) << SoundClass << bRestarted;
        Press(EKeys::Escape);
        Launch();
    }
}

TEST_F(SettingsPage, ControlsAndAReboundKeyWorkInAMatchAfterARestart)
{
    Match.Start();
    Launch({"-VornMenuPage=settings"});
    Slide("Mouse sensitivity", 1);
    Slide("Field of view", 0.5);
    EXPECT_SHOWN("30.00");
    EXPECT_SHOWN("90");
    Click("Hold");
    Click("CHANGE");
    Click("W");
    Press(EKeys::K);
    Press(EKeys::Escape);
    Press(EKeys::Escape);

    Launch();
    EnterMatch();
    const AVornCharacter& Body = *Game->GetPawn<AVornCharacter>();
    EXPECT_NEAR(Controller().GetView().FieldOfView, 90, 0.1);

    // Walking is tested before the mouse turns the view, because forward must still point along X
    // from the origin where EnterMatch placed the player.
    Viewport().HandleKeyDown({EKeys::K});
    Match.Session.Run(0.5);
    Viewport().HandleKeyUp(EKeys::K);
    EXPECT_GT(Body.GetActorLocation().X, 50);

    Viewport().HandleMouseMove({}, {100, 0});
    Settle();
    // 100 counts at sensitivity 30 and 0.022 degrees per count turn the view by 66 degrees.
    EXPECT_NEAR(Controller().GetControlRotation().Yaw, 100 * 30 * 0.022, 0.5);

    Viewport().HandleMouseButtonDown(EKeys::RightMouseButton);
    Settle();
    EXPECT_TRUE(Body.bAiming);
    Viewport().HandleMouseButtonUp(EKeys::RightMouseButton);
    Settle();
    // With "Hold" chosen, letting go of the button must end the aiming that the press began.
    EXPECT_FALSE(Body.bAiming);
}

TEST_F(SettingsPage, ALabelStandsRightOnWhatItNames)
{
    Launch({"-VornMenuPage=settings"});
    const FScreen Shown = Screen();
    const double Scale = Viewport().GetScale();
    const auto Top = [&](std::string_view Text) { return Shown.GetBounds(Text).Y / Scale; };
    const auto Bottom = [&](std::string_view Text) { return Shown.GetBounds(Text).GetBottom() / Scale; };
    // A row's label stands in the middle of its band, which a hairline follows.
    const auto RowTop = [&](std::string_view Label) { return Shown.GetBounds(Label).GetCenter().Y / Scale - 37.2; };
    // A band is 74.4 high with a hairline of 1.2 below. A label centred at 100 gives a row from
    // 62.8 to 138.4.
    const auto RowBottom = [&](std::string_view Label) { return RowTop(Label) + 74.4 + 1.2; };
    const std::vector<std::string> Lines = Texts();
    const auto Help = std::ranges::find_if(Lines, [](const std::string& Line) { return Line.starts_with("How far"); });
    // The table below dereferences Help, so the search must have found a line.
    ASSERT_NE(Help, Lines.end());

    const struct
    {
        const char* What;
        double Gap, Expected;
    } Cases[] = {
        {"section label and its first row", RowTop("Mouse sensitivity") - Bottom("Controls"), 0},
        {"a section's last row and the next label", Top("Video") - RowBottom("Key bindings"), 0},
        {"the account label and its status", Top("Offline") - Bottom("Account"), 0},
        {"the status and the button's label", Top("MANAGE") - Bottom("Offline"), 9.6},
        {"the help label and its text", Top(*Help) - Bottom("MOUSE SENSITIVITY"), 0},
    };
    for (const auto& Case : Cases)
        EXPECT_NEAR(Case.Gap, Case.Expected, 1.6) << Case.What;
    // The number is set without extra spacing, the word with 40.
    EXPECT_EQ(Shown.FindLine("125").Font.LetterSpacing, 0);
    EXPECT_EQ(Shown.FindLine("Hold").Font.LetterSpacing, 40);
}

TEST_F(SettingsPage, TheMatchPagesRankStandsUnderItsDividerWithTheLevelBesideTheTitle)
{
    Match.Start();
    Launch();
    EnterMatch();
    // There is no backend to sign in with, so the flag is set by hand before the menu opens, for
    // the page to show a rank.
    Controller().GetVornPlayerState()->bHasAccount = true;
    OpenEscMenu();
    const FScreen Shown = Screen();
    const double Scale = Viewport().GetScale();
    const FRect Title = Shown.GetBounds("Private"), Level = Shown.GetBounds("LEVEL 1");
    // The divider, 1.2 high, 21.6 under the stats.
    EXPECT_NEAR((Title.Y - Shown.GetBounds("0 / 0").GetBottom()) / Scale, 21.6 + 1.2, 1.6);
    EXPECT_NEAR((Level.X - Title.GetRight()) / Scale, 12, 1.6);
}
