/*
 * Lends the canvas to DrawHUD for one call, and draws nothing while hidden or without an owning
 * player controller.
 */
#include "Engine/Framework/HUD.h"

#include "Engine/Framework/PlayerController.h"

void AHUD::Render(UCanvas& InCanvas)
{
    if (!bShowHUD || !GetOwningPlayerController())
        return;
    Canvas = &InCanvas;
    DrawHUD();
    Canvas = nullptr;
}

APlayerController* AHUD::GetOwningPlayerController() const
{
    return Cast<APlayerController>(GetOwner());
}
