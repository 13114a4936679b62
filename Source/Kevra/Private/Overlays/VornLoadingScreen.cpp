/*
 * Covers the view with a map picture and a sweeping bar while a world gets ready, then fades out
 * and removes itself. Install hooks into map loading, and the hook adds a screen for clients and
 * for worlds whose URL names a map. On each tick FollowGameState takes the map name from the game
 * state and sets HideAt, and once that time has come Fade lowers the opacity. PendingMapName
 * carries an announced name to the next load, so it must be set before that load ends.
 */
#include "Overlays/VornLoadingScreen.h"

#include "Engine/Assets/Texture.h"
#include "Engine/Core/CommandLine.h"
#include "Engine/Core/Text.h"
#include "Engine/Framework/Engine.h"
#include "Engine/Framework/LocalPlayer.h"
#include "Engine/Framework/UrlOptions.h"
#include "Engine/Widgets/Brush.h"
#include "Engine/World/World.h"
#include "Game/VornGameState.h"
#include "Ui/VornMapPreview.h"
#include "Ui/VornUI.h"

#include <map>
#include <utility>

using namespace VornUI;

namespace
{
constexpr int32 ZOrder = 1000;

constexpr double MinShownSeconds = 1.6;
constexpr double SecondsAfterMapIsKnown = 0.7;
// Counted from opening. It starts the fade even if no map name ever arrives, so a silent server
// can't keep the screen up for good.
constexpr double MaxShownSeconds = 25;
constexpr double FadeSeconds = 0.45;

constexpr double SideMargin = 76.8;
constexpr double TrackWidth = 312;
constexpr double SegmentWidth = 84;
constexpr double SweepSeconds = 1.6;

std::string PendingMapName;

void OnPostLoadMap(FEngine& Engine, const UWorld& World)
{
    const bool bClient = World.GetNetMode() == NM_Client;
    // Taken and emptied before the early return, so a name announced for this load can't turn up
    // in a later one.
    const std::string Announced = std::exchange(PendingMapName, {});
    const std::string InUrl = UrlOptions::ParseOption(Engine.GetUrl().Options, "VornMap");
    // A client gets a screen even without any name and then reads as waiting for the server.
    if (!bClient && InUrl.empty())
        return;
    // A name in the URL wins over the announced one.
    const auto Screen = SNew<SVornLoadingScreen>({&World, InUrl.empty() ? Announced : InUrl});
    Engine.GetLocalPlayer()->Viewport.AddViewportWidgetContent(Screen, ZOrder);
}

// Without a preview the faint initial stands alone.
FWidgetRef MakePicture(std::string_view MapName)
{
    const std::string Initial = Str::ToUpper(Str::Left(MapName, 1));
    const FWidgetRef Letter = UI::Text(Initial, Font(EVornFont::Display, 300), Palette::Text.WithAlpha(0.07));
    // The layers run from back to front, so a preview covers the letter.
    return UI::Overlay({
        UI::Border(Palette::Text.WithAlpha(0.04)).Clip()[Letter.Centered()],
        UI::ScaleBox()[UI::Image(MapName.empty() ? nullptr : VornLoadingScreen::GetMapPreview(MapName))],
        UI::Rectangle(Palette::Background.WithAlpha(0.18)),
        MakeAccentBar(4).AlignBottom(),
    });
}

// To and fro, slowing at both ends.
double GetSweepOffset(double Seconds)
{
    // The way is 312 - 84 = 228 units. The offset is 0 at the start, 114 after 0.4 seconds, 228
    // after 0.8 and 0 again after 1.6.
    return (TrackWidth - SegmentWidth) * (1 - std::cos(2 * Pi * Seconds / SweepSeconds)) / 2;
}
} // namespace

const FBrush* VornLoadingScreen::GetMapPreview(std::string_view MapName)
{
    const UTexture2D* Texture = FindMapPreview(MapName);
    if (!Texture)
        return nullptr;

    // Callers keep pointers to these brushes. A std::map does not move its elements when others
    // are added, so those pointers stay valid.
    static std::map<const UTexture2D*, FBrush> Brushes;
    const FBrush Brush = FBrush::Image(Texture, FVector2D(Texture->Width, Texture->Height));
    return &Brushes.try_emplace(Texture, Brush).first->second;
}

void VornLoadingScreen::Install(FEngine& Engine)
{
    // Without a local player there is no viewport to add a screen to, and OnPostLoadMap uses the
    // local player untested.
    if (Engine.GetLocalPlayer())
        Engine.OnPostLoadMap.push_back([&Engine](UWorld& World) { OnPostLoadMap(Engine, World); });
}

void VornLoadingScreen::SetPendingMapName(std::string MapName)
{
    PendingMapName = std::move(MapName);
}

