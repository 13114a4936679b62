#pragma once

#include "Engine/Devices/PixelSize.h"

#include <memory>
#include <string>
#include <vector>

struct SDL_Window;

// A picture read back from the window: red, green and blue, top row first.
struct FScreenshot
{
    FPixelSize Size;
    std::vector<uint8> Pixels;

    bool SavePng(const std::string& Path) const;
};

// The program's one window, with an OpenGL 3.3 context that is current for as long as it lives.
class FWindow : FNonCopyable
{
public:
    static std::unique_ptr<FWindow> Open(const std::string& Title, FPixelSize Size, std::string& OutError);
    ~FWindow();

    FPixelSize GetSize() const;
    void SetFullscreen(bool bFullscreen);
    void SetVSync(bool bEnabled);

    // What has been drawn since the last Present.
    FScreenshot Capture() const;
    void Present();

private:
    FWindow() = default;

    SDL_Window* Handle = nullptr;
    void* Context = nullptr;
};
