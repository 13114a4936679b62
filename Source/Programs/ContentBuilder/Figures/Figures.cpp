/*
 * Turns a fixed table of outfits into skeletal mesh files, with one ragdoll description that the
 * full bodies share. BuildFigures writes the ragdoll first, then models a body and a separate pair
 * of close-up arms for each outfit and passes both to WriteFigure. The modelling works in figure
 * space, and the change to mesh space happens once, as a figure is encoded. Names in the table
 * become parts of the output paths, so renaming an outfit moves its files.
 */
#include "Figures/Anatomy.h"
#include "Kit/Output.h"

#include <sstream>
#include <utility>

using namespace Skeleton;

namespace
{
const std::string PhysicsAssetPath = "Art/Hunter/SK_Hunter_PhysicsAsset";

// A capsule that can be hit, and that falls as a part of the ragdoll.
struct FHitShape
{
    // Index into GetJoints(), from which the body's name in the JSON is taken.
    int32 Bone;
    FVector From, To; // From the bone's origin.
    // The radius is added round the segment, so the pelvis, 10 from end to end with radius 12, is
    // 34 wide.
    double Radius, MassKg;
    double Hinge = 0; // 1 bends backwards only, -1 forwards only.
};

// The masses add up to 87 kg: 49 for the trunk and head, and 19 for the limbs of each side.
std::vector<FHitShape> GetHitShapes()
{
    std::vector<FHitShape> Shapes = {
        {Pelvis, {0, -5, -2}, {0, 5, -2}, 12, 12}, {Spine1, {0, -5, 6}, {0, 5, 6}, 11.5, 9},
        {Spine2, {0, -5, 7}, {0, 5, 7}, 12, 9},    {Spine3, {0, -7, 6}, {0, 7, 6}, 12, 12},
        {Neck, {0, 0, 1}, {0.5, 0, 4}, 5.5, 2},    {Head, {1.5, 0, 6}, {0.5, 0, 11}, 10, 5},
    };
    // Limb capsules lie at Y 0 in their bones, so the same numbers serve left and right without
    // mirroring.
    for (const ESide Side : Sides)
        Shapes.insert(Shapes.end(), {{Bone(UpperArm, Side), {0, 0, -1}, {0, 0, -26}, 6, 2.5},
                                     {Bone(LowerArm, Side), {0, 0, -2}, {0, 0, -23}, 5, 2, -1},
                                     {Bone(Hand, Side), {0, 0, -4}, {0, 0, -9}, 4.5, 1},
                                     {Bone(Thigh, Side), {0, 0, -6}, {0, 0, -37}, 8.5, 8},
                                     {Bone(Calf, Side), {0, 0, -3}, {0, 0, -34}, 6.5, 4, 1},
                                     {Bone(Foot, Side), {-2, 0, -4}, {15, 0, -4}, 5, 1.5}});
    return Shapes;
}

std::string EncodePhysicsAsset()
{
    std::ostringstream Json;
    // The first body is preceded by the opening of the document and later ones by a comma, because
    // std::exchange swaps the separator after its first use. The opening is therefore written only
    // if there is at least one shape.
    const char* Separator = "{\"bodies\": [\n";
    for (const auto& [Bone, From, To, Radius, MassKg, Hinge] : GetHitShapes())
    {
        Json << std::exchange(Separator, ",\n") << R"(  {"bone": ")" << GetJoints()[Bone].Name
             << R"(", "shape": "capsule", "from": [)" << From.X << ", " << From.Y << ", " << From.Z << R"(], "to": [)"
             << To.X << ", " << To.Y << ", " << To.Z << R"(], "radius": )" << Radius << R"(, "mass": )" << MassKg;
        // A joint without a hinge gets no "hinge" entry at all, rather than a zero vector.
        if (Hinge != 0)
            Json << R"(, "hinge": [0, )" << Hinge << ", 0]";
        Json << "}";
    }
    return Json.str() + "\n]}\n";
}

void WriteFigure(FOutput& Output, const std::string& Path, const FMesh& Figure, const std::string& PhysicsAsset)
{
    // Appending to an empty mesh converts a copy, so the caller's figure stays in figure space.
    Output.Write(Path + ".glb", EncodeSkeletalMesh(FMesh().Append(Figure, FigureToMesh()), GetJoints(), PhysicsAsset));
}
} // namespace

