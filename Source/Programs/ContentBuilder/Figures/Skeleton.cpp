/*
 * Holds the reference pose as one table in figure space, built on first use, and derives from it
 * the parent-relative joints of the skeleton. A bone's number is its place in that table, so the
 * order in which the trunk, the left limbs, the right limbs and the weapon bones are added has to
 * agree with EBone and ELimb. RestLocation reads the same table, so the joints and the rest
 * positions cannot drift apart.
 */
#include "Figures/Skeleton.h"

namespace Skeleton
{
namespace
{
struct FRestBone
{
    std::string Name;
    int32 Parent;
    FVector Location;
};

void AddLimbs(std::vector<FRestBone>& Bones, ESide Side)
{
    const auto Of = [Side](ELimb Limb) { return Bone(Limb, Side); };
    // Listed in the order of ELimb, because Bone works out a parent's number from its place here:
    // the right hand is 7 + 19 + 4 = 30. Locations are for the right side, and OnSide flips Y for
    // the left.
    const FRestBone Limbs[LimbCount] = {
        {"clavicle", Spine3, {0, 3, 147}},          {"upperarm", Of(Clavicle), {0, 19, 146}},
        {"lowerarm", Of(UpperArm), {0, 19, 116}},   {"lowerarm_twist_01", Of(LowerArm), {0, 19, 102}},
        {"hand", Of(LowerArm), {0, 19, 88}},        {"thumb_01", Of(Hand), {2.2, 18.3, 85.6}},
        {"thumb_02", Of(Thumb), {5.1, 17.3, 81.9}}, {"index_01", Of(Hand), {3, 19, 78.8}},
        {"index_02", Of(Index), {3, 19, 74.6}},     {"middle_01", Of(Hand), {1, 19, 78.5}},
        {"middle_02", Of(Middle), {1, 19, 74.1}},   {"ring_01", Of(Hand), {-1, 19, 78.8}},
        {"ring_02", Of(Ring), {-1, 19, 74.6}},      {"pinky_01", Of(Hand), {-2.9, 19, 79.4}},
        {"pinky_02", Of(Pinky), {-2.9, 19, 76}},    {"thigh", Pelvis, {0, 9.5, 93}},
        {"calf", Of(Thigh), {0, 9.5, 51}},          {"foot", Of(Calf), {0, 9.5, 9}},
        {"ball", Of(Foot), {13, 9.5, 2}},
    };
    for (const FRestBone& Limb : Limbs)
        Bones.push_back({Limb.Name + (Side == Left ? "_l" : "_r"), Limb.Parent, OnSide(Limb.Location, Side)});
}

const std::vector<FRestBone>& GetRestBones()
{
    static const std::vector<FRestBone> RestBones = [] {
        std::vector<FRestBone> Bones = {{"root", -1, {}},
                                        {"pelvis", Root, {0, 0, 97}},
                                        {"spine_01", Pelvis, {0, 0, 106}},
                                        {"spine_02", Spine1, {0, 0, 119}},
                                        {"spine_03", Spine2, {0, 0, 133}},
                                        {"neck_01", Spine3, {0, 0, 152}},
                                        {"head", Neck, {1, 0, 160}}};
        AddLimbs(Bones, Left);
        AddLimbs(Bones, Right);
        const FVector InFist(0, 16, 79.7);
        Bones.push_back({"socket_weapon_r", Bone(Hand, Right), InFist});
        Bones.push_back({"weapon_mag", WeaponSocket, InFist});
        Bones.push_back({"weapon_mag_new", WeaponSocket, InFist});
        return Bones;
    }();
    return RestBones;
}
} // namespace

const std::vector<FJoint>& GetJoints()
{
    static const std::vector<FJoint> AllJoints = [] {
        std::vector<FJoint> Joints;
        // With all rest axes alike, a joint is just the offset from its parent: the calf at height
        // 51 under the thigh at 93 gives (0, 0, -42). Only the root, whose parent is -1, carries
        // the turn to mesh space.
        for (const auto& [Name, Parent, Location] : GetRestBones())
            Joints.push_back({Name, Parent, Parent < 0 ? FigureToMesh() : FTransform(Location - RestLocation(Parent))});
        return Joints;
    }();
    return AllJoints;
}

FVector RestLocation(int32 Bone)
{
    return GetRestBones()[Bone].Location;
}

FTransform FigureToMesh()
{
    return {FRotator(0, 90, 0), {}};
}
} // namespace Skeleton
