#pragma once

#include "Figures/Pose.h"

#include <span>

class FOutput;

// How the weapon is carried.
enum class ECarry
{
    Shouldered,
    Pistol,
    Tube,
    Knife,
    Binoculars,
};

// What the hands do after a shot.
enum class ECycle
{
    SelfLoading,
    Bolt,
    Pump,
};

enum class ELoading
{
    Magazine,     // The left hand swaps it.
    Clip,         // The right hand presses it in from above.
    RoundByRound, // As the others, by whichever hand does not work the action, one round at a time.
};

// A weapon and the way it is handled, in bore space: the bore is the X axis and the trigger stands at X = 0.
// The game's meshes have their origin in the right fist instead.
struct FWeapon
{
    std::string Name;
    std::string Icon;
    FMesh Body;
    FMesh Magazine; // A clip or a single round lies out of sight inside the body.

    ECarry Carry = ECarry::Shouldered;
    ECycle Cycle = ECycle::SelfLoading;
    ELoading Loading = ELoading::Magazine;
    FHandPose RightHand;
    FHandPose LeftHand;
    FHandPose LoadingHand;            // Holding the seated magazine.
    FVector MagazineOut = {0, 0, -1}; // The way it is drawn.
    std::optional<FVector> Handle;    // Of the bolt.
    FVector AimingEye;                // Looks along X through the sights.
    double Kick = 1;

    FVector GetOrigin() const { return RightHand.Fist.Location; }
};

std::span<const FWeapon> GetWeapons();
const FWeapon& GetWeapon(std::string_view Name);

void BuildWeapons(FOutput& Output);
