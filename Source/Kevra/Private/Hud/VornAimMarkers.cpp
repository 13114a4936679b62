/*
 * Draws the markers around the aim point anew each frame: crosshair, scope picture, teammate's
 * name, hit marker, damage bars, grenade warnings and pickup prompt. What they show is read from
 * the frame, the world and the character, and markers with an age fade by comparing a stored time
 * with the current one. Of all these only the teammate's name keeps state here between frames, so
 * that it can outlast the look that found it. Bearings to a place in the world go through
 * ScreenDirectionTo, whose unit vectors the damage bars and grenade warnings scale outwards from
 * the centre. Sizes are in canvas units, except in the scope picture and the hit marker, which
 * work in real pixels.
 */
#include "Hud/VornAimMarkers.h"

#include "Backend/VornRank.h"
#include "Combat/VornExplosive.h"
#include "Combat/VornPickup.h"
#include "Engine/Assets/Texture.h"
#include "Engine/Core/ConsoleVariable.h"
#include "Engine/Core/Printf.h"
#include "Engine/Widgets/Canvas.h"
#include "Engine/World/World.h"
#include "Game/VornCharacter.h"
#include "Game/VornPlayerController.h"
#include "Game/VornPlayerState.h"
#include "Hud/VornHudParts.h"

using namespace VornHUD;

