/*
 * Runs the desktop side of the engine: it opens the window, feeds its input to the local player's
 * viewport, and draws the scene, HUD and widgets each frame. Open creates FDevices, which holds
 * everything tied to the window, and the frame methods need it, so they may run only between a
 * successful Open and Close. BeginFrame settles the size that EndFrame then draws with. DrawView
 * and the viewport add to one draw list, which is rendered over the scene at the end.
 */
#include "Engine/Devices/DesktopFrontend.h"

#include "Engine/Core/CommandLine.h"
#include "Engine/Core/Text.h"
#include "Engine/Devices/DesktopKeyring.h"
#include "Engine/Devices/DesktopPlatform.h"
#include "Engine/Devices/Interface/InterfaceRenderer.h"
#include "Engine/Devices/OpenAlOutput.h"
#include "Engine/Devices/Renderer/Renderer.h"
#include "Engine/Devices/Window.h"
#include "Engine/Devices/WindowInput.h"
#include "Engine/Framework/Engine.h"
#include "Engine/Framework/FrameStats.h"
#include "Engine/Framework/HUD.h"
#include "Engine/Framework/LocalPlayer.h"
#include "Engine/Framework/PlayerController.h"
#include "Engine/Scene/Scene.h"
#include "Engine/Widgets/Canvas.h"
#include "Engine/Widgets/DrawList.h"

#include <utility>

namespace
{
// Each side is used on its own when the command line does not give it.
constexpr FPixelSize DefaultWindowSize{1280, 720};
constexpr FFontInfo WorldTextFont{.Size = 8};
constexpr FTextEffects WorldTextShadow{.ShadowOffset = {1, 1}, .ShadowColor = FLinearColor::Black};

void DrawWorldText(UCanvas& Canvas, const FWorldText& Text, FVector2D Position)
{
    const FFontInfo Font = WorldTextFont.Scaled(Text.FontScale);
    // Passing false keeps empty lines, so blank lines in the text still take their turn in the
    // layout.
    for (const std::string& Line : Str::SplitLines(Text.Text, false))
    {
        Canvas.DrawText(Line, Position, Font, Text.Color, WorldTextShadow);
        Position.Y += Canvas.MeasureText(Line, Font).Y;
    }
}
} // namespace

// The window comes first: the others need its context.
struct FDesktopFrontend::FDevices
{
    FDevices(std::unique_ptr<FWindow> InWindow, ULocalPlayer& InPlayer) : Window(std::move(InWindow)), Player(InPlayer)
    {
        // The members are already built when this body runs, so the text measurer of Interface
        // exists by now.
        Player.Viewport.SetTextMeasurer(Interface.GetTextMeasurer());
        FitViewport();
    }
    // Runs before the members are destroyed, so the player does not keep a pointer to a Platform
    // that is gone.
    ~FDevices() { Player.Platform = PlatformBefore; }

    void FitViewport()
    {
        Size = Window->GetSize();
        Player.Viewport.SetSize(FVector2D(Size.Width, Size.Height));
    }

    // Members are built in the order of declaration and destroyed in reverse, so the window
    // outlives all that uses its context. Keep it first when adding a device.
    const std::unique_ptr<FWindow> Window;
    ULocalPlayer& Player;
    FDesktopPlatform Platform{*Window};
    // Installs our platform and remembers the previous one in a single step. It must follow Player
    // and Platform, which it uses.
    FPlatform* const PlatformBefore = std::exchange(Player.Platform, &Platform);
    FWindowInput Input{Player.Viewport};
    FRenderer Renderer;
    FInterfaceRenderer Interface;
    // The size as of the last FitViewport. Scene, aspect ratio and interface all use it, so they
    // agree within a frame.
    FPixelSize Size;
};

FDesktopFrontend::FDesktopFrontend(std::string InApplicationName) : ApplicationName(std::move(InApplicationName)) {}

