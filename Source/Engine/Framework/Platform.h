#pragma once

#include "Engine/Core/Types.h"

#include <string>

// Where a window remembers its mode in the user settings.
namespace DisplaySettings
{
inline constexpr const char* Section = "Display";
inline constexpr const char* FullscreenKey = "Fullscreen";
inline constexpr const char* VSyncKey = "VSync";
} // namespace DisplaySettings

// What the game asks of the desktop. This class itself is a machine without one; the client's window overrides it.
class FPlatform
{
public:
    virtual ~FPlatform() = default;

    // Windowed full screen, or a window.
    virtual void SetFullscreen(bool /*bFullscreen*/) {}
    virtual void SetVSync(bool /*bEnabled*/) {}
    // 0 is no limit.
    virtual void SetFrameRateLimit(int32 /*FramesPerSecond*/) {}
    // Taken after the next drawn frame. An empty path is a new file in the saved folder.
    virtual void RequestScreenshot(const std::string& /*Path*/, bool /*bShowInterface*/) {}
    // Opens a web address in the user's browser.
    virtual bool LaunchUrl(const std::string& /*Url*/) { return false; }
};
