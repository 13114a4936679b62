/*
 * Gathers what one world has to show into a frame. Sources put themselves on a list and take
 * themselves off it, and CaptureFrame asks each one that is shown to add to the frame. Lines and
 * texts are kept here with an end time, copied into each frame, and dropped by Tick once they have
 * both expired and had their chance to be seen.
 */
#include "Engine/Scene/Scene.h"

#include "Engine/Scene/CameraComponent.h"
#include "Engine/Scene/MaterialInstance.h"

#include <algorithm>

namespace
{
void Show(auto& TimedItems, auto& OutItems)
{
    for (auto& Timed : TimedItems)
    {
        OutItems.push_back(Timed.Item);
        Timed.bShown = true;
    }
}
} // namespace

void FSceneSource::AddToScene(const UWorld& World)
{
    World.GetSubsystem<UScene>().Sources.push_back(this);
}

void FSceneSource::RemoveFromScene(const UWorld& World)
{
    // The list holds bare pointers, so a source must be taken off before it is destroyed.
    std::erase(World.GetSubsystem<UScene>().Sources, this);
}

FSceneFrame UScene::CaptureFrame(const FViewInfo& View, const AActor* Viewer, double AspectRatio)
{
    FSceneFrame Frame;
    Frame.Camera = {View.Location, View.Rotation, View.FieldOfView, View.FirstPersonFieldOfView};
    Frame.TimeSeconds = GetWorld()->GetTimeSeconds();
    Frame.SceneId = GetLife()->Serial;
    Frame.Wetness = ParameterCollection ? ParameterCollection->GetScalar("Wet") : 0;

    // The camera must be filled in by now, since the frustum is made from it. The capture refers
    // to the frame, so sources write straight into it.
    FSceneCapture Capture{Frame, FViewFrustum::Perspective(Frame.Camera, AspectRatio), Viewer};
    for (FSceneSource* Source : Sources)
        if (Source->IsShown())
            Source->AddToFrame(Capture);
    Show(Lines, Frame.Lines);
    Show(Texts, Frame.Texts);

    // Without a camera component the frame keeps the default post-processing.
    if (const auto* Camera = Cast<UCameraComponent>(View.Camera))
        Frame.PostProcess.Blend(Camera->PostProcessSettings, Camera->PostProcessBlendWeight);
    return Frame;
}

void UScene::AddLine(const FWorldLine& Line, double Seconds)
{
    Lines.push_back({Line, GetWorld()->GetTimeSeconds() + Seconds, GetWorld()->GetFrameNumber()});
}

void UScene::AddText(FWorldText Text, double Seconds)
{
    Texts.push_back({std::move(Text), GetWorld()->GetTimeSeconds() + Seconds, GetWorld()->GetFrameNumber()});
}

void UScene::Tick(float)
{
    // The frame count covers a world that nobody looks at.
    const auto HasExpired = [World = GetWorld()](const auto& Timed) {
        // Something added in frame 10 and never shown may go from frame 12 on, if its time is up.
        const bool bHadItsFrame = Timed.bShown || World->GetFrameNumber() > Timed.AddedFrame + 1;
        return bHadItsFrame && World->GetTimeSeconds() > Timed.EndTime;
    };
    std::erase_if(Lines, HasExpired);
    std::erase_if(Texts, HasExpired);
}
