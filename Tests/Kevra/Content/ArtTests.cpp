/*
 * Loads the game's meshes, clips and textures and measures them against what the game relies on:
 * head heights, foot speed, sight lines, sizes and facing. FPosedFigure samples a clip on a mesh
 * and places the result in the world, where bones and skinned vertices can be read. IsInTheWay
 * then casts a line of sight through such vertices. Lengths are in centimetres, with Z up and
 * figures facing +X. The lists of skins and weapons come from the game's own tables, so new
 * entries are tested too.
 */
#include "Armory/VornArmory.h"
#include "Armory/VornLoadouts.h"
#include "Engine/Animation/ClipSampler.h"
#include "Engine/Assets/AnimSequence.h"
#include "Engine/Assets/PhysicsAsset.h"
#include "Engine/Assets/SkeletalMesh.h"
#include "Engine/Assets/Texture.h"
#include "Engine/Core/Printf.h"

#include <gtest/gtest.h>

namespace
{
const std::string HunterPath = "/Game/Art/Hunter/SK_Hunter";
const std::string ArmsPath = "/Game/Art/FP/SK_Hunter_Arms";

// A mesh at one moment of a clip, placed as the character places it: facing +X, with its origin at Location.
class FPosedFigure
{
public:
    // Mesh is a reference to the loaded asset, which is dereferenced unchecked, so the path must
    // exist. The clip gives each bone relative to its parent; ToComponentSpace chains these into
    // positions relative to the mesh's origin.
    FPosedFigure(const std::string& MeshPath, const UAnimSequence& Clip, double Seconds, const FVector& Location = {})
        : Mesh(*LoadAsset<USkeletalMesh>(MeshPath))
    {
        FPose Local;
        FClipSampler(Mesh.Skeleton).Sample(&Clip, Seconds, Local);
        Poses::ToComponentSpace(Mesh.Skeleton, Local, Bones);
        // Turns the pose by -90 degrees about Z and then moves it. Every bone needs this, because
        // GetVertex and operator[] read the placed transforms directly.
        for (FTransform& Bone : Bones)
            Bone = Bone * FTransform(FRotator(0, -90, 0), Location);
    }

    const FTransform& operator[](const FName& Bone) const { return Bones.at(Mesh.Skeleton.FindBone(Bone)); }

    FVector GetVertex(uint32 Index) const
    {
        FVector Sum;
        for (int32 I = 0; I < 4; ++I)
        {
            const int32 Bone = Mesh.Skin[Index].Bones[I];
            // Takes the vertex from the bind pose into the bone's own space, out again to where
            // the bone is now, and adds it by weight. The weights have to add up to one, or the
            // vertex would be pulled towards the origin.
            Sum += (Mesh.InverseBindPose[Bone] * Bones[Bone]).TransformPosition(Mesh.Vertices[Index].Position) *
                   Mesh.Skin[Index].Weights[I];
        }
        return Sum;
    }

    const USkeletalMesh& Mesh;

private:
    FPose Bones;
};

// Whether an eye at the origin, looking along X but Rise higher for every centimetre, sees a triangle of the mesh.
bool IsInTheWay(const UMeshAsset& Mesh, const std::function<FVector(uint32)>& GetVertex, double Rise)
{
    // Not of unit length, which does no harm as just the signs of the products below matter.
    const FVector Sight(1, 0, Rise);
    for (size_t I = 0; I < Mesh.Indices.size(); I += 3)
    {
        const FVector A = GetVertex(Mesh.Indices[I]), B = GetVertex(Mesh.Indices[I + 1]),
                      C = GetVertex(Mesh.Indices[I + 2]);
        // Its sign tells which way round the corners run as seen from the eye. Multiplying by it
        // below makes the test work for either winding.
        const double Facing = A.Cross(B).Dot(C);
        // The line hits if it lies inside all three planes through the eye and an edge. Take A
        // (1,-1,-1), B (1,1,-1), C (1,0,1) and a Rise of 0: Facing is 4 and the three products are
        // 8, 4 and 4, so it is seen. With all X at -1, behind the eye, Facing is -4 and the first
        // product is -8, so it is not. Touching an edge gives 0 and does not count.
        if (A.Cross(B).Dot(Sight) * Facing > 0 && B.Cross(C).Dot(Sight) * Facing > 0 &&
            C.Cross(A).Dot(Sight) * Facing > 0)
            return true;
    }
    return false;
}

const UAnimSequence* BodyClip(const std::string& Name)
{
    return LoadAsset<UAnimSequence>("/Game/Art/Anims/A_" + Name);
}

const UAnimSequence* ArmsClip(const std::string& Name)
{
    return LoadAsset<UAnimSequence>("/Game/Art/FP/Anims/FP_Hunter_" + Name);
}
} // namespace