// Defined here, where FDevices is complete, because destroying its owner needs the full type.
FDesktopFrontend::~FDesktopFrontend() = default;

bool FDesktopFrontend::Open(FEngine& Engine, std::string& OutError)
{
    const FPixelSize Size{CommandLine::GetInt<"ResX">().value_or(DefaultWindowSize.Width),
                          CommandLine::GetInt<"ResY">().value_or(DefaultWindowSize.Height)};
    // On failure Devices stays unset and the reason is left to FWindow::Open to report through
    // OutError.
    std::unique_ptr<FWindow> Window = FWindow::Open(ApplicationName, Size, OutError);
    if (!Window)
        return false;

    Devices = std::make_unique<FDevices>(std::move(Window), *Engine.GetLocalPlayer());
    Devices->Player.Audio.SetOutput(FOpenAlOutput::Open());
    Credentials::SetKeyring(std::make_unique<FDesktopKeyring>(ApplicationName));
    return true;
}

void FDesktopFrontend::BeginFrame(FEngine& Engine, double)
{
    // Events come first, so that a new window size they bring reaches the viewport in the same
    // frame.
    Devices->Input.Pump();
    Devices->FitViewport();
    if (Devices->Input.WasCloseRequested())
        Engine.RequestExit();
}

void FDesktopFrontend::EndFrame(FEngine& Engine, double DeltaSeconds)
{
    APlayerController* Controller = Engine.GetWorld()->GetLocalPlayerController<APlayerController>();
    // Without a controller the sound still updates, heard from a default view.
    Devices->Player.Audio.Update(Engine.GetWorld(), Controller ? Controller->GetView() : FViewInfo(), DeltaSeconds);

    FDrawList Interface;
    // A level that has not ticked yet has nothing to show, and its widgets should not wait for the scene's shaders.
    if (Controller && Engine.GetWorld()->GetTimeSeconds() > 0)
        DrawView(*Controller, Interface);
    else
        Devices->Renderer.Clear(Devices->Size);
    // At this point only the scene has been drawn; the call with true follows once the interface
    // lies over it. Both come before Present hands the picture to the window.
    Devices->Platform.SaveScreenshots(false);

    // Widgets are added after the world texts and the HUD, which DrawView has already put in the
    // same list.
    Devices->Player.Viewport.Paint(Interface);

    const FFrameStats::FDrawingScope Drawing;
    Devices->Interface.Draw(Interface, Devices->Size.Width, Devices->Size.Height);
    Devices->Platform.SaveScreenshots(true);

    Devices->Window->Present();
    Devices->Platform.WaitForNextFrame();
}

void FDesktopFrontend::DrawView(APlayerController& Controller, FDrawList& Interface)
{
    // The engine may have freed the last view's camera since it was worked out.
    const FViewInfo& View = Controller.UpdateView();
    const FSceneFrame Frame = Controller.GetWorld()->GetSubsystem<UScene>().CaptureFrame(
        View, Controller.GetViewTarget(), Devices->Size.GetAspectRatio());
    {
        // The inner block ends this scope right after the scene, so it does not span the canvas
        // work below.
        const FFrameStats::FDrawingScope Drawing;
        Devices->Renderer.Draw(Frame, Devices->Size);
    }

    // The canvas records into the caller's draw list, so nothing from here on reaches the screen
    // until EndFrame draws that list. Texts without a screen position are skipped, and the HUD
    // comes after the rest.
    UCanvas Canvas(Devices->Player.Viewport, Interface);
    for (const FWorldText& Text : Frame.Texts)
        if (const std::optional<FVector2D> Position = Controller.ProjectWorldLocationToScreen(Text.Location))
            DrawWorldText(Canvas, Text, *Position);
    if (AHUD* HUD = Controller.GetHUD())
        HUD->Render(Canvas);
}

void FDesktopFrontend::Close(FEngine&)
{
    // Destroying the devices gives the player its former platform back and releases the window
    // last.
    Devices.reset();
}