namespace
{
FConsoleVariable CVarFriendlyNames(
    "vorn.FriendlyNames", 1,
    "1 = toon de naam van een teamgenoot onder het vizier (Brant cg_drawFriendlyNames), 0 = uit");
// Read again on every look, so a change works at once; zero or less stops the search for names.
FConsoleVariable CVarFriendlyNameRange("vorn.FriendlyNameRange", 4000,
                                       "Hoe ver (cm) een teamgenoot onder het vizier zijn naam nog laat zien");

// The fade comes on top of the hold: a name is gone 0.45 seconds after the last sight of it, a hit
// marker 0.5 seconds after the hit.
constexpr double NameHoldSeconds = 0.25, HitMarkerHoldSeconds = 0.3, MarkerFadeSeconds = 0.2;
constexpr double DamageMarkerSeconds = 1;
constexpr double NoCharacterSpreadDegrees = 1.5;
// How far aiming has come when the ticks go, and when the dot comes.
constexpr double TicksUntilAim = 0.5, DotFromAim = 0.95;

// 1 while it holds, and 0 or less once it has faded.
double HoldThenFade(double Age, double HoldSeconds)
{
    // With a hold of 0.25, an age of 0.35 gives 1 - 0.1 / 0.2 = 0.5. The result is not held at 0,
    // so callers must test for it before they draw.
    return FMath::Min(1 - (Age - HoldSeconds) / MarkerFadeSeconds, 1);
}

FRect SquareAround(FVector2D Center, double Side)
{
    return {Center.X - Side / 2, Center.Y - Side / 2, Side, Side};
}

void DrawAimDot(const FVornHudCanvas& Canvas)
{
    constexpr double MinPixels = 3;
    // Dividing by the scale turns pixels into canvas units: at scale 0.5 the side becomes 6 units,
    // which is still 3 pixels, while at scale 1 the 3.125 wins.
    const FRect Dot = SquareAround(Canvas.GetCenter(), FMath::Max(MinPixels / Canvas.GetScale(), 3.125));
    Canvas.DrawRect(Dot.Inset(-Canvas.GetHairline()), Black(0.6));
    Canvas.DrawRect(Dot, {1, 0.35, 0.2, 0.95});
}

// The ticks stand on the edge of the cone in which the next shot can land.
void DrawTicks(const FVornHudCanvas& Canvas, double SpreadDegrees, double FieldOfView)
{
    const auto HalfTangent = [](double Degrees) { return std::tan(FMath::DegreesToRadians(Degrees / 2)); };
    const auto [X, Y] = Canvas.GetCenter();
    // X is half the canvas width, so the ratio of the tangents places the cone's edge as the view
    // projects it. With a spread of 1.5 degrees, a field of view of 90 and X at 960, the gap is
    // about 12.6. The clamp keeps the ticks apart at no spread and near the centre at a huge one.
    const double Gap = FMath::Clamp(HalfTangent(SpreadDegrees) / HalfTangent(FieldOfView) * X, 6, 120);
    const FRect Ticks[] = {
        {X - 1, Y - Gap - 10, 2, 10}, {X - 1, Y + Gap, 2, 10}, {X - Gap - 10, Y - 1, 10, 2}, {X + Gap, Y - 1, 10, 2}};
    for (const FRect& Tick : Ticks)
        Canvas.DrawRect(Tick.Inset(-Canvas.GetHairline()), Black(0.4));
    for (const FRect& Tick : Ticks)
        Canvas.DrawRect(Tick, Palette::Text);
}

// Three bars that grow fainter inwards, where the direction meets the edge of the screen.
void DrawDamageBars(const FVornHudCanvas& Canvas, FVector2D Direction)
{
    constexpr double Length = 150, Thickness = 8, EdgeInset = 22;
    const FVector2D Center = Canvas.GetCenter();
    const auto DistanceToEdge = [&](int32 Axis) {
        // How far to go along the direction before this axis reaches the inset edge. The floor
        // under the divisor makes an axis without movement very far away instead of dividing by
        // zero.
        return (Center[Axis] - EdgeInset) / FMath::Max(FMath::Abs(Direction[Axis]), SmallNumber);
    };
    // The nearer edge is the one that the direction meets first. Straight right on a 1920 by 1080
    // canvas gives 938 across against a huge distance down, so the bars stand upright at the
    // right.
    const int32 Across = DistanceToEdge(0) < DistanceToEdge(1) ? 0 : 1, Along = 1 - Across;
    const FVector2D OnEdge = Center + Direction * DistanceToEdge(Across);

    FVector2D Corner, Size;
    Size[Across] = Thickness;
    Size[Along] = Length;
    // Near a corner the bars slide along the edge rather than run off the screen.
    Corner[Along] = FMath::Clamp(OnEdge[Along] - Length / 2, 0, 2 * Center[Along] - Length);
    for (int32 Bar = 0; Bar < 3; ++Bar)
    {
        // Bar 0 is the outermost on either side, and the offsets mirror each other: on a canvas
        // 1920 wide the bars start at 1901, 1893 and 1885 on the right, and at 11, 19 and 27 on
        // the left.
        Corner[Across] = OnEdge[Across] + (Direction[Across] > 0 ? 3 - Thickness * Bar : Thickness * Bar - 11);
        Canvas.DrawRect({Corner.X, Corner.Y, Size.X, Size.Y}, {0.85, 0.08, 0.06, 0.85 - 0.28 * Bar});
    }
}

// Negative for what gives no warning.
double GetWarningRadiusCm(EVornExplosiveKind Kind)
{
    switch (Kind)
    {
    case EVornExplosiveKind::Frag:
    case EVornExplosiveKind::Boomnade: return 650;
    case EVornExplosiveKind::Bundled: return 800;
    case EVornExplosiveKind::Potato: return 300;
    // No distance is below zero, so the caller's comparison fails for these kinds without a test
    // of its own.
    default: return -1;
    }
}

void DrawGrenadeWarning(const FVornHudCanvas& Canvas, FVector2D Direction, FLinearColor Color)
{
    const FVector2D Icon = Canvas.GetCenter() + Direction * 150;
    Canvas.DrawRect(SquareAround(Icon, 26), Palette::Background.WithAlpha(0.7));
    Canvas.DrawRect({Icon.X - 7, Icon.Y - 5, 14, 14}, Color);
    Canvas.DrawRect({Icon.X - 2, Icon.Y - 10, 4, 5}, Color);
    // Four squares shrink from 6 to 2.4 as they move outwards, which makes a pointer towards the
    // explosive.
    for (int32 Step = 0; Step < 4; ++Step)
        Canvas.DrawRect(SquareAround(Icon + Direction * (22 + 4 * Step), 6 - 1.2 * Step), Color);
}
} // namespace

// Every early return leaves the last name and its time alone, so a name fades after the aim slips
// off instead of vanishing. A wall in between counts as a miss, since the trace stops at the first
// thing it hits.
void FVornFriendlyName::Look(const FVornHudFrame& Frame)
{
    const double RangeCm = CVarFriendlyNameRange.GetDouble();
    const FViewInfo& View = Frame.Player.GetView();
    FHitResult Hit;
    if (RangeCm <= 0 ||
        !Frame.World.LineTraceSingleByChannel(Hit, View.Location, View.Location + View.Rotation.Vector() * RangeCm,
                                              ECC_Visibility, Frame.Character))
        return;

    const AVornCharacter* Target = Cast<AVornCharacter>(Hit.GetActor());
    const AVornPlayerState* Teammate = Target ? Target->GetVornPlayerState() : nullptr;
    if (!AreTeammates(Frame.State, Teammate))
        return;
    Name = Teammate->GetPlayerName();
    bZombie = Teammate->IsZombie();
    Level = VornRank::GetLevelForXp(Teammate->Xp);
    SeenTime = Frame.Now;
}

