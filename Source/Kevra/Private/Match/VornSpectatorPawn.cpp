#include "Match/VornSpectatorPawn.h"

#include "Engine/Framework/PlayerController.h"
#include "Settings/VornPlayerSettings.h"

void AVornSpectatorPawn::CalcCamera(FViewInfo& OutView)
{
    ASpectatorPawn::CalcCamera(OutView);
    OutView.FieldOfView =
        VornViewportFov(FVornPlayerSettings::Get().FieldOfView, Cast<APlayerController>(GetOwner())->GetViewport());
}
