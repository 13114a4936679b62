#pragma once

#include "Engine/World/Actor.h"

class APlayerController;
class UCanvas;

// Draws the local player's display, under the widgets. Its owner is that player's controller.
class AHUD : public AActor
{
public:
    // Once per drawn frame.
    void Render(UCanvas& InCanvas);

    APlayerController* GetOwningPlayerController() const;

    bool bShowHUD = true;

protected:
    virtual void DrawHUD() {}

    // Set during DrawHUD only.
    UCanvas* Canvas = nullptr;
};
