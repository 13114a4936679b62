/*
 * Builds figures and a lamp from scaled basic shapes and stands them in front of a view.
 * PlacePreviewFigures measures the free distance ahead, places the lamp, then traces down for each
 * entry of Figures and has its Build function put the parts on a new actor. The Describe functions
 * only return lists of parts; AddPreviewPart turns a part into a mesh with its own material, for
 * figures and lamp alike. Nothing is remembered between calls, so a second call adds a second set.
 */
#include "Weather/VornStylePreview.h"

#include "Engine/Assets/Assets.h"
#include "Engine/Scene/EnvironmentComponents.h"
#include "Engine/Scene/StaticMeshComponent.h"
#include "Engine/World/World.h"

namespace VornStyle
{
namespace
{
constexpr const char* Cube = "/Engine/BasicShapes/Cube.Cube";
constexpr const char* Sphere = "/Engine/BasicShapes/Sphere.Sphere";
constexpr const char* Cylinder = "/Engine/BasicShapes/Cylinder.Cylinder";
constexpr double BasicShapeCm = 100;
constexpr double RealisticDetail = 0.35;

constexpr double MaxReachCm = 900;
constexpr double MinDistanceCm = 250;
constexpr double GroundAboveCm = 60, GroundBelowCm = 600;
constexpr double LampReachShare = 0.5, LampSideCm = -230, LampAboveViewCm = 90;
constexpr double BulbGlow = 30;

// The entries of FVornStyle::PropColors.
enum EPropColor : uint8
{
    // The order is the index into PropColors, so a value put in between shifts the colours of
    // those after it.
    Tunic,
    Trousers,
    Helmet,
    Skin,
    Webbing,
    Wood,
    Steel,
    DeadSkin,
    Rags,
    RaggedTrousers,
    Eyes,
    Blood
};

// One basic shape of a figure. The lists below fill the fields by position, so their order
// matters; a glowing part has to pass an empty rotation to reach Emissive.
struct FPart
{
    const char* Shape;
    // In cm from the root: X forward, Y to the right, Z up.
    FVector Location;
    FVector Size;
    FLinearColor Color;
    FRotator Rotation = {};
    double Emissive = 0;
};

// HeadScale sizes the head, helmet and brim and lifts them from a fixed 150 cm, so a bigger head
// grows upwards: its centre is at 168 for a scale of 1 and at 177 for 1.5. BodyScale widens the
// torso and thickens the arms, but not the legs. Before its tilt, the hanging arm at 30 * B with a
// width of 14 * B has its inner edge at 23 * B, exactly the torso's side, so the two meet at any
// scale.
std::vector<FPart> DescribeSoldier(const FVornStyle& Style)
{
    const double H = Style.HeadScale, B = Style.BodyScale;
    const auto& Colors = Style.PropColors;
    return {
        {Cube, {3, -11 * B, 7}, {26, 13 * B, 14}, Colors[Steel] * 0.6},                   // left foot
        {Cylinder, {0, -11, 52}, {17, 17, 80}, Colors[Trousers]},                         // left leg
        {Cube, {3, 11 * B, 7}, {26, 13 * B, 14}, Colors[Steel] * 0.6},                    // right foot
        {Cylinder, {0, 11, 52}, {17, 17, 80}, Colors[Trousers]},                          // right leg
        {Cube, {0, 0, 122}, {28, 46 * B, 62}, Colors[Tunic]},                             // torso
        {Cube, {0, 0, 94}, {30, 48 * B, 8}, Colors[Webbing]},                             // belt
        {Cube, {15, -12, 98}, {6, 10, 10}, Colors[Webbing]},                              // pouch
        {Cube, {15, 12, 98}, {6, 10, 10}, Colors[Webbing]},                               // pouch
        {Cylinder, {0, -30 * B, 122}, {14 * B, 14 * B, 58}, Colors[Tunic], {0, 0, -8}},   // hanging arm
        {Cylinder, {14, 26 * B, 124}, {14 * B, 14 * B, 50}, Colors[Tunic], {-50, 0, 20}}, // raised arm
        {Sphere, {0, -30 * B, 90}, FVector(12, 12, 12) * B, Colors[Skin]},                // hand
        {Cube, {0, 0, 157}, {12, 12, 8}, Colors[Skin]},                                   // neck
        {Sphere, {0, 0, 150 + 18 * H}, FVector(22, 21, 25) * H, Colors[Skin]},            // head
        {Sphere, {0, 0, 150 + 26 * H}, FVector(31, 31, 20) * H, Colors[Helmet]},          // helmet
        {Cylinder, {0, 0, 150 + 23 * H}, FVector(35, 35, 3) * H, Colors[Helmet]},         // brim
        {Cube, {26, 0, 122}, {6, 5, 95}, Colors[Wood], {0, 0, 55}},                       // rifle
        {Cube, {27, 26, 142}, {3, 3, 40}, Colors[Steel], {0, 0, 55}},                     // barrel
    };
}

// Scales like the soldier, with the head counted from 146 cm. The offsets of mouth and eyes from
// the head grow with H too, which keeps them on the face: at 1 the eyes sit 10 cm before the
// head's centre, whose half depth is 11.
std::vector<FPart> DescribeZombie(const FVornStyle& Style)
{
    const double H = Style.HeadScale, B = Style.BodyScale;
    const auto& Colors = Style.PropColors;
    // A negative pitch tips the upper end forward: at -18 the torso leans towards the head at X
    // 18, and at -80 the arms lie almost level and end near the hands at X 66.
    const FRotator Stoop(-18, 0, 0), Reach(-80, 0, 0);
    const FVector EyeSize = FVector(4, 4, 4) * H;
    return {
        {Cube, {3, -12 * B, 6}, {24, 12 * B, 12}, Colors[DeadSkin] * 0.8},                      // left foot
        {Cylinder, {0, -12, 50}, {16, 16, 78}, Colors[RaggedTrousers]},                         // left leg
        {Cube, {3, 12 * B, 6}, {24, 12 * B, 12}, Colors[DeadSkin] * 0.8},                       // right foot
        {Cylinder, {0, 12, 50}, {16, 16, 78}, Colors[RaggedTrousers]},                          // right leg
        {Cube, {6, 0, 118}, {26, 44 * B, 60}, Colors[Rags], Stoop},                             // torso
        {Cube, {18, 8, 112}, {4, 16, 22}, Colors[Blood], Stoop},                                // patch
        {Cube, {16, -12, 96}, {4, 14, 10}, Colors[DeadSkin], Stoop},                            // patch
        {Cylinder, {34, -27 * B, 136}, {13 * B, 13 * B, 62}, Colors[DeadSkin], Reach},          // left arm
        {Sphere, {66, -27 * B, 132}, FVector(13, 13, 11) * B, Colors[DeadSkin] * 0.9},          // left hand
        {Cylinder, {34, 27 * B, 136}, {13 * B, 13 * B, 62}, Colors[DeadSkin], Reach},           // right arm
        {Sphere, {66, 27 * B, 132}, FVector(13, 13, 11) * B, Colors[DeadSkin] * 0.9},           // right hand
        {Sphere, {18, 0, 146 + 18 * H}, FVector(22, 21, 25) * H, Colors[DeadSkin], {0, 0, 12}}, // head
        {Cube, {18 + 9 * H, 0, 146 + 10 * H}, FVector(4, 10, 3) * H, Colors[Blood]},            // mouth
        {Sphere, {18 + 10 * H, -5 * H, 146 + 21 * H}, EyeSize, Colors[Eyes], {}, Style.EyeGlow},
        {Sphere, {18 + 10 * H, 5 * H, 146 + 21 * H}, EyeSize, Colors[Eyes], {}, Style.EyeGlow},
    };
}

class AVornPreviewProp : public AActor
{
public:
    AVornPreviewProp() { RootComponent = CreateComponent<USceneComponent>("Root"); }
};

AActor& SpawnPreviewActor(UWorld& World, const FVector& Location, double Yaw)
{
    return *World.SpawnActor<AVornPreviewProp>(Location, FRotator(0, Yaw, 0));
}

void AddPreviewPart(AActor& Prop, const FVornStyle& Style, const FPart& Part)
{
    auto* Mesh = Prop.CreateComponent<UStaticMeshComponent>({}, Prop.GetRootComponent());
    // Without collision, the ground traces for later figures pass through the parts already
    // placed.
    Mesh->SetCollisionEnabled(false);
    // A blocky style swaps each shape for a cube but keeps its size.
    Mesh->SetStaticMesh(LoadAsset<UStaticMesh>(Style.bBlockyProps ? Cube : Part.Shape));
    Mesh->SetRelativeLocationAndRotation(Part.Location, Part.Rotation);
    // The basic shapes measure 100 cm, so a size of 26 becomes a scale of 0.26.
    Mesh->SetRelativeScale3D(Part.Size / BasicShapeCm);

    const FMaterialInstancePtr Material = UMaterialInstanceDynamic::Create(ColorMaterial(Style));
    Material->SetVectorParameterValue("Color", Part.Color);
    Material->SetScalarParameterValue("Roughness", Style.Roughness);
    Material->SetScalarParameterValue("Emissive", Part.Emissive);
    Material->SetScalarParameterValue("Detail", Style.bRealistic ? RealisticDetail : 0);
    Mesh->SetMaterial(0, Material);
}

void BuildSoldierFigure(AActor& Prop, const FVornStyle& Style)
{
    for (const FPart& Part : DescribeSoldier(Style))
        AddPreviewPart(Prop, Style, Part);
}

void BuildZombieFigure(AActor& Prop, const FVornStyle& Style)
{
    for (const FPart& Part : DescribeZombie(Style))
        AddPreviewPart(Prop, Style, Part);
}

// Where each figure stands and what builds it. A negative SideCm is to the left. A yaw of 180
// would face the view squarely, so 160 and 190 are 20 and 10 degrees off.
constexpr struct
{
    double ReachShare;
    double SideCm;
    // From the view's yaw: nearly facing it.
    double Yaw;
    void (*Build)(AActor&, const FVornStyle&);
} Figures[] = {
    {0.42, -95, 160, BuildSoldierFigure},
    {0.62, 110, 190, BuildZombieFigure},
    {0.8, 20, 190, BuildZombieFigure},
    {0.6, -210, 160, BuildSoldierFigure},
};

void PlaceLamp(const FVornStyle& Style, UWorld& World, const FVector& BulbLocation)
{
    AActor& Lamp = SpawnPreviewActor(World, BulbLocation, 0);
    auto* Light = Lamp.CreateComponent<UPointLightComponent>("Light", Lamp.GetRootComponent());
    Light->Intensity = Style.LampIntensity;
    Light->LightColor = Style.LampColor;
    Light->AttenuationRadius = 2000;
    Light->SourceRadius = 8;
    Light->VolumetricScatteringIntensity = 3;
    AddPreviewPart(Lamp, Style, {Sphere, {}, {14, 14, 18}, Style.LampColor, {}, BulbGlow});
    // The pole reaches from 5 to 295 cm below the bulb's centre, so its top sits inside the bulb.
    // Its length doesn't follow the ground.
    AddPreviewPart(Lamp, Style, {Cylinder, {0, 0, -150}, {5, 5, 290}, Style.PropColors[Steel]});
}

// The first point hit on the way, or nothing when the way is clear. Pawns are ignored, so the
// viewer's own doesn't count as a wall or as ground.
std::optional<FVector> TraceWorld(UWorld& World, const FVector& From, const FVector& To)
{
    FHitResult Hit;
    if (!World.LineTraceSingleByChannel(Hit, From, To, ECC_Visibility, FCollisionQueryParams::IgnoringPawns()))
        return {};
    return Hit.ImpactPoint;
}
} // namespace
} // namespace VornStyle