// The table is static, so the span and references to its outfits stay valid after the call. Most
// rows are filled by position and must follow the order of FOutfit's fields. The undead row names
// its fields, and those it omits stay zero or at their defaults.
std::span<const FOutfit> GetOutfits()
{
    using enum EHeadgear;
    // clang-format off
    static const FOutfit Outfits[] = {
        // Name      Skin      Hair      Jacket    Trousers  Boots     Webbing   Gloves    Hat       Trim      Gaiters
        {"Hunter",   0xc9977a, 0x4a3524, 0x5f6540, 0x5c5039, 0x42301f, 0x9a8d62, 0x403b36, 0x4b5338, 0x8a3428, 0x8b8060, GoggledHelmet, EPack::Rucksack},
        {.Name = "Zombie", .Skin = 0x88967e, .Hair = 0x33352e, .Jacket = 0x9a9580, .Trousers = 0x3f444c, .Boots = 0x2c2824,
         .Webbing = 0x40342a, .bUndead = true},
        {"American", 0xd2a183, 0x6b4a2a, 0x94875f, 0x5f5238, 0x57351f, 0x757347, 0x5d5a3a, 0x535a38, 0x7a6f4c, 0x9b9068, RoundHelmet, EPack::Haversack},
        {"British",  0xd6a68c, 0x8a5128, 0x70593a, 0x6a5537, 0x24211f, 0xa6a074, 0x6b6248, 0x565a3a, 0x5c482e, 0xa6a074, DishHelmet, EPack::Haversack, false, true},
        {"German",   0xd4a78b, 0xa88a52, 0x606a5e, 0x565b5a, 0x232222, 0x2e2823, 0x585c5c, 0x454d4a, 0x2e4034, 0, FlaredHelmet, EPack::Canister},
        {"General",  0xcf9f88, 0xc4c2bc, 0x4c5560, 0x3b414a, 0x1e1d1d, 0x4a2f1e, 0x2e2b2a, 0x4c5560, 0x9c2a24, 0, PeakedCap, EPack::None, true, true, true},
        {"Russian",  0xcd9c80, 0x3c2c20, 0x7d7059, 0x69653f, 0x262321, 0x573a24, 0x4f483e, 0x6e6a62, 0x645945, 0, FurCap, EPack::BlanketRoll, true, true},
    };
    // clang-format on
    return Outfits;
}

FMesh ModelBody(const FOutfit& Outfit)
{
    FMesh Mesh;
    AddHead(Mesh, Outfit);
    AddHeadgear(Mesh, Outfit);
    AddTorso(Mesh, Outfit);
    AddGear(Mesh, Outfit);
    for (const ESide Side : Sides)
    {
        AddArm(Mesh, Outfit, Side, false);
        AddLeg(Mesh, Outfit, Side);
    }
    return Mesh;
}

FMesh ModelArms(const FOutfit& Outfit)
{
    FMesh Mesh;
    for (const ESide Side : Sides)
        AddArm(Mesh, Outfit, Side, true);
    return Mesh;
}

void BuildFigures(FOutput& Output)
{
    Output.Write(PhysicsAssetPath + ".json", EncodePhysicsAsset());
    for (const FOutfit& Outfit : GetOutfits())
    {
        const std::string& Name = Outfit.Name;
        // British goes to Characters/V3/British/SK_V3_British, with _Arms added for the arms.
        // Hunter goes to Art/Hunter/SK_Hunter, and its arms to Art/FP/SK_Hunter_Arms.
        const bool bSkin = Name != "Hunter" && !Outfit.bUndead;
        const std::string SkinPath = "Characters/V3/" + Name + "/SK_V3_" + Name;
        WriteFigure(Output, bSkin ? SkinPath : "Art/" + Name + "/SK_" + Name, ModelBody(Outfit),
                    "/Game/" + PhysicsAssetPath);
        // The arms name no physics asset, as the ragdoll is made for whole bodies.
        WriteFigure(Output, (bSkin ? SkinPath : "Art/FP/SK_" + Name) + "_Arms", ModelArms(Outfit), "");
    }
}
