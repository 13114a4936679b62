/*
 * Checks that the colour of a player's name ends with the name. In a message, ^1 turns the text
 * red and ^7 turns it back to the plain colour. Each case makes one message appear, then Anna's
 * HUD is rendered into a draw list, where the name has to be a red piece of text and the words
 * after it a plain one.
 */
#include "ChatFixture.h"
#include "Engine/Framework/HUD.h"
#include "Engine/Widgets/Canvas.h"
#include "Engine/Widgets/DrawList.h"
#include "Engine/Widgets/Viewport.h"
#include "Game/VornGameMode.h"
#include "Text/VornPalette.h"

#include <functional>

namespace
{
// Red, whose name is red, in Anna's round; Anna's screen has one pixel to the unit.
class NameColours : public FChatFixture
{
protected:
    NameColours() { Anna.Viewport().SetSize({1600, 900}); }

    // The pieces of text on Anna's screen, each in the colour it is drawn in.
    std::vector<FDrawText> DrawAnnasScreen() const
    {
        // The HUD is rendered into a plain list, where each shape can be inspected, and everything
        // that is not text is left out.
        FDrawList Drawn;
        UCanvas Canvas(Anna.Viewport(), Drawn);
        Anna.Controller().GetHUD()->Render(Canvas);
        std::vector<FDrawText> Texts;
        for (const FDrawElement& Element : Drawn.Elements)
            if (const FDrawText* Text = std::get_if<FDrawText>(&Element.Shape))
                Texts.push_back(*Text);
        return Texts;
    }

    // Red joins while the fixture is being built, so his join message is already there when the
    // first case runs and that case has nothing to do.
    const FTestPlayer Red = Join("^1Red", EVornRights::Registered);
};

// Sets the alpha to 1 on both sides of a comparison, so that see-through text still counts as its
// own colour.
FLinearColor Opaque(const FLinearColor& Color)
{
    return Color.WithAlpha(1);
}
} // namespace

TEST_F(NameColours, TheWordsAfterAColouredNameAreDrawnInThePlainColour)
{
    struct FCase
    {
        const char* What;
        std::function<void()> Happen;
        // Sent is the raw message with its colour codes; After is the piece that follows the name
        // on the screen, without them.
        const char* Sent;
        const char* After;
        const char* Named = "Red";
    };
    const FCase Cases[] = {
        {"join", [] {}, "^1Red^7 joined the game", " joined the game"},
        {"reply", [&] { Inject(Anna, "!ks red"); }, "* ^1Red^7's killstreak is: 0", "'s killstreak is: 0"},
        {"reward", [&] { Game().Rules.OnAward(Red.Id(), EVornStreakReward::Boomnade); }, "^1Red^7 received a Boomnade",
         " received a Boomnade"},
        {"infection",
         [&] {
             // Red joined late, as a zombie.
             Game().ValidatePlayerName(Game().FindPlayerControllerById(Bob.Id()), "^1Bob");
             Inject(Anna, "!explode bob");
         },
         "^1Bob^7 has been infected!", " has been infected!", "Bob"},
    };
    for (const FCase& Case : Cases)
    {
        Case.Happen();
        Run(0.5);
        // Some of the messages are chat lines and others are events, so either place will do.
        EXPECT_TRUE(Anna.HasChatLine(Case.Sent) || Str::Contains(Events(), Case.Sent)) << Case.What;

        bool bRedShown = false, bAfterShown = false;
        for (const FDrawText& Text : DrawAnnasScreen())
        {
            // Messages of earlier cases may still be on the screen, so one matching piece is
            // enough.
            bRedShown |= Text.Text == Case.Named && Opaque(Text.Color) == FLinearColor(1, 0, 0);
            if (Text.Text == Case.After)
            {
                bAfterShown = true;
                EXPECT_EQ(Opaque(Text.Color), Opaque(VornUI::Palette::Text)) << Case.What;
            }
        }
        EXPECT_TRUE(bRedShown) << Case.What;
        EXPECT_TRUE(bAfterShown) << Case.What << ": \"" << Case.After << "\" is not on the screen";
    }
}