TEST(Art, EveryFigureHasTheHuntersSkeletonAndCanBeHitInEveryZone)
{
    std::vector<std::pair<std::string, std::string>> Figures = {
        {HunterPath, ArmsPath}, {"/Game/Art/Zombie/SK_Zombie", "/Game/Art/FP/SK_Zombie_Arms"}};
    // Skins without a folder have no meshes of their own and are left out.
    for (const FName& Skin : VornLoadouts::SkinIds())
        if (const std::string Folder = VornLoadouts::SkinFolderName(Skin); !Folder.empty())
        {
            const std::string Path = Printf("/Game/Characters/V3/%s/SK_V3_%s", Folder, Folder);
            Figures.push_back({Path, Path + "_Arms"});
        }
    // Two basic figures and five skins. The fixed count makes the test fail if a skin silently
    // drops out of the list, and has to be raised when one is added.
    ASSERT_EQ(Figures.size(), 7u);

    for (const auto& [BodyPath, FigureArmsPath] : Figures)
    {
        SCOPED_TRACE(BodyPath);
        const auto *Body = LoadAsset<USkeletalMesh>(BodyPath), *Arms = LoadAsset<USkeletalMesh>(FigureArmsPath);
        ASSERT_TRUE(Body && Arms && Body->PhysicsAsset);
        // The arms must have the same bone names as the hunter's body; the body itself is checked
        // for the ten bones below.
        EXPECT_TRUE(Arms->Skeleton.Names == LoadAsset<USkeletalMesh>(HunterPath)->Skeleton.Names);
        // The soles have to be level with the mesh's origin, to within a centimetre.
        EXPECT_NEAR(Body->Bounds.Min.Z, 0, 1);
        for (const FName Bone : {"head", "neck_01", "spine_03", "pelvis", "upperarm_l", "lowerarm_r", "hand_l",
                                 "thigh_r", "calf_l", "foot_r"})
        {
            EXPECT_GE(Body->Skeleton.FindBone(Bone), 0) << Bone.ToString();
            // Exactly one physics body for each bone: none would leave a zone that cannot be hit,
            // and a second would also fail.
            EXPECT_EQ(std::ranges::count(Body->PhysicsAsset->Bodies, Bone, &FBodySetup::BoneName), 1)
                << Bone.ToString();
        }
    }
}

TEST(Art, EachStanceHoldsTheHeadWhereShotsExpectIt)
{
    const struct
    {
        const char* Clip;
        double LowestCm, HighestCm;
    } Cases[] = {{"Hunter_Idle", 145, 185},     {"Hunter_CrouchIdle", 85, 135}, {"Hunter_CrouchWalk_F", 85, 135},
                 {"Hunter_ProneIdle", 5, 60},   {"Zombie_Idle", 135, 185},      {"Zombie_CrouchIdle", 85, 135},
                 {"Zombie_ProneCrawl_F", 5, 60}};
    for (const auto& Case : Cases)
    {
        ASSERT_TRUE(BodyClip(Case.Clip)) << Case.Clip;
        // The zombie clips are posed on the hunter's mesh too, so all heights are measured on the
        // same figure. It stands at the origin, which makes Z the height above the ground.
        const FVector Head = FPosedFigure(HunterPath, *BodyClip(Case.Clip), 0)["head"].Location;
        EXPECT_TRUE(Head.Z > Case.LowestCm && Head.Z < Case.HighestCm) << Case.Clip << ": " << Head.Z;
        // Size2D leaves out the height and gives how far the head leans away from the middle.
        EXPECT_LT(Head.Size2D(), 38.1) << Case.Clip << ": outside the capsule";
    }
}