void FVornFriendlyName::DrawTeammateNames(const FVornHudFrame& Frame)
{
    const bool bLooks =
        CVarFriendlyNames.GetBool() && !Frame.Player.Menu && Frame.Character && Frame.State && Frame.State->bAlive;
    // Looking comes before the age is taken, so a teammate seen in this frame starts at full
    // strength.
    if (bLooks)
        Look(Frame);
    const double Alpha = HoldThenFade(Frame.Now - SeenTime, NameHoldSeconds);
    // Death, an open menu or the switched-off variable drops the name at once, without a fade;
    // otherwise it goes when the fade ends.
    if (!bLooks || Alpha <= 0)
        Name.clear();
    if (Name.empty())
        return;

    const FVornHudCanvas Canvas = Frame.Canvas.Faded(Alpha);
    const FVornTextStyle Style = SemiBold(15, Palette::Team(bZombie)).Shadowed();
    const double InsigniaSpace = FindIcon("rank_01") ? 24 : 0;
    // Insignia and name are centred as one: a name 76 wide with 24 for the insignia starts 50 left
    // of the centre, and its text 26 left.
    const double X = Canvas.GetCenter().X - (InsigniaSpace + Canvas.MeasureText(Name, Style)) / 2,
                 Y = Canvas.GetCenter().Y + 28;
    if (InsigniaSpace > 0)
        DrawRankInsignia(Canvas, Level, {X, Y + 1}, 18, 0.9);
    Canvas.DrawText(Name, X + InsigniaSpace, Y, Style);
}

// Spectators are nobody's teammates, not even each other's, and a negative viewer team stands for
// no side. A dead target never counts.
bool VornHUD::SameTeam(int32 ViewerTeam, int32 TargetTeam, bool bTargetAlive)
{
    constexpr int32 Spectators = int32(EVornTeam::Spectator);
    return ViewerTeam >= 0 && ViewerTeam != Spectators && ViewerTeam == TargetTeam && bTargetAlive;
}

bool VornHUD::AreTeammates(const AVornPlayerState* Viewer, const AVornPlayerState* Target)
{
    return Viewer && Target && Viewer != Target && SameTeam(int32(Viewer->Team), int32(Target->Team), Target->bAlive);
}

FVector2D VornHUD::ScreenDirection(double Degrees)
{
    const double Radians = FMath::DegreesToRadians(Degrees);
    // Screen Y grows downwards, hence the minus: 0 degrees gives (0, -1), straight up, and 90
    // gives (1, 0), to the right.
    return {std::sin(Radians), -std::cos(Radians)};
}

FVector2D VornHUD::ScreenDirectionTo(const FVornHudFrame& Frame, const FVector& From, const FVector& To)
{
    // Only yaw counts, so a height difference does not show. The difference needs no wrapping,
    // because sine and cosine repeat: -340 degrees points the same way as 20.
    return ScreenDirection((To - From).Rotation().Yaw - Frame.Player.GetView().Rotation.Yaw);
}

bool VornHUD::DrawScopeOverlay(const FVornHudFrame& Frame, const AVornCharacter* Character)
{
    const UTexture2D* Reticle = Character && Character->IsScoped() ? Character->GetReticleTexture() : nullptr;
    if (!Reticle)
        return false;

    UCanvas& Pixels = Frame.Canvas.GetPixels();
    const auto [ScreenWidth, ScreenHeight] = Pixels.Size;
    const double Aspect = Reticle->Height > 0 ? double(Reticle->Width) / Reticle->Height : 1;
    // The largest size that fits with the picture's proportions kept: a square reticle on 1920 by
    // 1080 becomes 1080 by 1080, with bars at the left and right.
    const double Width = FMath::Min(Aspect * ScreenHeight, ScreenWidth),
                 Height = FMath::Min(ScreenWidth / Aspect, ScreenHeight);
    // Whole pixels keep the edges sharp. The added 1 rounds a half up, yet leaves 0 when nothing
    // is to spare, and then the tests below draw no bars.
    const FRect Image{std::floor((ScreenWidth - Width + 1) / 2), std::floor((ScreenHeight - Height + 1) / 2), Width,
                      Height};

    // The bars overlap the picture by a pixel, so that no seam shows.
    const FRect Open = Image.Inset(1);
    if (Image.X > 0)
    {
        Pixels.DrawRect({0, 0, Open.X, ScreenHeight}, FLinearColor::Black);
        Pixels.DrawRect({Open.GetRight(), 0, ScreenWidth - Open.GetRight(), ScreenHeight}, FLinearColor::Black);
    }
    if (Image.Y > 0)
    {
        Pixels.DrawRect({0, 0, ScreenWidth, Open.Y}, FLinearColor::Black);
        Pixels.DrawRect({0, Open.GetBottom(), ScreenWidth, ScreenHeight - Open.GetBottom()}, FLinearColor::Black);
    }
    // Drawn after the bars, so that the picture covers the pixel where they overlap.
    Pixels.DrawTile(*Reticle, Image, FLinearColor::White);
    return true;
}

