#pragma once

#include "Engine/Scene/SceneFrame.h"
#include "Engine/Scene/SceneSource.h"
#include "Engine/Scene/ViewFrustum.h"
#include "Engine/World/World.h"

class UMaterialInstanceDynamic;
struct FViewInfo;

// A frame in the making, and who looks at it.
struct FSceneCapture
{
    FSceneFrame& Frame;
    FViewFrustum Frustum;
    // The actor that is looked through; it decides what "owner" means for a mesh.
    const AActor* Viewer = nullptr;
};

// What there is to see in one world.
class UScene : public UWorldSubsystem
{
public:
    FSceneFrame CaptureFrame(const FViewInfo& View, const AActor* Viewer, double AspectRatio);

    // Each shows in at least one frame, however short its life.
    void AddLine(const FWorldLine& Line, double Seconds);
    void AddText(FWorldText Text, double Seconds);

    // Parameters that all Lit materials share: the scalar "Wet", from 0 to 1.
    std::shared_ptr<UMaterialInstanceDynamic> ParameterCollection;

private:
    friend class FSceneSource;

    template <class T>
    struct TTimed
    {
        T Item;
        double EndTime = 0;
        uint64 AddedFrame = 0;
        bool bShown = false;
    };

    void Tick(float DeltaSeconds) override;

    std::vector<FSceneSource*> Sources;
    std::vector<TTimed<FWorldLine>> Lines;
    std::vector<TTimed<FWorldText>> Texts;
};