TEST(Art, APlantedFootKeepsPaceWithTheGround)
{
    // Speeds in centimetres per second. A clip that does not match its speed makes the feet slide.
    const std::pair<std::string, double> Gaits[] = {{"Hunter_Walk", 290},       {"Hunter_Run", 480},
                                                    {"Hunter_CrouchWalk", 240}, {"Zombie_Walk", 120},
                                                    {"Zombie_Run", 480},        {"Zombie_Run2", 480}};
    const std::pair<const char*, double> Headings[] = {{"_F", 0}, {"_R", 90}, {"_B", 180}, {"_L", -90}};
    for (const auto& [Gait, Speed] : Gaits)
        for (const auto& [Suffix, Yaw] : Headings)
        {
            const UAnimSequence* Clip = BodyClip(Gait + Suffix);
            ASSERT_TRUE(Clip) << Gait << Suffix;
            // Moves the figure along as the game would while the clip plays. The foot swings back
            // in the clip as fast as the body goes forward, so in the world it should stand still.
            const auto FootAt = [&, Velocity = FRotator(0, Yaw, 0).Vector() * Speed](double Phase) {
                const double Seconds = Clip->GetPlayLength() * Phase;
                return FPosedFigure(HunterPath, *Clip, Seconds, Velocity * Seconds)["ball_l"].Location;
            };
            // The left foot is on the ground between these two phases. In a clip of half a second
            // they are 0.08 seconds apart, in which a run at 480 covers 38.4 cm; the foot may
            // shift by less than 3.
            EXPECT_LT(FVector::Dist(FootAt(0.06), FootAt(0.22)), 3) << Gait << Suffix;
        }
}

TEST(Art, EveryWeaponHasItsMeshClipsAndReticle)
{
    for (const UVornWeaponData& Weapon : UVornArmory::Get()->Weapons)
    {
        SCOPED_TRACE(Weapon.Mesh);
        EXPECT_TRUE(LoadAsset<UStaticMesh>("/Game/Art/Weapons/SM_" + Weapon.Mesh));
        // Fails both ways: for a scope overlay without its reticle, and for a reticle on a weapon
        // that has no overlay.
        EXPECT_EQ(Weapon.Stats.bScopeOverlay,
                  !!LoadAsset<UTexture2D>(Printf("/Game/Art/UI/Reticles/T_Reticle_%s", Weapon.Stats.ScopeReticle)));

        std::vector<std::string> Moves = {"Idle"};
        // The knife and the binoculars need no clips for firing or reloading. A weapon loaded
        // shell by shell has a clip for one shell in place of a whole reload.
        if (Weapon.Id != "knife" && Weapon.Id != "binoculars")
            Moves = {"Idle", "Fire", Weapon.Stats.bSegmentedReload ? "ReloadShell" : "Reload"};
        // The SMG's clips carry no weapon name. It looks for FP_Hunter_Fire and A_Hunter_Fire,
        // where a mesh called X looks for FP_Hunter_X_Fire and A_Hunter_X_Fire.
        const std::string Stem = Weapon.Mesh == "SMG" ? "" : Weapon.Mesh + "_";
        for (const std::string& Move : Moves)
            EXPECT_TRUE(ArmsClip(Stem + Move) && BodyClip("Hunter_" + Stem + Move)) << Move;
    }
}

