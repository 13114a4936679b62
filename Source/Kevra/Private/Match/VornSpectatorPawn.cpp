#include "Match/VornSpectatorPawn.h"

#include "Engine/Core/Invariant.h"
#include "Engine/Framework/PlayerController.h"
#include "Settings/VornPlayerSettings.h"

void AVornSpectatorPawn::CalcCamera(FViewInfo& OutView)
{
    ASpectatorPawn::CalcCamera(OutView);
    // The game mode spawns a spectator for its controller and no one else.
    if (const APlayerController* Player = Cast<APlayerController>(GetOwner()); INVARIANT(Player))
        OutView.FieldOfView = VornViewportFov(FVornPlayerSettings::Get().FieldOfView, Player->GetViewport());
}
