#include "WidgetFixture.h"

namespace
{
using WidgetEvents = FWidgetFixture;

struct SKeyTaker : SCompoundWidget
{
    bool SupportsKeyboardFocus() const override { return true; }
    bool OnKeyDown(const FKeyEvent& Event) override
    {
        Keys.push_back(Event.Key);
        return false;
    }

    std::vector<FKey> Keys;
};

struct FOneShotProcessor : IInputProcessor
{
    bool HandleKeyDownEvent(const FKeyEvent&) override
    {
        Unregister();
        return true;
    }

    std::function<void()> Unregister;
};
} // namespace

TEST_F(WidgetEvents, AButtonClicksOnlyWhenEnabledAndReleasedOnIt)
{
    int32 Clicks = 0, Hovers = 0;
    bool bEnabled = true;
    const auto Button = UI::Button().OnClick([&] { ++Clicks; }).OnHover([&] { ++Hovers; })[Label("go")];
    Show(UI::Box().EnabledIf([&] { return bEnabled; })[Button.Centered()]);

    Screen.Click("go");
    Screen.ClickAt(Screen.Find("go"), EKeys::RightMouseButton);
    EXPECT_EQ(Clicks, 1);
    EXPECT_EQ(Hovers, 1);

    Viewport.HandleMouseButtonDown(EKeys::LeftMouseButton);
    Viewport.HandleMouseMove({0, 0});
    Viewport.HandleMouseButtonUp(EKeys::LeftMouseButton);
    bEnabled = false;
    Screen.Click("go");
    EXPECT_EQ(Clicks, 1);
}

TEST_F(WidgetEvents, TheMousePassesThroughBarePanelsAndUntouchableLayers)
{
    int32 Clicks = 0;
    Show(UI::Button().OnClick([&] { ++Clicks; })[Label("go")]);
    Show(UI::Column({UI::Spacer()}), 1);
    Show(UI::Border(FLinearColor::White).Visibility(EVisibility::HitTestInvisible), 2);
    Screen.Click("go");
    EXPECT_EQ(Clicks, 1);

    Show(UI::Border(FLinearColor::White), 3);
    Screen.Click("go");
    EXPECT_EQ(Clicks, 1);
}

TEST_F(WidgetEvents, AHandlerMayDestroyItsOwnWidget)
{
    std::weak_ptr<SWidget> Watched;
    std::string Result;
    {
        const FWidgetRef Button = UI::Button()[Label("close")].OnClick([&, Owned = std::string(100, 'x')] {
            Viewport.RemoveAllViewportWidgets();
            Result = Owned;
        });
        Watched = Button.Get();
        Show(UI::Column({Button}));
    }
    Screen.Click("close");
    Viewport.Tick(0);
    EXPECT_EQ(Result, std::string(100, 'x'));
    EXPECT_TRUE(Watched.expired());
}

TEST_F(WidgetEvents, KeysGoToPreProcessorsThenWidgetsThenTheGame)
{
    Viewport.HandleKeyDown({EKeys::W});
    EXPECT_TRUE(Input.IsKeyDown(EKeys::W));

    const auto Menu = std::make_shared<SKeyTaker>();
    Show(Menu);
    EXPECT_FALSE(Input.IsKeyDown(EKeys::W));

    const auto Processor = std::make_shared<FOneShotProcessor>();
    Processor->Unregister = [&] { Viewport.UnregisterInputPreProcessor(Processor); };
    Viewport.RegisterInputPreProcessor(Processor);
    Viewport.HandleKeyDown({EKeys::A});
    Viewport.HandleKeyDown({EKeys::B});
    EXPECT_EQ(Menu->Keys, std::vector<FKey>{EKeys::B});
    EXPECT_FALSE(Input.IsKeyDown(EKeys::B));
}

TEST_F(WidgetEvents, TheKeyThatClosesAnOverlayNeverReachesTheGame)
{
    Show(UI::EditBox({}).OnCommitted([&](const std::string&, ETextCommit) {
        Viewport.RemoveAllViewportWidgets();
        Viewport.SetInputModeGameOnly();
    }));
    Viewport.HandleKeyDown({EKeys::Escape});
    Viewport.HandleKeyDown({.Key = EKeys::Escape, .bRepeat = true});
    EXPECT_FALSE(Viewport.IsInputUIOnly());
    EXPECT_FALSE(Input.IsKeyDown(EKeys::Escape));
}

TEST_F(WidgetEvents, AFieldKeepsItsTypingAndGivesTheFocusBackWhenHidden)
{
    int32 Page = 0;
    const auto First = UI::EditBox({}).Hint("first"), Second = UI::EditBox({});
    const auto Menu = std::make_shared<SKeyTaker>();
    Menu->SetContent(UI::Switcher([&] { return Page; }, {UI::Column({First, Second}), Label("other")}));
    Show(Menu);

    Screen.Click("first");
    for (const FKey Key : {EKeys::A, EKeys::Enter, EKeys::Escape, EKeys::Tab})
        Screen.Press(Key);
    EXPECT_TRUE(Second->HasKeyboardFocus());
    Page = 1;
    Screen.Press(EKeys::B);
    EXPECT_EQ(Menu->Keys, (std::vector<FKey>{EKeys::Escape, EKeys::Tab, EKeys::B}));
}

TEST_F(WidgetEvents, ASliderIsDraggedBeyondItsEnds)
{
    float Value = 70;
    int32 Releases = 0;
    const auto Slider = UI::Slider({}, 70, 110, [&] { return Value; });
    Show(Slider.OnChanged([&](float New) { Value = New; }).OnReleased([&] { ++Releases; }).Width(400).Centered());

    Viewport.HandleMouseMove({960, 540});
    Viewport.HandleMouseButtonDown(EKeys::LeftMouseButton);
    EXPECT_FLOAT_EQ(Value, 90);
    Viewport.HandleMouseMove({1900, 0});
    Viewport.HandleMouseButtonUp(EKeys::LeftMouseButton);
    Viewport.HandleMouseMove({960, 540});
    EXPECT_FLOAT_EQ(Value, 110);
    EXPECT_EQ(Releases, 1);
}

TEST_F(WidgetEvents, ATooltipAppearsAfterAPauseAndStaysOnTheScreen)
{
    Show(Label("?").Tooltip("a long explanation").AlignRight().AlignBottom());
    Screen.Hover("?");
    Viewport.Tick(0.1f);
    EXPECT_FALSE(Screen.Shows("a long explanation"));
    Viewport.Tick(1);
    EXPECT_LT(Screen.Find("a long explanation").X, 1920 - 150);
    // No room below the pointer: above it, clear of its tip.
    EXPECT_LT(Screen.Find("a long explanation").Y, Screen.Find("?").Y - 20);
}
