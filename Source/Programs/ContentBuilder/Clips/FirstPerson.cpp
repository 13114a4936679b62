/*
 * Describes the first-person clips as functions that give a pose for a progress from 0 to 1. Poses
 * with a weapon place it relative to the eye and leave the fit of the arms to Wield, while poses
 * with empty hands set each hand themselves and park the weapon below the view. Both kinds start
 * from FloatingArms. The weapon clips hold references, so the weapons have to outlive them.
 */
#include "Clips/Clips.h"
#include "Clips/Handling.h"
#include "Weapons/Gunsmith.h"

using namespace Skeleton;

namespace
{
constexpr double IdleSeconds = 3.2;
constexpr double StrideSeconds = 0.9;

// Arms that come up from below the picture, with the hands out of sight.
FFigurePose FloatingArms()
{
    FFigurePose Pose;
    for (const ESide Side : Sides)
    {
        Pose.Legs[Side].Ankle.Location = RestLocation(Bone(Foot, Side));
        Pose.Arms[Side] = {FHandPose::Holding(FirstPersonEye + OnSide({22, 22, -42}, Side), {0, 0, 1}, {1, 0, 0}, {}),
                           OnSide({0, 0.55, -1}, Side),
                           FirstPersonEye + (Side == Left ? FVector(10, -10, -42) : FVector(-8, 22, -30))};
    }
    return Pose;
}

// The game adds its hip offset to this.
FTransform InView(const FRotator& Rotation, const FVector& FromEye)
{
    // Taking the hip offset off here cancels the one added later, so FromEye is the distance from
    // the eye that is finally seen.
    return {Rotation, FirstPersonEye + FromEye - FirstPersonHipOffset};
}

FTransform AtHip(const FWeapon& Weapon)
{
    switch (Weapon.Carry)
    {
    case ECarry::Pistol: return InView({2, -8, -3}, {52, 15, -10});
    case ECarry::Tube: return InView({3, -4, 0}, {44, 31, -20});
    case ECarry::Knife: return InView({38, -24, 12}, {45, 19, -16.5});
    case ECarry::Binoculars: return InView({6, 0, 0}, {42, 1, -17});
    case ECarry::Shouldered: break;
    }
    // Shouldered weapons share this pose, moved according to where their aiming eye lies. An
    // AimingEye with X -10 and Z 5 gives an offset of 38.5, 17, -14.
    return InView({1.5, -5, -2}, {33 - Weapon.AimingEye.X * 0.55, 17, -10 - Weapon.AimingEye.Z * 0.8});
}

FTransform AtEye(const FWeapon& Weapon)
{
    // Further out than a real cheek would hold it, or the receiver hides too much of what is aimed at.
    const double ReliefCm = Weapon.Carry == ECarry::Binoculars ? 0 : 4;
    // Brings the weapon's aiming eye onto the camera, then pushes it forward by the relief. The
    // hip offset is not taken off here, because it does not apply to arms that are aiming.
    return FTransform(FirstPersonEye - Weapon.AimingEye + FVector(ReliefCm, 0, 0));
}

FFigurePose Wielding(const FWeapon& Weapon, const FHandling& Handling, const FTransform& Carried)
{
    FFigurePose Pose = FloatingArms();
    Wield(Pose, Weapon, Handling, Carried);
    return Pose;
}

FFigurePose Swaying(const FWeapon& Weapon, const FRotator& Turn, const FVector& Shift)
{
    // The grip stays that of HoldStill, so weapon and arms move as one and only Turn and Shift
    // differ between idle, walk and equip.
    return Wielding(Weapon, HoldStill(Weapon), FTransform(Turn, Shift) * AtHip(Weapon));
}

void AddAimingClips(FClips& Clips, const FWeapon& Weapon)
{
    const std::string Stem = "FP_Hunter_" + (Weapon.Name == "SMG" ? "Thompson" : Weapon.Name) + "_ADS_";
    // Wave(T / 2) is 0 at both ends and 1 halfway, so the dip is deepest in mid-move and leaves
    // the start at the hip and the end at the eye as they are.
    const auto Raise = [&Weapon](double T) {
        const FTransform Dip(FRotator(0, 0, -5 * Wave(T / 2)), {0, 0, -0.8 * Wave(T / 2)});
        return Wielding(Weapon, HoldStill(Weapon), Dip * Mix(AtHip(Weapon), AtEye(Weapon), FMath::SmoothStep(0, 1, T)));
    };
    Clips.push_back({Stem + "In", 0.4, Raise});
    // Ignores the progress and holds the last pose of the In clip, so the two join without a jump.
    // Raise is copied, because the clip is still used after this function returns.
    Clips.push_back({Stem + "Idle", 0.4, [Raise](double) { return Raise(1); }});
    if (Weapon.Carry != ECarry::Binoculars)
        Clips.push_back({Stem + "Fire", GetFireSeconds(Weapon),
                         [&Weapon](double T) { return Wielding(Weapon, FireAimed(Weapon, T), AtEye(Weapon)); }});
}

// The clips without a weapon's name are the Thompson's.
void AddWeaponClips(FClips& Clips, const FWeapon& Weapon)
{
    const std::string Stem = "FP_Hunter_" + (Weapon.Name == "SMG" ? "" : Weapon.Name + "_");
    Clips.push_back({Stem + "Idle", IdleSeconds, [&Weapon](double T) {
                         // Each wave makes one whole turn whatever its phase offset, so the last
                         // frame meets the first and the loop does not jump.
                         return Swaying(Weapon, {0.25 * Wave(T + 0.2), 0.15 * Wave(T), 0}, {0, 0, 0.15 * Wave(T)});
                     }});
    Clips.push_back(
        {Stem + "Walk", StrideSeconds, [&Weapon](double T) {
             // The pitch swings twice for each swing of the yaw. Both factors of T must stay whole
             // numbers, or the loop would not close.
             return Swaying(Weapon, {0.4 * Wave(2 * T + 0.15) - 0.6, 0.7 * Wave(T + 0.1), 0}, {-0.8, 0, -0.3});
         }});
    Clips.push_back({Stem + "Equip", 0.55, [&Weapon](double T) {
                         // Low is how much of the lowered pose is left. Its first key lies before
                         // the clip, so the weapon is already moving at 0. At 0.7 it goes slightly
                         // past the hip position, to -0.03, and it settles by 0.95.
                         const double Low = Keyed<double>(T, {{-0.3, 1.4}, {0.7, -0.03}, {0.95, 0}});
                         return Swaying(Weapon, FRotator(-32, -18, -20) * Low, FVector(-4, 2, -16) * Low);
                     }});
    // The action is copied into the clip, since the loop variable is gone by the time the clip is
    // evaluated.
    for (const FWeaponAction& Action : GetActions(Weapon))
        Clips.push_back({Stem + Action.Name, Action.Seconds, [&Weapon, Action](double T) {
                             return Wielding(Weapon, Action.At(Weapon, T), AtHip(Weapon));
                         }});
    if (Weapon.Carry != ECarry::Knife)
        AddAimingClips(Clips, Weapon);
}

// OnSide adapts the same numbers to either hand. Rise tilts the forward direction of the hand: 1
// points it up by about 45 degrees, and a negative value points it down.
FHandPose PalmDown(ESide Side, const FVector& FromEye, double Rise, const FHandShape& Shape)
{
    return FHandPose::Holding(InView({}, OnSide(FromEye, Side)).Location, OnSide({0.15, -1, 0.3}, Side),
                              OnSide({1, -0.1, Rise}, Side), Shape);
}

// Both hands are busy, and the weapon hangs out of sight.
FFigurePose WithHands(const std::function<FHandPose(ESide)>& HandOf)
{
    FFigurePose Pose = FloatingArms();
    for (const ESide Side : Sides)
    {
        Pose.Arms[Side].Hand = HandOf(Side);
        Pose.Arms[Side].Shoulder = FirstPersonEye + OnSide({-8, 21, -26}, Side);
    }
    Pose.Weapon = InView({-70, 0, 0}, {5, 20, -55});
    return Pose;
}

FFigurePose Groping(double T, double Reach)
{
    return WithHands([=](ESide Side) {
        // Sides whose numbers differ by one are half a cycle apart, so one hand reaches out while
        // the other draws back.
        const double Phase = T + 0.5 * int32(Side);
        FHandShape Shape = Claw;
        Shape.Curl += 5 * Wave(Phase + 0.3);
        Shape.IndexCurl += 7 * Wave(Phase + 0.15);
        // The height runs a quarter cycle ahead of the reach, so the hand traces an ellipse
        // instead of a line. A Reach of 4 moves it 4 cm back and forth and 1.6 cm up and down.
        const FVector Point(44 + 2 * int32(Side) + Reach * Wave(Phase), 18, -12.5 + Reach * 0.4 * Wave(Phase + 0.25));
        return PalmDown(Side, Point, 1, Shape);
    });
}

FFigurePose Mauling(double T)
{
    // This is also the first frame of the zombie's idle clip, so a blow starts from that pose and
    // returns to it.
    const FFigurePose Ready = Groping(0, 1);
    return WithHands([&](ESide Side) {
        const FHandPose& Rest = Ready.Arms[Side].Hand;
        // The left hand strikes with the same keys 0.17 later. Its last key then falls at 0.92, so
        // both hands are back at rest before the clip ends.
        return Keyed<FHandPose>(T - (Side == Left ? 0.17 : 0), {{0, Rest},
                                                                {0.1, PalmDown(Side, {38, 25, 6}, 1.6, {12, 8, 14})},
                                                                {0.22, PalmDown(Side, {58, 3, -5}, 0.2, Claw)},
                                                                {0.36, PalmDown(Side, {48, -10, -17}, -0.2, Clench)},
                                                                {0.75, Rest}});
    });
}

FFigurePose Climbing(double T)
{
    return WithHands([T](ESide Side) {
        const auto [Height, Lift] = StepOnLadder(T + 0.5 * int32(Side));
        // Lift opens the clenched hand and draws it 6 cm back on its way to the next rung. A hand
        // holds on for 0.6 of the cycle, so with half a cycle between them both grip at times, as
        // at T = 0.
        return Mix(PalmDown(Side, {40, 14, Height - 4}, 1.6, Clench), PalmDown(Side, {34, 17, Height - 4}, 1.6, {}),
                   Lift);
    });
}

FFigurePose Mantling(double T)
{
    return WithHands([T](ESide Side) {
        // The hands go from 6 cm above the eye to 40 below it, so the viewer seems to rise past
        // them.
        return Keyed<FHandPose>(T, {{0, PalmDown(Side, {42, 19, 6}, 1.2, {})},
                                    {0.3, PalmDown(Side, {44, 19, -10}, 0.3, Claw)},
                                    {0.7, PalmDown(Side, {38, 21, -24}, 0, {})},
                                    {1, PalmDown(Side, {22, 23, -40}, -0.4, {})}});
    });
}
} // namespace

FClips GetFirstPersonClips()
{
    FClips Clips = {
        {"FP_Hunter_Ladder", 1, Climbing},
        {"FP_Hunter_Mantle", 1, Mantling},
        {"FP_Zombie_Ladder", 1, Climbing},
        {"FP_Zombie_Mantle", 1, Mantling},
        {"FP_Zombie_Idle", IdleSeconds, [](double T) { return Groping(T, 1); }},
        {"FP_Zombie_Walk", StrideSeconds, [](double T) { return Groping(T, 4); }},
        {"FP_Zombie_Attack", 0.7, Mauling},
    };
    // Adds the clips of each weapon after those of the empty hands, which capture nothing and
    // depend on no weapon.
    for (const FWeapon& Weapon : GetWeapons())
        AddWeaponClips(Clips, Weapon);
    return Clips;
}
