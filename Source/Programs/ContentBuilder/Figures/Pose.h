#pragma once

#include "Figures/Skeleton.h"

#include <array>

struct FHandShape
{
    double Curl = 20;      // Degrees at each joint of the three lower fingers.
    double IndexCurl = 15; // The same for the index finger.
    double Spread = 2;     // Degrees between neighbours.
    // Where the two parts of the thumb point, in the axes of a right hand at rest.
    FVector Thumb = {0.5, -0.35, -0.8};
    FVector ThumbTip = {0.2, -0.35, -0.9};
    double IndexHook = 0; // More degrees at the index finger's middle joint, for a trigger.
};

struct FHandPose
{
    FTransform Fist; // The middle of what the hand closes around.
    FHandShape Shape;

    // Thumbward runs along the thing held, from the little finger to the index; Knuckleward from wrist to knuckles.
    static FHandPose Holding(const FVector& Point, const FVector& Thumbward, const FVector& Knuckleward,
                             const FHandShape& Shape);
    FHandPose Moved(const FVector& Offset) const { return Within(FTransform(Offset)); }
    FHandPose Within(const FTransform& Parent) const { return {Fist * Parent, Shape}; }
    FVector GetWrist(Skeleton::ESide Side) const;
};

struct FArmPose
{
    FHandPose Hand;
    FVector Elbow = {-0.3, 0, -1};   // The direction in which it points.
    std::optional<FVector> Shoulder; // Set to cut the arm loose from the chest, as in first person.
};

struct FLegPose
{
    FTransform Ankle;
    FVector Knee = {1, 0, 0}; // The direction in which it points.
};

// A pose as an animator thinks of it: everything in figure space, the limbs by where they end.
struct FFigurePose
{
    FTransform Hips{Skeleton::RestLocation(Skeleton::Pelvis)};
    FQuat Chest;
    FQuat Head;
    std::array<FArmPose, 2> Arms;
    std::array<FLegPose, 2> Legs;
    std::optional<FTransform> Weapon; // Without one, the socket stays in the right fist.
    FTransform Magazine;              // Both relative to the weapon.
    FTransform NewMagazine;

    // The base of the neck, with the axes of the chest.
    FTransform GetCollar() const;
    FLocalPose Solve() const;
};

inline double Mix(double From, double To, double Alpha)
{
    return FMath::Lerp(From, To, Alpha);
}

inline FVector Mix(const FVector& From, const FVector& To, double Alpha)
{
    return FMath::Lerp(From, To, Alpha);
}

inline FTransform Mix(const FTransform& From, const FTransform& To, double Alpha)
{
    return FTransform::Blend(From, To, Alpha);
}

FHandPose Mix(const FHandPose& From, const FHandPose& To, double Alpha);
FFigurePose Mix(const FFigurePose& From, const FFigurePose& To, double Alpha);

// The value at Time on a track that eases from key to key.
template <typename T>
T Keyed(double Time, std::initializer_list<std::pair<double, T>> Keys)
{
    const auto* Next = std::ranges::find_if(Keys, [Time](const auto& Key) { return Key.first > Time; });
    if (Next == Keys.begin() || Next == Keys.end())
        return (Next == Keys.end() ? Next - 1 : Next)->second;
    return Mix(Next[-1].second, Next->second, FMath::SmoothStep(Next[-1].first, Next->first, Time));
}