void VornHUD::DrawCrosshair(const FVornHudFrame& Frame)
{
    // Between the two thresholds, ends included, nothing is drawn. Without a character the aim
    // counts as 0, so the ticks show with a fixed spread.
    const double Aim = Frame.Character ? Frame.Character->AimAlpha : 0;
    if (Aim < TicksUntilAim)
        DrawTicks(Frame.Canvas, Frame.Character ? Frame.Character->GetSpread() : NoCharacterSpreadDegrees,
                  Frame.Player.GetView().FieldOfView);
    else if (Aim > DotFromAim)
        DrawAimDot(Frame.Canvas);
}

void VornHUD::DrawHitMarker(const FVornHudFrame& Frame, const AVornCharacter& Character)
{
    const double Alpha = HoldThenFade(Frame.World.GetTimeSeconds() - Character.LastHitMarkerTime, HitMarkerHoldSeconds);
    // A negative time shows no marker, whatever its age.
    if (Character.LastHitMarkerTime < 0 || Alpha <= 0)
        return;

    UCanvas& Pixels = Frame.Canvas.GetPixels();
    const double Scale = Frame.Canvas.GetScale(), Thickness = FMath::Max(2 * Scale, 1.5);
    const FLinearColor Color = Character.bLastHitMarkerKill ? Palette::Red : Palette::Text;
    for (const FVector2D Diagonal : {FVector2D(-1, -1), FVector2D(-1, 1), FVector2D(1, -1), FVector2D(1, 1)})
    {
        // Pixel coordinates do not scale by themselves, so the offsets of 7 and 15 are multiplied
        // here.
        const FVector2D From = Pixels.Size / 2 + Diagonal * (7 * Scale), To = Pixels.Size / 2 + Diagonal * (15 * Scale);
        // Two pixels thicker than the coloured line above it, which leaves a dark rim of one pixel
        // on both sides.
        Pixels.DrawLine(From, To, Black(0.45 * Alpha), Thickness + 2);
        Pixels.DrawLine(From, To, Color.WithAlpha(Alpha), Thickness);
    }
}

void VornHUD::DrawDamageIndicators(const FVornHudFrame& Frame, const AVornCharacter& Character)
{
    // The direction is worked out anew each frame from the stored source, so the bars move round
    // as the player turns. They fade from the start, without a hold: after 0.25 seconds the alpha
    // is 0.75.
    for (const FVornDamageMarker& Marker : Character.DamageMarkers)
        if (const double Alpha = 1 - (Frame.World.GetTimeSeconds() - Marker.Time) / DamageMarkerSeconds; Alpha > 0)
            DrawDamageBars(Frame.Canvas.Faded(Alpha),
                           ScreenDirectionTo(Frame, Character.GetActorLocation(), Marker.Source));
}

void VornHUD::DrawExplosiveMarkers(const FVornHudFrame& Frame, const AVornCharacter& Character,
                                   const AVornPlayerState& State)
{
    const FVector Here = Character.GetActorLocation();
    // The player's own explosives are passed over, but a teammate's still warn, as only the
    // owner's id is compared.
    for (const AVornExplosive* Explosive : Frame.World.GetActors<AVornExplosive>())
        if (Explosive->OwnerId != State.GetPlayerId() &&
            FVector::Dist(Here, Explosive->GetActorLocation()) <= GetWarningRadiusCm(Explosive->Kind))
            DrawGrenadeWarning(Frame.Canvas, ScreenDirectionTo(Frame, Here, Explosive->GetActorLocation()),
                               Palette::Amber.WithAlpha(Throb(Frame.World, 0.25, 10)));
}

void VornHUD::DrawPickupPrompt(const FVornHudFrame& Frame, const AVornCharacter& Character)
{
    const AVornPickup* Pickup = AVornPickup::FindUsable(Character);
    if (!Pickup)
        return;
    const auto [X, Y] = Frame.Canvas.GetCenter();
    // At 60 below the centre the prompt stays clear of the teammate's name, which starts at 28.
    Frame.Canvas.DrawText(Printf("Press %s to pick up %s", BoundKeyLabel("activate", "F"), Pickup->GetDisplayName()), X,
                          Y + 60, SemiBold(18).Centered().Shadowed());
}