void SVornLoadingScreen::Construct(const FArguments& Arguments)
{
    World = Arguments.World;
    Visibility = EVisibility::HitTestInvisible;
    const FWidgetRef Footer = UI::Row({MakeMapName().Fill(), MakeProgress().AlignBottom().Margin(48, 0, 0, 19.2)});
    SetContent(UI::Border(Palette::Background)[UI::Overlay({
        UI::Box().Assign(PictureBox).Height(480).AlignMiddle().MarginBottom(144),
        MakeHeader().AlignLeft().AlignTop().Margin(SideMargin, 57.6, 0, 0),
        Footer.AlignBottom().Margin(SideMargin, 0, SideMargin, 67.2),
    })]);
    // Must follow SetContent: SetMap fills PictureBox, which is assigned while the tree above is
    // built.
    SetMap(Arguments.MapName);
}

FWidgetRef SVornLoadingScreen::MakeHeader() const
{
    return UI::Row({
        UI::Image(ImageBrush("KV_Logo.png", {66, 56})).AlignMiddle(),
        UI::Text([this] { return GetTitleText(); }, Font(EVornFont::Mono, 13, 300), Palette::Amber)
            .AlignMiddle()
            .MarginLeft(24),
    });
}

FWidgetRef SVornLoadingScreen::MakeMapName() const
{
    const auto Name = [this] { return Str::ToUpper(MapName); };
    return UI::Column({
        MakeText("MAP", 12, Palette::TextSoft),
        UI::Text(Name, Font(EVornFont::Display, 104, 10), Palette::Text).Ellipsis(),
    });
}

FWidgetRef SVornLoadingScreen::MakeProgress() const
{
    const FWidgetRef Segment =
        UI::Rectangle(Palette::Amber).Width(SegmentWidth).AlignLeft().Offset([this] { return GetSweepTransform(); });
    return UI::Column({
        MakeText([this] { return GetStatusText(); }, 11, Palette::TextSoft).AlignRight().MarginBottom(12),
        UI::Border(Palette::Hairline).Size(TrackWidth, 3.6)[Segment],
    });
}

std::string SVornLoadingScreen::GetTitleText() const
{
    return MapName.empty() ? "JOINING SERVER" : "LOADING";
}

std::string SVornLoadingScreen::GetStatusText() const
{
    return MapName.empty() ? "WAITING FOR SERVER" : "PREPARING MAP";
}

FVector2D SVornLoadingScreen::GetSweepTransform() const
{
    return {GetSweepOffset(FPlatformTime::Seconds() - OpenTime), 0};
}

// Only the picture is built anew. The name, title and status texts read MapName through functions.
void SVornLoadingScreen::SetMap(std::string Name)
{
    MapName = std::move(Name);
    PictureBox->SetContent(MakePicture(MapName));
}

void SVornLoadingScreen::Tick(float)
{
    const double Now = FPlatformTime::Seconds();
    FollowGameState(Now);
    // HideAt has no value until the map is known; until then only the time limit can end the
    // screen.
    const bool bDue = (HideAt && Now >= *HideAt) || Now - OpenTime > MaxShownSeconds;
    // With this switch the screen stays up, even past MaxShownSeconds.
    if (bDue && !CommandLine::HasSwitch<"VornTestLoadingScreen">())
        Fade(Now);
}

// The world has ticked before its widgets, so a map whose name is known here has been built.
void SVornLoadingScreen::FollowGameState(double Now)
{
    const AVornGameState* Match = World->GetGameState<AVornGameState>();
    if (!Match || Match->MapName.empty())
        return;
    // The game state's name replaces one from the URL or the announcement. The comparison avoids
    // building the picture again on every tick.
    if (!Str::Equals(Match->MapName, MapName))
        SetMap(Match->MapName);
    // The first value is kept; otherwise the time would move ahead with each tick and never come.
    // A map known after 0.5 seconds hides the screen at 1.6, one known after 3 seconds at 3.7.
    HideAt = HideAt.value_or(FMath::Max(OpenTime + MinShownSeconds, Now + SecondsAfterMapIsKnown));
}

void SVornLoadingScreen::Fade(double Now)
{
    // Fade runs on every tick once due, so just the first call sets the start.
    FadeStart = FadeStart.value_or(Now);
    const double Progress = FMath::Min((Now - *FadeStart) / FadeSeconds, 1.0);
    // The cube makes the fade start slowly: halfway through, the opacity is still 1 - 0.125 =
    // 0.875.
    RenderOpacity = float(1 - std::pow(Progress, 3));
    // shared_from_this gives the call an owning reference, so the widget is not destroyed while it
    // is being removed.
    if (Progress >= 1)
        GetViewport()->RemoveViewportWidgetContent(shared_from_this());
}
