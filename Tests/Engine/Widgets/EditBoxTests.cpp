#include "WidgetFixture.h"

namespace
{
struct EditBox : FWidgetFixture
{
    static constexpr FKeyEvent Control(FKey Key) { return {.Key = Key, .bControl = true}; }
    static constexpr FKeyEvent Shift(FKey Key) { return {.Key = Key, .bShift = true}; }

    void SetUp() override { Show(Box.Width(104).AlignLeft().AlignTop()); }

    const UI::FEditBoxBuilder Box = UI::EditBox({.Font = Font, .Padding = 0});
};
} // namespace

TEST_F(EditBox, EditsByCharacterWordAndSelection)
{
    const struct
    {
        std::vector<FKeyEvent> Keys;
        const char* AfterTypingX;
    } Cases[] = {
        {{{EKeys::BackSpace}}, "één twéX"},
        {{{EKeys::Home}, {EKeys::Delete}, {EKeys::Right}}, "éXn twéé"},
        {{Control(EKeys::BackSpace)}, "één X"},
        {{Control(EKeys::Left), Shift(EKeys::Home)}, "Xtwéé"},
        {{Shift(EKeys::Left), Shift(EKeys::Left), {EKeys::Left}}, "één twXéé"},
        {{Control(EKeys::A), Control(EKeys::X), Control(EKeys::V), Control(EKeys::V)},
         "één twéé"
         "één twééX"},
    };
    for (const auto& Case : Cases)
    {
        Box->SetText("één twéé");
        for (const FKeyEvent& Key : Case.Keys)
            Screen.Press(Key);
        Screen.Type("X");
        EXPECT_EQ(Box->GetText(), Case.AfterTypingX);
    }
}

TEST_F(EditBox, ReportsChangesAndTheCauseOfACommit)
{
    std::string Log;
    Box.OnChanged([&](const std::string& Text) { Log += Text + " "; })
        .OnCommitted([&](const std::string&, ETextCommit Cause) { Log += std::to_string(int32(Cause)); })
        .OnKeyDown([](const FKeyEvent& Event) { return Event.Key == EKeys::BackSpace; })
        .Text("first");
    Box->SetText("set");
    Box->SetText("set");
    Screen.Type("!");
    for (const FKey Key : {EKeys::BackSpace, EKeys::Enter, EKeys::Escape})
        Screen.Press(Key);
    Screen.ClickAt({900, 900});
    EXPECT_EQ(Log, "set set! 132");
}

TEST_F(EditBox, APasswordIsNeitherShownNorCopied)
{
    Box.Password().Text("abc");
    Screen.Press(Control(EKeys::A));
    Screen.Press(Control(EKeys::C));
    EXPECT_EQ(Screen.GetTexts(), std::vector<std::string>{"•••"});
    EXPECT_EQ(Viewport.Clipboard.GetText(), "");
}

TEST_F(EditBox, APasteIsOneBoundedLine)
{
    Viewport.Clipboard.SetText("a\r\nb" + std::string(100000, 'c'));
    Screen.Press(Control(EKeys::V));
    EXPECT_EQ(Box->GetText(), "ab" + std::string(FTextEditor::MaxLength - 2, 'c'));
}

TEST_F(EditBox, AClickPlacesTheCaretInScrolledText)
{
    Box->SetText("0123456789abcdef");
    Viewport.Tick(0);
    Screen.ClickAt({23, 10});
    Screen.Type("|");
    EXPECT_EQ(Box->GetText(), "01234567|89abcdef");
}
