/*
 * Draws a round radar centred on the viewer and turned with his view, so each direction on it is
 * relative to the view's yaw. DrawRadar builds the disc, draws its face and the north mark, then
 * each other character, and its own arrow last so that it stays on top. The disc draws straight to
 * the pixel canvas, so its centre and radius are already scaled, while the north mark goes through
 * the HUD canvas in layout units.
 */
#include "Hud/VornAimMarkers.h"

#include "Engine/Widgets/Canvas.h"
#include "Engine/World/World.h"
#include "Game/VornCharacter.h"
#include "Game/VornPlayerController.h"
#include "Game/VornPlayerState.h"

namespace VornHUD
{
namespace
{
constexpr double RangeCm = 1500 * CmPerInch;
constexpr int32 Sectors = 48;
// North is world yaw -90: a viewer who looks that way gets an angle of 0 for the mark, the same as
// his own arrow.
constexpr double NorthYaw = -90;

// In pixels.
struct FRadarDisc
{
    // Share is of the radius.
    FVector2D GetPoint(FVector2D Direction, double Share) const { return Center + Direction * (Radius * Share); }

    void DrawFace() const
    {
        // A fan of 48 triangles of 7.5 degrees each stands in for the circle. Only the even
        // sectors draw the inner ring, which leaves it dashed at half the radius.
        for (int32 Sector = 0; Sector < Sectors; ++Sector)
        {
            const FVector2D From = ScreenDirection(360.0 * Sector / Sectors),
                            To = ScreenDirection(360.0 * (Sector + 1) / Sectors);
            Pixels.DrawTriangle(Center, GetPoint(From, 1), GetPoint(To, 1), Palette::Background.WithAlpha(0.55));
            Pixels.DrawLine(GetPoint(From, 1), GetPoint(To, 1), Palette::Text.WithAlpha(0.35),
                            FMath::Max(1.5 * Scale, 1));
            if (Sector % 2 == 0)
                Pixels.DrawLine(GetPoint(From, 0.5), GetPoint(To, 0.5), Palette::Text.WithAlpha(0.12));
        }
    }

    void DrawArrow(FVector2D At, double Heading, double Size, FLinearColor Color) const
    {
        // Side is Forward turned by a quarter. The tip lies one Size ahead of the middle and the
        // tail 0.7 behind it, so the arrow is longer than a plain triangle about its centre.
        const FVector2D Forward = ScreenDirection(Heading) * (Size * Scale),
                        Side = FVector2D(-Forward.Y, Forward.X) * 0.75;
        const auto DrawAt = [&](FVector2D Middle, FLinearColor Fill) {
            Pixels.DrawTriangle(Middle + Forward, Middle - Forward * 0.7 + Side, Middle - Forward * 0.7 - Side, Fill);
        };
        DrawAt(At + FVector2D(0, FMath::Max(Scale, 1)), Black(0.5));
        DrawAt(At, Color);
    }

    void DrawDiamond(FVector2D At, double HalfDiagonal, FLinearColor Color) const
    {
        const FVector2D Across(HalfDiagonal * Scale, 0), Down(0, HalfDiagonal * Scale);
        Pixels.DrawTriangle(At - Across, At - Down, At + Across, Color);
        Pixels.DrawTriangle(At - Across, At + Down, At + Across, Color);
    }

    // DrawRadar fills these by position in braces, so their order must stay. Sizes passed to the
    // draw methods are still unscaled and are multiplied by Scale there.
    UCanvas& Pixels;
    double Scale;
    FVector2D Center;
    double Radius;
};

// Teammates show while in range. Only zombies see the other side, however far, but never a hunter who is a ghost.
void DrawFigure(const FVornHudFrame& Frame, const FRadarDisc& Disc, const AVornCharacter& Viewer,
                const AVornCharacter& Other)
{
    const AVornPlayerState* State = Other.GetVornPlayerState();
    if (!State || !State->bAlive)
        return;

    // Height does not count. 1 is the rim, and the point is held there for anyone farther: at
    // twice the range a teammate is left out, but a hunter seen by a zombie sits on the rim in his
    // direction.
    const double Share = FVector::Dist2D(Viewer.GetActorLocation(), Other.GetActorLocation()) / RangeCm;
    const FVector2D Point = Disc.GetPoint(ScreenDirectionTo(Frame, Viewer.GetActorLocation(), Other.GetActorLocation()),
                                          FMath::Min(Share, 1));
    if (State->IsZombie() == Viewer.IsZombie())
    {
        if (Share <= 1)
            Disc.DrawArrow(Point, Other.GetActorRotation().Yaw - Frame.Player.GetView().Rotation.Yaw, 6,
                           Palette::Team(State->IsZombie()));
    }
    else if (Viewer.IsZombie() && State->ActivePerk != "ghost")
    {
        // The larger dark diamond goes first and leaves a border around the amber one.
        Disc.DrawDiamond(Point, 7.5, Black(0.55));
        Disc.DrawDiamond(Point, 6, Palette::Amber);
    }
}
} // namespace

void DrawRadar(const FVornHudFrame& Frame, const AVornCharacter& Character)
{
    const FRect& Square = Frame.Layout.Compass;
    const double Scale = Frame.Canvas.GetScale();
    const FRadarDisc Disc{Frame.Canvas.GetPixels(), Scale, Square.GetCenter() * Scale, Square.Width / 2 * Scale};
    Disc.DrawFace();

    // The mark is centred 13 inside the rim; the 8 taken off its Y below lifts the text so that
    // its middle, not its top, is there.
    const FVector2D North =
        Square.GetCenter() + ScreenDirection(NorthYaw - Frame.Player.GetView().Rotation.Yaw) * (Square.Width / 2 - 13);
    Frame.Canvas.DrawText("N", North.X, North.Y - 8, Mono(15, Palette::Text.WithAlpha(0.7)).Centered().Shadowed());

    for (const AVornCharacter* Other : Frame.World.GetActors<AVornCharacter>())
        if (Other != &Character)
            DrawFigure(Frame, Disc, Character, *Other);
    Disc.DrawArrow(Disc.Center, 0, 8, Palette::Text);
}
} // namespace VornHUD
