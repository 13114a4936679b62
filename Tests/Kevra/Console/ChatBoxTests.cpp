/*
 * Types, presses keys and clicks in one player's chat box during a running test match, then checks
 * what both players receive and what her screen draws. Input goes in through Screen, and
 * Match.Session.Run lets time pass so that the game can react before a test looks. Sending is
 * tested from the keyboard through to the other player. The drawing tests call
 * ClientChat_Implementation directly instead, so they choose the exact line and kind and need no
 * sender.
 */
#include "Backend/VornRank.h"
#include "ChatBox/VornChatInput.h"
#include "Engine/Core/Printf.h"
#include "Engine/Widgets/DrawList.h"
#include "Engine/Widgets/Viewport.h"
#include "Support/Engine/Screen.h"
#include "Support/Game/TestMatch.h"

#include <gmock/gmock.h>

namespace
{
// Members are initialised in the order they are declared, and the later ones need the earlier: the
// match, then the players who join it, then the controller and screen taken from Anna. Moving one
// up would use something that does not exist yet.
class ChatBox : public testing::Test
{
protected:
    // The body runs after all members are set up, so both players have joined when the round
    // starts.
    ChatBox() { Match.StartRound({Bert.Id()}); }

    std::string GetInput() const
    {
        // The cast is unchecked and ChatInput is followed without a test, so call this while the
        // box is open.
        return std::static_pointer_cast<SEditableTextBox>(Own.ChatInput->GetInputBox())->GetText();
    }
    void Open(bool bTeam, std::string_view Text)
    {
        Own.OpenChat(bTeam);
        Screen.Type(Text);
        Match.Session.Run(0.1);
    }
    void Press(EKeys Key)
    {
        Screen.Press(Key);
        Match.Session.Run(1.5);
    }

    FTestMatch Match{{"-VornNoAfk"}};
    // The comma operator starts the match first and then yields the joined player, so that Anna
    // can be const and still join a match that runs.
    const FTestPlayer Anna = (Match.Start(), Match.Join("Anna"));
    const FTestPlayer Bert = Match.Join("Bert");
    AVornPlayerController& Own = Anna.Controller();
    const FScreen Screen{Anna.Viewport()};
};
} // namespace

TEST_F(ChatBox, EnterSendsToAllOrToTheTeamAndEscapeSendsNothing)
{
    Open(false, "hello");
    Press(EKeys::Enter);
    EXPECT_TRUE(Bert.HasChatLine("Anna: hello"));

    Open(true, "secret");
    Press(EKeys::Enter);
    EXPECT_TRUE(Anna.HasChatLine("(Team) Anna: secret"));
    EXPECT_FALSE(Bert.HasChatLine("secret"));

    Open(false, "oops");
    Press(EKeys::Escape);
    EXPECT_FALSE(Anna.HasChatLine("oops"));
    EXPECT_FALSE(Anna.Viewport().IsInputUIOnly()) << "closed, and no menu in its place";
}

TEST_F(ChatBox, AClickElsewhereClosesItUnlessItHasOnlyJustOpened)
{
    // Open lets 0.1 seconds pass, so the first click comes that soon after opening and is ignored.
    // The second, at the same point, comes half a second later and closes the box.
    Open(false, "");
    Screen.ClickAt({1000, 100});
    Match.Session.Run(0.5);
    ASSERT_TRUE(Own.ChatInput);
    Screen.ClickAt({1000, 100});
    Match.Session.Run(0.1);
    EXPECT_FALSE(Own.ChatInput);
}

