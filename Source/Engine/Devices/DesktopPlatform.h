#pragma once

#include "Engine/Framework/Platform.h"

#include <vector>

class FWindow;

// The desktop as the game sees it.
class FDesktopPlatform final : public FPlatform
{
public:
    explicit FDesktopPlatform(FWindow& InWindow);

    void SetFullscreen(bool bInFullscreen) override;
    void SetVSync(bool bEnabled) override;
    void SetFrameRateLimit(int32 FramesPerSecond) override { FrameRateLimit = FramesPerSecond; }
    void RequestScreenshot(const std::string& Path, bool bShowInterface) override;
    // Only http and https addresses.
    bool LaunchUrl(const std::string& Url) override;

    // Called twice for each frame: before the interface is drawn over the world, and after.
    void SaveScreenshots(bool bInterfaceDrawn);
    void WaitForNextFrame();

private:
    struct FScreenshotRequest
    {
        std::string Path;
        bool bShowInterface = false;
    };

    FWindow& Window;
    std::vector<FScreenshotRequest> Requests;
    double NextFrameTime = 0;
    int32 FrameRateLimit = 0;
    bool bFullscreen = false;
    bool bVSync = false;
};
