#include "Engine/Core/Clock.h"
#include "Engine/Core/Printf.h"
#include "Engine/Devices/Interface/Typeface.h"
#include "Engine/Framework/HUD.h"
#include "Engine/Widgets/Canvas.h"
#include "Engine/Widgets/DrawList.h"
#include "Engine/Widgets/Viewport.h"
#include "Player/VornPlayerSettings.h"
#include "Support/Game/TestMatch.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace
{
FRect Union(const FRect& A, const FRect& B)
{
    const double Left = FMath::Min(A.X, B.X), Top = FMath::Min(A.Y, B.Y);
    return {Left, Top, FMath::Max(A.GetRight(), B.GetRight()) - Left, FMath::Max(A.GetBottom(), B.GetBottom()) - Top};
}

// What the eye sees of a line: the box around the pixels of its glyphs, in the game's own fonts.
class FInk
{
public:
    std::optional<FRect> Measure(const FDrawText& Text) const
    {
        const double Em = Text.Font.GetEmSize();
        const double Baseline = std::round(Text.Position.Y + Fonts.GetBaseline(Text.Font));
        double Pen = std::round(Text.Position.X);
        std::optional<FRect> Ink;
        for (const FShapedGlyph& Glyph : Fonts.Shape(Text.Text, Text.Font.Face))
        {
            const FGlyphBitmap Bitmap = Glyph.Typeface->Rasterize({Glyph.Typeface, Glyph.Index, int32(Em * 64)});
            const FRect Box{Pen + Glyph.Offset.X * Em + Bitmap.Left,
                            Baseline + std::round(Glyph.Offset.Y * Em) + Bitmap.Top, double(Bitmap.Width),
                            double(Bitmap.Height)};
            if (!Box.IsEmpty())
                Ink = Ink ? Union(*Ink, Box) : Box;
            Pen += Glyph.GetAdvance(Text.Font);
        }
        return Ink;
    }

    const FTextMeasurer& GetMeasurer() const { return Fonts; }

private:
    FFontLibrary Fonts;
};

bool Overlap(const FRect& A, const FRect& B)
{
    return A.X < B.GetRight() && B.X < A.GetRight() && A.Y < B.GetBottom() && B.Y < A.GetBottom();
}

bool Contains(const FRect& Outer, const FRect& Inner)
{
    return Inner.X >= Outer.X && Inner.Y >= Outer.Y && Inner.GetRight() <= Outer.GetRight() &&
           Inner.GetBottom() <= Outer.GetBottom();
}

struct FInkedText
{
    std::string Text;
    FRect Ink;
    FLinearColor Color;
    FTextEffects Effects;
    double Em = 0;
};

double GetLuminance(FLinearColor Color)
{
    return 0.2126 * Color.R + 0.7152 * Color.G + 0.0722 * Color.B;
}

// Anna, a hunter with an account, in the busiest HUD that the game has a scene for: every list full of long names.
class HudOverlap : public testing::Test
{
protected:
    HudOverlap()
    {
        FVornPlayerSettings::Get().ShowPerformance = FVornPlayerSettings::Get().DrawLagometer = true;
        Match.StartRound({Zombie});
        Match.Place(Anna.Id(), 0, 0);
        Anna.Viewport().SetTextMeasurer(Ink.GetMeasurer());
        Anna.Controller().GetVornPlayerState()->bHasAccount = true;
        // The scene fills the lists after its first seconds.
        for (double Elapsed = 0; Elapsed < 6.5; Elapsed += FTestSession::FrameSeconds)
            Match.Session.Step();
        Anna.Controller().CloseClassMenu();
    }
    ~HudOverlap() override
    {
        FVornPlayerSettings::Get().ShowPerformance = FVornPlayerSettings::Get().DrawLagometer = false;
    }

    void Draw(double SecondsLater)
    {
        FPlatformTime::Advance(SecondsLater);
        Drawn = {};
        UCanvas Canvas(Anna.Viewport(), Drawn);
        Anna.Controller().GetHUD()->Render(Canvas);
    }

    // Every pair of lines whose glyphs meet, every line that runs over the edge of a box, and every small line that
    // cannot be read on a bright sky.
    std::vector<std::string> FindCollisions() const
    {
        std::vector<FInkedText> Texts;
        std::vector<FRect> Panels, Backings;
        const FDrawText* Previous = nullptr;
        for (size_t Order = 0; Order < Drawn.Elements.size(); ++Order)
        {
            const auto& Shape = Drawn.Elements[Order].Shape;
            if (const FDrawText* Text = std::get_if<FDrawText>(&Shape); Text && Text->Color.A > 0.1)
                if (const std::optional<FRect> Box = Ink.Measure(*Text))
                {
                    // The colour codes of one line are drawn as runs, each where the one before it ends.
                    if (Previous && Previous->Position.Y == Text->Position.Y && Previous->Font == Text->Font &&
                        std::abs(Previous->Position.X + Ink.GetMeasurer().GetWidth(Previous->Text, Previous->Font) -
                                 Text->Position.X) < 1.5)
                    {
                        Texts.back().Text += Text->Text;
                        Texts.back().Ink = Union(Texts.back().Ink, *Box);
                    }
                    else
                        Texts.push_back({Text->Text, *Box, Text->Color, Text->Effects, Text->Font.GetEmSize()});
                    Previous = Text;
                }
            if (const FDrawBox* Box = std::get_if<FDrawBox>(&Shape); Box && Box->Brush.Color.A > 0.3)
            {
                Panels.push_back(Box->Rect);
                if (Box->Brush.Color.A >= 0.5 && GetLuminance(Box->Brush.Color) < 0.1)
                    Backings.push_back(Box->Rect);
            }
        }

        std::vector<std::string> Collisions;
        const double SmallEm = 20 * FMath::Min(Anna.Viewport().GetSize().X, Anna.Viewport().GetSize().Y) / 900;
        for (size_t First = 0; First < Texts.size(); ++First)
        {
            // Small light letters over the world read on a white sky only by a dark shadow.
            const FInkedText& Text = Texts[First];
            const bool bBacked =
                std::ranges::any_of(Backings, [&](const FRect& Box) { return Contains(Box, Text.Ink); });
            if (Text.Em <= SmallEm + 0.01 && !bBacked && GetLuminance(Text.Color) > 0.3 &&
                Text.Effects.ShadowColor.A < 0.7)
                Collisions.push_back(Printf("\"%s\" cannot be read on snow", Text.Text));

            for (size_t Second = First + 1; Second < Texts.size(); ++Second)
                if (Overlap(Texts[First].Ink, Texts[Second].Ink))
                    Collisions.push_back(Printf("\"%s\" on \"%s\" at %.0f, %.0f", Texts[First].Text, Texts[Second].Text,
                                                Texts[Second].Ink.X, Texts[Second].Ink.Y));
            for (const FRect& Panel : Panels)
                if (Overlap(Texts[First].Ink, Panel) && !Contains(Panel, Texts[First].Ink))
                    Collisions.push_back(
                        Printf("\"%s\" across the edge of a box at %.0f, %.0f", Texts[First].Text, Panel.X, Panel.Y));
        }
        return Collisions;
    }

    void ExpectNothingOverlapsAtEverySize(const std::function<void()>& Stage)
    {
        for (const FVector2D Size : {FVector2D(1280, 720), FVector2D(1600, 900), FVector2D(1920, 1080)})
        {
            Anna.Viewport().SetSize(Size);
            Stage();
            Draw(0.6);
            EXPECT_FALSE(Drawn.GetTexts().empty());
            EXPECT_EQ(FindCollisions(), std::vector<std::string>()) << Size.X << " x " << Size.Y;
        }
    }

    FInk Ink;
    FTestMatch Match{{"-VornNoKillcam", "-VornTestHudStress"}};
    const FTestPlayer Anna = [this] {
        Match.Start();
        return Match.Join("Anna");
    }();
    const int32 Zombie = Match.AddStandingBot();
    FDrawList Drawn;
};
} // namespace