TEST_F(ChatBox, ArrowsChooseAndTabCompletesACommandAndThenItsArgument)
{
    // Built from the command table in its own order, so the expected name follows when commands
    // are added.
    std::vector<std::string> ForGuests;
    for (const FVornCommandInfo& Command : VornAllCommands())
        if (Command.Level == 0)
            ForGuests.push_back(Command.Name);
    Open(false, "!");
    Screen.Press(EKeys::Up);
    Screen.Press(EKeys::Tab);
    // One Up from the opening choice lands on index 4. With fewer than five commands for guests,
    // `at` throws and the test fails.
    EXPECT_EQ(GetInput(), "!" + ForGuests.at(4) + " ");

    const FVornCommandInfo& Kick = *VornFindCommandInfo("kick");
    // One line stops inside the name and the other is already at the argument; without the rights,
    // Tab must leave both as they are.
    for (const char* Line : {"!kic", "!kick "})
    {
        Own.ChatInput->SetInputText(Line);
        Screen.Press(EKeys::Tab);
        EXPECT_EQ(GetInput(), Line) << "not for guests";
        EXPECT_FALSE(Screen.Shows(Kick.Usage));
    }

    // Rights equal to the command's level are enough. The capitals in the next line show that case
    // does not matter when a name is matched.
    Own.GetVornPlayerState()->Rights = Kick.Level;
    Own.ChatInput->SetInputText("!KIC");
    Screen.Press(EKeys::Tab);
    EXPECT_THAT(Screen.GetTexts(), testing::IsSupersetOf<std::string>({Kick.Usage, "PLAYER", "Bert", "COMPLETE"}));
    Screen.Press(EKeys::Down);
    Screen.Press(EKeys::Tab);
    // The first Tab completed the name and this one the argument, each with a space after it, so
    // the next part can be typed straight away.
    EXPECT_EQ(GetInput(), "!kick Bert ");
    // The last argument is free text: its hint shows, but there is nothing to choose from, so the
    // offer to complete goes away.
    EXPECT_TRUE(Screen.Shows("[TEXT]") && Screen.Shows("free text"));
    EXPECT_FALSE(Screen.Shows("COMPLETE"));
}

TEST_F(ChatBox, ALineThatArrivesShowsAtOnceInItsParts)
{
    // Texts are the pieces in the order they are drawn. In the first line "(Team) " becomes the
    // label TEAM, the name splits where its colour changes, and the first colon ends the name
    // while the one in "go: now" stays in the message. A Server line swaps its "* " for a label,
    // and its ^3 vanishes without splitting the text. A System line stays whole, even though it
    // looks like team chat.
    const struct
    {
        const char* Line;
        EVornChatKind Kind;
        std::vector<std::string> Texts;
    } Cases[] = {
        {"(Team) Red^1Baron^7: ^2go: now", EVornChatKind::Zombie, {"TEAM", "Red", "Baron", ":", "go: now"}},
        {"Cas: hi", EVornChatKind::Spectator, {"Cas:", "hi"}},
        {"* Next: ^3velden", EVornChatKind::Server, {"SERVER", "Next: velden"}},
        {"(Team) Cas: left", EVornChatKind::System, {"(Team) Cas: left"}},
    };
    Open(false, "");
    for (const auto& Case : Cases)
    {
        std::vector<std::string> Expected;
        // Expected starts empty for each case, so eight new lines must also have pushed those of
        // the case before out of sight.
        for (int32 Count = 0; Count < 8; ++Count)
        {
            Own.ClientChat_Implementation(Case.Line, Case.Kind);
            Expected.insert(Expected.end(), Case.Texts.begin(), Case.Texts.end());
        }
        // The input line is drawn after the history, so its label and hint come last.
        Expected.insert(Expected.end(), {"SAY", "Type a message, or ! for commands"});
        Match.Session.Run(0.05);
        EXPECT_EQ(Screen.GetTexts(), Expected);
    }
}