void VornStyle::PlacePreviewFigures(const FVornStyle& Style, UWorld& World, const FVector& ViewLocation,
                                    const FRotator& ViewRotation)
{
    if (!Style.IsOn())
        return;

    // Only the yaw is kept, so looking up or down doesn't tilt the group or shorten the distance
    // ahead.
    const FTransform View(FRotator(0, ViewRotation.Yaw, 0), ViewLocation);
    const std::optional<FVector> Wall = TraceWorld(World, ViewLocation, View.TransformPosition({MaxReachCm, 0, 0}));
    const double ReachCm = Wall ? (*Wall - ViewLocation).Size() : MaxReachCm;
    const auto Ahead = [&](double ReachShare, double SideCm, double UpCm) {
        // A near wall draws the figures in, but not below the least distance: with a wall at 500
        // cm, a share of 0.8 gives 400, while 0.42 would give 210 and becomes 250.
        return View.TransformPosition({FMath::Max(ReachShare * ReachCm, MinDistanceCm), SideCm, UpCm});
    };

    if (Style.LampIntensity > 0)
        PlaceLamp(Style, World, Ahead(LampReachShare, LampSideCm, LampAboveViewCm));
    for (const auto& Figure : Figures)
    {
        const std::optional<FVector> Ground = TraceWorld(World, Ahead(Figure.ReachShare, Figure.SideCm, GroundAboveCm),
                                                         Ahead(Figure.ReachShare, Figure.SideCm, -GroundBelowCm));
        // No ground between 60 cm above the view and 600 cm below it: this figure is left out, and
        // the others still get their turn.
        if (!Ground)
            continue;
        Figure.Build(SpawnPreviewActor(World, *Ground, ViewRotation.Yaw + Figure.Yaw), Style);
    }
}
