#pragma once

#include "Backend/VornAccountState.h"
#include "Engine/Core/Ini.h"
#include "Engine/Http/Http.h"
#include "Engine/Widgets/Viewport.h"
#include "Menu/VornBrowserSettings.h"
#include "Menu/VornFailureMessages.h"
#include "Menu/VornMenu.h"
#include "Settings/VornPlayerSettings.h"
#include "Support/Engine/Screen.h"
#include "Support/Game/FakeBackend.h"
#include "Support/Game/TestMatch.h"

#include <gmock/gmock.h>

// A player in front of the game, who has only the mouse and the keyboard. Each act lasts until the screen is at rest.
class FMenuFixture : public testing::Test
{
protected:
    explicit FMenuFixture(bool bWithBackend = false) : Match({}, bWithBackend ? &Backend : nullptr) {}

    // Starts the game, or starts it again: what was not saved is lost.
    void Launch(std::vector<std::string> Switches = {})
    {
        if (Game)
            Match.Session.Quit(*Game);
        Switches.push_back("-VornNoJoinOverlay");
        Match.Profile.Restart(std::move(Switches));
        FVornAccountState::Reset();
        FVornServerList::Reset();
        FVornBrowserSettings::Get().Load();
        FVornPendingMenuMessage::Take();
        Game = &Match.Session.StartLocal();
        Settle();
    }

    // Account 1, signed in on this PC from the next launch.
    void StoreAccount(const std::function<void(FFakeAccount&)>& Edit = [](FFakeAccount&) {})
    {
        const auto Model = Backend.Model();
        Edit(Model->AddAccount("Jo"));
        Settings.Token = Model->IssueToken(Model->Accounts.back());
        Settings.Save();
    }

    void Settle()
    {
        for (int32 Round = 0; Round < 3; ++Round)
        {
            Http::Flush(60);
            Match.Session.Run(0.1);
        }
    }

    AVornPlayerController& Controller() const { return *Game->GetController<AVornPlayerController>(); }
    FViewport& Viewport() const { return *Controller().GetViewport(); }
    FScreen Screen() const { return FScreen(Viewport()); }
    std::vector<std::string> Texts() const { return Screen().GetTexts(); }

    void Click(std::string_view Text, int32 Occurrence = 0)
    {
        Screen().Click(Text, Occurrence);
        Settle();
    }

    void Press(FKey Key)
    {
        FViewport& Target = Viewport();
        Target.HandleKeyDown({Key});
        Match.Session.Step();
        Target.HandleKeyUp(Key);
        Settle();
    }

    // Replaces the text of the box that shows this text or hint.
    void Fill(std::string_view Shown, std::string_view Text, int32 Occurrence = 0)
    {
        Screen().Click(Shown, Occurrence);
        Screen().Press({.Key = EKeys::A, .bControl = true});
        Screen().Press(EKeys::BackSpace);
        Screen().Type(Text);
    }

    void JoinByAddress(const std::string& Password = "")
    {
        Click("JOIN GAME");
        Fill(Settings.LastServer, Match.Server->Host);
        Fill("Optional", Password);
        Press(EKeys::Enter);
        Settle();
    }

    // The class menu may lie under it.
    void OpenEscMenu()
    {
        Controller().CloseClassMenu();
        Press(EKeys::Escape);
        ASSERT_TRUE(Controller().Menu);
    }

    void WaitForFrontEnd()
    {
        const auto IsBack = [&] { return Game->GetController() && Controller().IsFrontEnd(); };
        ASSERT_TRUE(Match.Session.RunUntil(IsBack, 120));
        Settle();
    }

    FFakeBackend Backend;
    FTestMatch Match;
    FVornPlayerSettings& Settings = FVornPlayerSettings::Get();
    FTestMachine* Game = nullptr;
};

struct FOnlineMenuFixture : FMenuFixture
{
    FOnlineMenuFixture() : FMenuFixture(true) {}
};

#define EXPECT_SHOWN(Text) EXPECT_THAT(Texts(), testing::Contains(Text))
#define EXPECT_NOT_SHOWN(Text) EXPECT_THAT(Texts(), testing::Not(testing::Contains(Text)))