TEST_F(ChatBox, TheHistoryStandsBareOverTheGameInShadowedLettersAndDarkOnesHaveAHalo)
{
    Open(false, "");
    Own.ClientChat_Implementation("^0Night^4Owl^7: dark colour codes get a light halo", EVornChatKind::Hunter);
    // Until it has faded in.
    Match.Session.Run(0.3);
    FDrawList Drawn;
    Anna.Viewport().Paint(Drawn);

    const double Scale = Anna.Viewport().GetScale();
    // Gathers the rectangle of each box drawn, to show later that none of them lies behind a piece
    // of text.
    std::vector<FRect> Boxes;
    for (const FDrawElement& Element : Drawn.Elements)
        if (const FDrawBox* Box = std::get_if<FDrawBox>(&Element.Shape))
            Boxes.push_back(Box->Rect);
    const struct
    {
        const char* Text;
        bool bHalo;
    } Cases[] = {// Black and blue are both dark; the Text colour after "^7" is not.
                 {"Night", true},
                 {"Owl", true},
                 {":", false},
                 {"dark colour codes get a light halo", false}};
    for (const auto& Case : Cases)
    {
        const auto Found = std::ranges::find_if(Drawn.Elements, [&](const FDrawElement& Element) {
            const FDrawText* Text = std::get_if<FDrawText>(&Element.Shape);
            // Comparing the whole text works because each stretch of one colour is drawn as an
            // element of its own.
            return Text && Text->Text == Case.Text;
        });
        // Must stop the test here, as Found is dereferenced next.
        ASSERT_NE(Found, Drawn.Elements.end()) << Case.Text;
        const FDrawText& Text = std::get<FDrawText>(Found->Shape);
        EXPECT_EQ(Text.Effects.ShadowColor, FLinearColor(0, 0, 0, 0.55)) << Case.Text;
        EXPECT_NEAR(Text.Effects.ShadowOffset.X, 0, 1e-9) << Case.Text;
        // The shadow falls straight down, and its length grows with the viewport's scale, as does
        // the halo's width below.
        EXPECT_NEAR(Text.Effects.ShadowOffset.Y, 2.4 * Scale, 1e-9) << Case.Text;
        EXPECT_EQ(Text.Effects.OutlineColor.A > 0, Case.bHalo) << Case.Text;
        if (Case.bHalo)
        {
            EXPECT_EQ(Text.Effects.OutlineColor, FLinearColor(0.957, 0.937, 0.902, 0.55));
            EXPECT_NEAR(Text.Effects.OutlineSize, Scale, 1e-9);
        }
        EXPECT_FALSE(std::ranges::any_of(Boxes, [&](const FRect& Box) { return Box.Contains(Text.Position); }))
            << Case.Text << " has a backing";
    }
}

TEST_F(ChatBox, ItsHistoryStartsAtTheTopOfItsBoxAndItsNewestLineStaysAboveTheInputLine)
{
    // The 200 letters hold no space, so the line has to be broken inside a word to fit the box.
    const std::string LongLine = "* " + std::string(40, 'w') + " " + std::string(200, 'm');
    const struct
    {
        int32 LongLines;
        const char* Shown;
        // With no long lines the one message must sit at the top. With seven the history
        // overflows, and the newest line must still be in view.
        bool bAtTheTop;
    } Cases[] = {{0, "first words", true}, {7, "last words", false}};
    for (const FVector2D Size : {FVector2D(1280, 720), FVector2D(1920, 1080)})
        for (const auto& Case : Cases)
        {
            Anna.Viewport().SetSize(Size);
            Open(false, "");
            // The same controller serves every pass, so lines left from the last one would push
            // this one's message down.
            Own.ChatLines.clear();
            for (int32 Line = 0; Line < Case.LongLines; ++Line)
                Own.ClientChat_Implementation(LongLine, EVornChatKind::Server);
            Own.ClientChat_Implementation(Printf("Cas: %s", Case.Shown), EVornChatKind::Hunter);
            Match.Session.Run(0.3);

            // 744 by 768, 48 from the left and the bottom.
            const double Scale = Anna.Viewport().GetScale();
            // The box's top is its height plus its margin above the bottom edge: at a height of
            // 1080 and a scale of 1 that is 1080 - 816 = 264.
            const double BoxTop = Size.Y - (48 + 768) * Scale;
            const double LineY = Screen.Find(Case.Shown).Y;
            EXPECT_GT(LineY, BoxTop) << Case.Shown << " at " << Size.X;
            // Holds trivially for the overflowing case, which has no reason to be near the top.
            EXPECT_TRUE(!Case.bAtTheTop || LineY < BoxTop + 30 * Scale) << Case.Shown << " at " << Size.X;
            EXPECT_LT(LineY, Screen.Find("Type a message, or ! for commands").Y - 30 * Scale)
                << Case.Shown << " at " << Size.X;
            // Closes the box, so that the next pass opens it anew at its own screen size.
            Press(EKeys::Escape);
        }
}
