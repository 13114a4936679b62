/*
 * Hands display settings to the window when they change, keeps screenshot requests until the frame
 * reaches the right stage, opens web addresses and paces the frames.
 */
#include "Engine/Devices/DesktopPlatform.h"

#include "Engine/Core/Clock.h"
#include "Engine/Core/Files.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Text.h"
#include "Engine/Devices/Window.h"

#include <SDL.h>

#include <thread>
#include <utility>

namespace
{
// Counts from 0 at each call, so gaps are filled: with 00000 and 00002 present it gives 00001.
std::string FindFreeScreenshotPath()
{
    for (int32 Number = 0;; ++Number)
        if (std::string Path = Printf("%s/Screenshots/Screenshot%05d.png", Paths::SavedDir(), Number);
            !Files::FileExists(Path))
            return Path;
}
} // namespace

FDesktopPlatform::FDesktopPlatform(FWindow& InWindow) : Window(InWindow)
{
    // The setter skips values equal to the stored one, so the window must start out in agreement
    // with it.
    Window.SetVSync(bVSync);
}

void FDesktopPlatform::SetFullscreen(bool bInFullscreen)
{
    if (std::exchange(bFullscreen, bInFullscreen) != bInFullscreen)
        Window.SetFullscreen(bFullscreen);
}

void FDesktopPlatform::SetVSync(bool bEnabled)
{
    if (std::exchange(bVSync, bEnabled) != bEnabled)
        Window.SetVSync(bVSync);
}

void FDesktopPlatform::RequestScreenshot(const std::string& Path, bool bShowInterface)
{
    Requests.push_back({Path, bShowInterface});
}

bool FDesktopPlatform::LaunchUrl(const std::string& Url)
{
    // SDL starts the desktop's opener with the address as its one argument, and no shell.
    return (Str::StartsWith(Url, "https://") || Str::StartsWith(Url, "http://")) && SDL_OpenURL(Url.c_str()) == 0;
}

void FDesktopPlatform::SaveScreenshots(bool bInterfaceDrawn)
{
    // Requests for the other stage stay queued until the call with the other flag.
    std::erase_if(Requests, [&](const FScreenshotRequest& Request) {
        if (Request.bShowInterface != bInterfaceDrawn)
            return false;

        const std::string Path = Request.Path.empty() ? FindFreeScreenshotPath() : Request.Path;
        if (Window.Capture().SavePng(Path))
            Log::Info("[window] screenshot saved to %s", Path);
        else
            Log::Error("[window] cannot write the screenshot %s", Path);
        // A request is dropped even when writing failed, so it is not tried again each frame.
        return true;
    });
}

void FDesktopPlatform::WaitForNextFrame()
{
    if (FrameRateLimit <= 0 || FPlatformTime::IsVirtual())
        return;

    // Keeps the mean rate exact, but does not hurry to make up for a slow frame.
    const double Now = FPlatformTime::RealSeconds();
    // At a limit of 50 with the last time 10.000, a frame done at 10.005 waits until 10.020. One
    // done at 10.050 does not wait, and the next is timed from 10.050.
    NextFrameTime = FMath::Max(NextFrameTime + 1.0 / FrameRateLimit, Now);
    std::this_thread::sleep_for(std::chrono::duration<double>(NextFrameTime - Now));
}
