#pragma once

#include "Engine/Framework/Launch.h"

#include <memory>

class APlayerController;
struct FDrawList;

// Gives the local player a window, a picture, sound and a keyring.
class FDesktopFrontend final : public IFrontend
{
public:
    explicit FDesktopFrontend(std::string InApplicationName);
    ~FDesktopFrontend() override;

    bool Open(FEngine& Engine, std::string& OutError) override;
    void BeginFrame(FEngine& Engine, double DeltaSeconds) override;
    void EndFrame(FEngine& Engine, double DeltaSeconds) override;
    void Close(FEngine& Engine) override;

private:
    struct FDevices;

    // Draws the world, and adds what belongs over it to the interface.
    void DrawView(APlayerController& Controller, FDrawList& Interface);

    const std::string ApplicationName;
    std::unique_ptr<FDevices> Devices;
};