TEST(Art, IronSightsEndAtTheCentreOfTheScreenAndNothingCoversThem)
{
    constexpr double Hair = 0.002; // About two pixels.
    for (const UVornWeaponData& Weapon : UVornArmory::Get()->Weapons)
    {
        // These have no iron sights to line up.
        if (Weapon.Id == "knife" || Weapon.Stats.bScopeOverlay)
            continue;
        SCOPED_TRACE(Weapon.Mesh);
        const UAnimSequence* Aimed = ArmsClip((Weapon.Mesh == "SMG" ? "Thompson" : Weapon.Mesh) + "_ADS_Idle");
        const UStaticMesh* Gun = LoadAsset<UStaticMesh>("/Game/Art/Weapons/SM_" + Weapon.Mesh);
        ASSERT_TRUE(Aimed && Gun);

        // Shifts the figure back and down so that the eye is at the origin, which is where
        // IsInTheWay looks from.
        const FPosedFigure Arms(ArmsPath, *Aimed, 0, {-14.1, 0, -169});
        const FTransform Socket = Arms["socket_weapon_r"];
        // The gun hangs on the hand's socket, so its vertices are placed by that bone as the aimed
        // clip holds it.
        const auto GunVertex = [&](uint32 Index) { return Socket.TransformPosition(Gun->Vertices[Index].Position); };
        // Together the two checks pin the tip of the sight: a hair below the centre the gun is in
        // view, a hair above it is not.
        EXPECT_TRUE(IsInTheWay(*Gun, GunVertex, -Hair));
        EXPECT_FALSE(IsInTheWay(*Gun, GunVertex, Hair));
        // The arms get a wider margin and must already be clear of the line five hairs below the
        // centre.
        EXPECT_FALSE(IsInTheWay(
            Arms.Mesh, [&](uint32 Index) { return Arms.GetVertex(Index); }, -5 * Hair));
    }
}

TEST(Art, DevicesHaveTheirSizesAndStandOnTheGround)
{
    const struct
    {
        const char* Path;
        double SmallestCm, LargestCm;
        bool bStands = false;
    } Cases[] = {{"Frag/SM_Grenade_Frag", 6, 20},
                 {"Smoke/SM_Grenade_Smoke", 6, 20},
                 {"Boomnade/SM_Grenade_Boomnade", 15, 60},
                 {"Bundled/SM_Grenade_Bundled", 15, 70},
                 {"Potato/SM_Potato", 5, 20},
                 {"Mine/SM_Mine", 25, 50, true},
                 {"Beartrap/SM_Beartrap_Frame", 20, 80, true},
                 {"Beartrap/SM_Beartrap_Jaw", 10, 80},
                 {"Sentry/SM_Sentry_Base", 40, 120, true},
                 {"Sentry/SM_Sentry_Head", 60, 120}};
    for (const auto& Case : Cases)
    {
        const UStaticMesh* Mesh = LoadAsset<UStaticMesh>(std::string("/Game/Armory/Throwables/") + Case.Path);
        ASSERT_TRUE(Mesh) << Case.Path;
        // The longest side of the bounds, so it does not matter which way the mesh lies.
        const double Size = Mesh->Bounds.GetSize().GetMax();
        EXPECT_TRUE(Size >= Case.SmallestCm && Size <= Case.LargestCm) << Case.Path << ": " << Size;
        // Checked just for devices marked as standing: their lowest point may be up to 2 cm above
        // or below the origin.
        EXPECT_TRUE(!Case.bStands || std::abs(Mesh->Bounds.Min.Z) < 2) << Case.Path;
    }
}

TEST(Art, TrianglesFaceTheWayTheirNormalsPoint)
{
    const UMeshAsset* Meshes[] = {LoadAsset<USkeletalMesh>(HunterPath),
                                  LoadAsset<UStaticMesh>("/Game/Art/Weapons/SM_SMG")};
    for (const UMeshAsset* Mesh : Meshes)
    {
        double Volume = 0, Agreement = 0;
        for (size_t I = 0; I < Mesh->Indices.size(); I += 3)
        {
            const auto At = [&](size_t Corner) { return FVector(Mesh->Vertices[Mesh->Indices[I + Corner]].Position); };
            // The edges are crossed in the reverse of the usual order, third corner before second,
            // because front faces are wound clockwise here.
            const FVector Front = (At(2) - At(0)).Cross(At(1) - At(0));
            // Summed over a closed mesh this is six times its volume, and positive if the
            // triangles face outwards. It catches a mesh whose triangles and normals are both
            // turned inside out, which would still agree with each other.
            Volume += Front.Dot(At(0));
            Agreement += Front.GetSafeNormal().Dot(Mesh->Vertices[Mesh->Indices[I]].Normal);
        }
        EXPECT_GT(Volume, 0);
        // The mean over all triangles, where 1 is full agreement. Smoothed normals differ a little
        // from the flat face, so it need not reach 1.
        EXPECT_GT(Agreement / (Mesh->Indices.size() / 3), 0.9);
    }
}
