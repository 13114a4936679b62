/*
 * Passes lines and texts on to the scene of their world, where they are kept until their time is
 * up. The colours come in as sRGB and are turned into linear ones on the way.
 */
#include "Engine/Scene/WorldDrawing.h"

#include "Engine/Scene/Scene.h"

void DrawWorldLine(const UWorld& World, const FVector& From, const FVector& To, FColor Color, double Seconds,
                   double Thickness)
{
    // Checked first, so that a dedicated server never asks for the scene here.
    if (World.GetNetMode() != NM_DedicatedServer)
        World.GetSubsystem<UScene>().AddLine({From, To, FLinearColor::FromSRGB(Color), Thickness}, Seconds);
}

void DrawWorldText(const UWorld& World, const FVector& Location, std::string Text, FColor Color, double Seconds,
                   double FontScale)
{
    if (World.GetNetMode() != NM_DedicatedServer)
        World.GetSubsystem<UScene>().AddText({Location, std::move(Text), FLinearColor::FromSRGB(Color), FontScale},
                                             Seconds);
}
