/*
 * Works out what the local player sees. UpdateView asks the current target for its camera, blends
 * it with the view saved by SetViewTarget, and stores the result in View, which the view point and
 * the projection read until the next update. The controller and an idle spectator pawn are carried
 * along.
 */
#include "Engine/Framework/LocalPlayer.h"
#include "Engine/Framework/PlayerController.h"
#include "Engine/Framework/PlayerState.h"
#include "Engine/Framework/SpectatorPawn.h"
#include "Engine/World/World.h"

void APlayerController::SetViewTarget(AActor* NewTarget, float BlendSeconds)
{
    ChosenViewTarget = NewTarget;
    // The view as last shown is saved, even halfway through a blend, so a new blend starts without
    // a jump.
    BlendFrom = View;
    BlendStartTime = GetWorld()->GetTimeSeconds();
    BlendDuration = BlendSeconds;
}

AActor* APlayerController::GetViewTarget()
{
    AActor* const Candidates[] = {ChosenViewTarget, SpectatedPlayer ? SpectatedPlayer->GetPawn() : nullptr, GetPawn(),
                                  SpectatorPawn};
    // The order is the priority. A target that has been destroyed reads as null, and the next
    // candidate takes over.
    for (AActor* Candidate : Candidates)
        if (Candidate)
            return Candidate;
    return this;
}

const FViewInfo& APlayerController::UpdateView()
{
    AActor* Target = GetViewTarget();
    View = {};
    Target->CalcCamera(View);

    const double Elapsed = GetWorld()->GetTimeSeconds() - BlendStartTime;
    // With a duration of 0 this is never true, so the view cuts at once and nothing is divided by
    // zero. Half a second into a 2 second blend, Alpha is 0.25.
    if (Elapsed < BlendDuration)
    {
        const float Alpha = static_cast<float>(Elapsed / BlendDuration);
        View.Location = FMath::Lerp(BlendFrom.Location, View.Location, Alpha);
        View.Rotation = FMath::LerpRotator(BlendFrom.Rotation, View.Rotation, Alpha);
        View.FieldOfView = FMath::Lerp(BlendFrom.FieldOfView, View.FieldOfView, Alpha);
    }

    // Whatever is looked through next starts from where the last view was.
    SetActorLocation(View.Location);
    if (SpectatorPawn && Target != SpectatorPawn)
        SpectatorPawn->SetActorLocation(View.Location);
    return View;
}

void APlayerController::GetPlayerViewPoint(FVector& OutLocation, FRotator& OutRotation) const
{
    if (!LocalPlayer)
        return AController::GetPlayerViewPoint(OutLocation, OutRotation);
    OutLocation = View.Location;
    OutRotation = View.Rotation;
}

void APlayerController::CalcCamera(FViewInfo& OutView)
{
    OutView.Location = GetActorLocation();
    OutView.Rotation = GetControlRotation();
}

std::optional<FVector2D> APlayerController::ProjectWorldLocationToScreen(const FVector& Location) const
{
    // In view space X points ahead, Y right and Z up. Screen Y grows downwards, hence the minus
    // sign below.
    const FVector InView = View.Rotation.UnrotateVector(Location - View.Location);
    if (!LocalPlayer || InView.X <= KindaSmallNumber)
        return std::nullopt;
    const FVector2D Centre = LocalPlayer->Viewport.GetSize() / 2;
    // For a viewport 1920 wide and a 90 degree field of view this is 960 / tan(45) = 960. A point
    // 200 ahead and 100 to the right then lands 480 pixels right of the centre.
    const double FocalLength = Centre.X / std::tan(FMath::DegreesToRadians(View.FieldOfView / 2));
    return Centre + FVector2D(InView.Y, -InView.Z) * (FocalLength / InView.X);
}
