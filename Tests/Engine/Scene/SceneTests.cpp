#include "Engine/Scene/CameraComponent.h"
#include "Engine/Scene/EnvironmentComponents.h"
#include "Engine/Scene/ProceduralMeshComponent.h"
#include "Engine/Scene/Scene.h"
#include "Engine/Scene/StaticMeshActor.h"
#include "Engine/Scene/WorldDrawing.h"

#include <gtest/gtest.h>

namespace
{
class Scene : public testing::Test
{
protected:
    Scene() { World.BeginPlay(); }

    UStaticMeshComponent& SpawnCube(const FVector& Location = {500, 0, 0})
    {
        UStaticMeshComponent* Cube = World.SpawnActor<AStaticMeshActor>(Location)->GetStaticMeshComponent();
        Cube->SetStaticMesh(LoadAsset<UStaticMesh>("/Engine/BasicShapes/Cube"));
        return *Cube;
    }
    FSceneFrame Capture(const AActor* Viewer = nullptr, const FViewInfo& View = {})
    {
        return World.GetSubsystem<UScene>().CaptureFrame(View, Viewer, 16.0 / 9);
    }

    UWorld World;
};

TEST_F(Scene, WhoSeesAMesh)
{
    const struct
    {
        const char* Name;
        std::function<void(UStaticMeshComponent&)> Change;
        bool bOwnerSees, bOthersSee;
    } Cases[] = {
        {"plain", [](auto&) {}, true, true},
        {"owner no see", [](auto& Mesh) { Mesh.SetOwnerNoSee(true); }, false, true},
        {"only owner see", [](auto& Mesh) { Mesh.SetOnlyOwnerSee(true); }, true, false},
        {"invisible", [](auto& Mesh) { Mesh.SetVisibility(false); }, false, false},
        {"hidden in game", [](auto& Mesh) { Mesh.SetHiddenInGame(true); }, false, false},
        {"hidden actor", [](auto& Mesh) { Mesh.GetOwner()->SetActorHiddenInGame(true); }, false, false},
    };
    const AActor* Other = World.SpawnActor<AActor>();
    for (const auto& Case : Cases)
    {
        UStaticMeshComponent& Cube = SpawnCube();
        Case.Change(Cube);
        EXPECT_EQ(Num(Capture(Cube.GetOwner()).Draws), Case.bOwnerSees) << Case.Name;
        EXPECT_EQ(Num(Capture(Other).Draws), Case.bOthersSee) << Case.Name;
        Cube.GetOwner()->Destroy();
    }
}

TEST_F(Scene, AMeshBehindTheViewOnlyCastsItsShadowAndIsStillUntilItMoves)
{
    UStaticMeshComponent& Cube = SpawnCube({-500, 0, 0});
    EXPECT_TRUE(Capture().Draws.at(0).bStill);
    EXPECT_FALSE(Cube.WasRecentlyRendered());
    Cube.SetCastShadow(false);
    EXPECT_TRUE(Capture().Draws.empty());

    Cube.SetWorldLocation({500, 540, 0});
    EXPECT_FALSE(Capture().Draws.at(0).bStill);
    EXPECT_TRUE(Cube.WasRecentlyRendered());
}

TEST_F(Scene, AMaterialInstanceChangesOneMeshAndKeepsItsParentsName)
{
    UStaticMeshComponent &Painted = SpawnCube(), &Plain = SpawnCube();
    const FMaterialInstancePtr Instance = Painted.CreateDynamicMaterialInstance(0);
    Instance->SetVectorParameterValue("Color", {1, 0, 0});

    EXPECT_EQ(Painted.CreateDynamicMaterialInstance(0), Instance);
    EXPECT_EQ(Instance->GetName(), "BasicShapeMaterial");
    EXPECT_EQ(Capture().Draws.at(0).Material->GetVector("Color", {}), FLinearColor(1, 0, 0));
    EXPECT_NE(Plain.GetMaterial(0)->GetVector("Color", {}), FLinearColor(1, 0, 0));
    Painted.EmptyOverrideMaterials();
    EXPECT_EQ(Painted.GetMaterial(0), Plain.GetMaterial(0));
}

TEST_F(Scene, ASectionIsSeenAndSolidIndependently)
{
    auto* Mesh = World.SpawnActor<AActor>()->CreateComponent<UProceduralMeshComponent>();
    const uint32 Indices[] = {0, 1, 2};
    const std::vector<FVector3f> Normals(3, {-1, 0, 0});
    for (const int32 Section : {0, 1})
    {
        const float X = 100.f * (Section + 1);
        const FVector3f Corners[] = {{X, -50, -50}, {X, 50, -50}, {X, 0, 50}};
        Mesh->CreateMeshSection(Section, Corners, Indices, Normals, true);
    }
    const auto SectionHit = [&] {
        FHitResult Hit;
        World.LineTraceSingleByChannel(Hit, {}, {500, 0, 0}, ECC_Visibility);
        return Mesh->GetSectionOfFace(Hit.FaceIndex);
    };

    Mesh->SetMeshSectionVisible(0, false);
    EXPECT_EQ(Num(Capture().Draws), 1);
    EXPECT_EQ(SectionHit(), 0);

    Mesh->SetMeshSectionVisible(0, true);
    Mesh->SetMeshSectionCollision(0, false);
    EXPECT_EQ(Num(Capture().Draws), 2);
    EXPECT_EQ(SectionHit(), 1);
}

TEST_F(Scene, ALineShowsOnceHoweverSlowTheFrameAndThenForItsTime)
{
    DrawWorldLine(World, {}, {100, 0, 0}, {}, 0.05);
    DrawWorldLine(World, {}, {100, 0, 0}, {}, 0.5);
    for (const int32 Expected : {2, 1, 0})
    {
        World.Tick(0.2f);
        EXPECT_EQ(Num(Capture().Lines), Expected);
    }
}

TEST_F(Scene, TheCameraBlendsOnlyWhatItOverrides)
{
    FPostProcessSettings& Settings = World.SpawnActor<AActor>()->CreateComponent<UPostProcessComponent>()->Settings;
    Settings.ColorSaturation = 0.8f;
    Settings.ColorContrast = 1.1f;
    ACameraActor* Viewer = World.SpawnActor<ACameraActor>();
    Viewer->Camera->PostProcessSettings.ColorSaturation = 0.4f;
    Viewer->Camera->PostProcessBlendWeight = 0.5f;

    FViewInfo View;
    Viewer->CalcCamera(View);
    const FPostProcess Result = Capture(Viewer, View).PostProcess;
    EXPECT_FLOAT_EQ(Result.ColorSaturation, 0.6f);
    EXPECT_FLOAT_EQ(Result.ColorContrast, 1.1f);
}
} // namespace