TEST_F(HudOverlap, ALivingHuntersPanelsKeepClearOfEachOther)
{
    AVornCharacter& Character = *Anna.Character();
    for (const bool bAccount : {true, false})
        ExpectNothingOverlapsAtEverySize([&] {
            AVornPlayerState& State = *Anna.Controller().GetVornPlayerState();
            State.bHasAccount = bAccount;
            State.Streak = 5;
            State.Health = 20;
            Character.Grenades = 2;
            Character.Smokes = 1;
            Character.SetAmmo(Character.Slot, 3, 40);
        });
    // The crowded cases were drawn.
    for (const char* Line : {"STREAK", "LOW HEALTH", "RELOAD", "SMOKE ×1", "FPS"})
        EXPECT_TRUE(std::ranges::any_of(Drawn.GetTexts(), [&](const std::string& Text) {
            return Text.find(Line) != std::string::npos;
        })) << Line;
}

TEST_F(HudOverlap, TheNewRoundScreenKeepsClearOfTheNotices)
{
    AVornGameState& Game = Anna.GameState();
    ExpectNothingOverlapsAtEverySize([&] {
        Game.Phase = EVornRoundPhase::Pause;
        Game.PhaseEndTime = Game.GetServerWorldTimeSeconds() + 3;
        Game.MulticastAnnounce_Implementation("New round! Oberstleutnant_Von_Lo is the zombie");
    });
}

TEST_F(HudOverlap, TheDeathScreenAndTheKillcamKeepClearOfTheLists)
{
    FVornKillcamView& View = Anna.Controller().KillcamView;
    ExpectNothingOverlapsAtEverySize([&] { Anna.Controller().GetVornPlayerState()->bAlive = false; });
    ExpectNothingOverlapsAtEverySize([&] {
        View = {.bActive = true,
                .bRound = true,
                .bSkippable = true,
                .KillerName = "^1[KV]^7xX_The^3Zombie^7Slayer",
                .VictimName = "Oberstleutnant_Von_Lo",
                .bPlaying = true,
                .Seconds = 3.2f};
    });
}

TEST_F(HudOverlap, TheBoardsKeepClearOfTheChat)
{
    AVornGameState& Game = Anna.GameState();
    ExpectNothingOverlapsAtEverySize([&] { Anna.Controller().bShowScores = true; });
    Anna.Controller().bShowScores = false;
    ExpectNothingOverlapsAtEverySize([&] {
        Game.Phase = EVornRoundPhase::MapOver;
        Game.MapWinner = "Oberstleutnant_Von_Lo";
        Game.IntermissionTimeLeft = 4;
        Game.VoteOptions = {"yard", "arena"};
    });
    ExpectNothingOverlapsAtEverySize([&] { Game.IntermissionTimeLeft = 0; });
}
