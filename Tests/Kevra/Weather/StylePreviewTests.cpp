/*
 * Checks where the preview figures of a style are placed before a viewer and what they are made
 * of. Place builds a level, has the figures added and returns only the new actors, whose order,
 * positions and parts the tests then compare.
 */
#include "Weather/VornStylePreview.h"

#include "Engine/Assets/Assets.h"
#include "Engine/Scene/EnvironmentComponents.h"
#include "Engine/Scene/StaticMeshComponent.h"
#include "Engine/World/World.h"
#include "Support/Engine/Blockout.h"

#include <gtest/gtest.h>

namespace
{
class StylePreview : public testing::Test
{
protected:
    // Seen from eye height above the origin, along +Y.
    std::vector<AActor*> Place(std::string_view Style, const FBlockout& Level)
    {
        World.BeginPlay();
        Level.Spawn(World);
        // This relies on GetActors listing new actors behind the older ones: what follows this
        // count is what PlacePreviewFigures has added.
        const int32 Before = Num(World.GetActors<AActor>());
        VornStyle::PlacePreviewFigures(VornStyle::BuildPreset(Style), World, {0, 0, 160}, {-30, 90, 0});
        const std::vector<AActor*> Actors = World.GetActors<AActor>();
        return {Actors.begin() + Before, Actors.end()};
    }

    UWorld World;
};
} // namespace

TEST_F(StylePreview, BeforeAWallTheLampAndTheFiguresStandInOneRow)
{
    const std::vector<AActor*> Props =
        Place("real_night", FBlockout::Ground(1000).Box({-500, 300, 0}, {500, 350, 400}));
    // The wall begins at y = 300 and everything stands at 250, 50 before it. The lamp comes first
    // and hangs at 250, the other four are on the ground.
    const FVector Places[] = {{230, 250, 250}, {95, 250, 0}, {-110, 250, 0}, {-20, 250, 0}, {210, 250, 0}};
    ASSERT_EQ(Num(Props), Num(Places));
    for (int32 Index = 0; Index < Num(Places); ++Index)
        EXPECT_LT((Props[Index]->GetActorLocation() - Places[Index]).Size(), 1) << Index;
    EXPECT_EQ(Props[0]->GetComponents<UPointLightComponent>().at(0)->Intensity, 25);
    // The line passes through the second prop at (95, 250) and ends 10 short of the wall, so only
    // a figure could stop it.
    EXPECT_FALSE(World.LineTraceTestByChannel({95, 0, 120}, {95, 290, 120}, ECC_Visibility)) << "they stop nothing";
}

TEST_F(StylePreview, AFigureWithoutGroundIsLeftOutAndBlockyOnesAreAllCubes)
{
    const std::vector<AActor*> Props = Place("blocky", FBlockout::Ground(600));
    ASSERT_EQ(Num(Props), 3);
    // Unlike in the row before the wall, the first prop here is a figure and not the lamp.
    EXPECT_EQ(Num(Props[0]->GetComponents<UStaticMeshComponent>()), 17);
    for (const UStaticMeshComponent* Part : Props[0]->GetComponents<UStaticMeshComponent>())
        EXPECT_EQ(Part->GetStaticMesh(), LoadAsset<UStaticMesh>("/Engine/BasicShapes/Cube"));
}

TEST_F(StylePreview, AStyleThatIsOffPlacesNothing)
{
    EXPECT_TRUE(Place("", FBlockout::Ground(1000)).empty());
}
