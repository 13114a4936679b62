/*
 * Builds whole-body poses from a bearing, a loop time and a few measures such as hip height or
 * heading. Each pose places hips and feet first and the upper body after them, because hands and
 * weapon are set out from the collar, which follows hips and chest. A hunter's hands come from
 * Wield with the Thompson, a zombie's from Reaching. Loops feed Wave with whole multiples of T, so
 * that their ends meet.
 */
#include "Clips/Stances.h"

using namespace Skeleton;

namespace
{
FQuat Turned(double Pitch, double Yaw = 0, double Roll = 0)
{
    return FRotator(Pitch, Yaw, Roll).Quaternion();
}

// A foot whose ball stands above Spot, its heel raised by HeelDegrees.
FLegPose FootAt(const FVector& Spot, double Yaw, double HeelDegrees = 0)
{
    const FVector Ball = RestLocation(Bone(Skeleton::Ball, Right)), Ankle = RestLocation(Bone(Foot, Right));
    const FQuat Rotation = Turned(-HeelDegrees, Yaw);
    // The foot turns about its ball: the ball stays over Spot at its rest height and the ankle
    // swings round it, so raising the heel does not make the toes slide. The knee direction takes
    // the yaw but not the heel's pitch.
    return {{Rotation, Spot + FVector(0, 0, Ball.Z) + Rotation.RotateVector(Ankle - Ball)}, Turned(0, Yaw).GetAxisX()};
}

// Swing runs from -1 to 1 with the steps. A hunter's chest stays as it is, since his aim depends on it.
void PoseUpperBody(FFigurePose& Pose, EBearing Bearing, double Swing, double Lean, double Breath)
{
    if (Bearing == EBearing::Hunter)
    {
        // With quaternions the right factor acts first, the reverse of FTransform. The chest is
        // turned by 32 and then leaned, so it leans straight ahead and not along its own turned
        // front.
        Pose.Chest = Turned(-7 + Breath) * Turned(0, 32);
        Pose.Head = Turned(-5, 2, 5);
        Pose.Arms[Left].Elbow = {0, -0.35, -1};
        Pose.Arms[Right].Elbow = {-0.3, 0.7, -1};
        const FWeapon& Thompson = GetWeapon("SMG");
        Wield(Pose, Thompson, HoldStill(Thompson), CarriedBy(Pose, Thompson));
        return;
    }

    Pose.Chest = Turned(-32 - Lean + 2 * Breath, 11 * Swing - 5, 6 + 4 * Swing);
    Pose.Head = Turned(2 - Breath, 4 * Swing, -9 + 3 * Breath);
    const FVector Collar = Pose.GetCollar().Location;
    for (const ESide Side : Sides)
    {
        // The arms swing against each other, and the left one droops: at rest it reaches 40.5
        // ahead and 27 below the collar, the right one 47 and 14.
        const double Pump = Swing * -SignOf(Side), Droop = Side == Left ? 13 : 0;
        const FVector Offset = OnSide({47 - Droop * 0.5 + 9 * Pump, 19, -14 - Droop + 4 * Pump + 2 * Breath}, Side);
        Pose.Arms[Side] = {Reaching(Side, Collar + Offset, -0.1 - Droop * 0.03), OnSide({-0.2, 0.7, -1}, Side)};
    }
}

// How far a foot is ahead of its mean place, how high, and how far its heel is raised.
struct FFootfall
{
    double Ahead, Height, HeelDegrees;
};

FFootfall FootfallAt(const FGait& Gait, double Phase)
{
    // While it is down, the foot moves back exactly as fast as the ground does.
    const double Stride = Gait.Speed * Gait.Seconds, Half = Stride * Gait.GroundShare / 2;
    // For a walk of 290 with 0.66 seconds and a share of 0.4, Stride is 191.4 and Half 38.28: the
    // foot goes 76.56 back in 0.264 seconds, which is 290 again. The heel reaches about 42 degrees
    // at the end, where the swing's first key takes over. GroundShare must lie strictly between 0
    // and 1.
    if (Phase < Gait.GroundShare)
        return {Half - Stride * Phase, 0, 45 * FMath::SmoothStep(0.45, 1.1, Phase / Gait.GroundShare)};

    const double Swing = (Phase - Gait.GroundShare) / (1 - Gait.GroundShare);
    // SmoothStep alone would stop the foot dead at both ends. This term is zero there but has a
    // slope, so the foot leaves and meets the ground moving back at half the ground's speed.
    const double FollowThrough = Stride * (1 - Gait.GroundShare) * 0.5 * Swing * (1 - Swing) * (1 - 2 * Swing);
    return {Mix(-Half, Half, FMath::SmoothStep(0, 1, Swing)) - FollowThrough,
            Gait.Lift * Wave(std::pow(Swing, 0.8) / 2),
            Keyed<double>(Swing, {{0, 42}, {0.25, 62}, {0.85, -8}, {1, 0}})};
}
} // namespace

FHandPose Reaching(ESide Side, const FVector& Point, double Rise, const FHandShape& Shape)
{
    return FHandPose::Holding(Point, OnSide({0, -1, 0.2}, Side), {1, 0, Rise}, Shape);
}

FTransform CarriedBy(const FFigurePose& Pose, const FWeapon& Weapon)
{
    const FVector Collar = Pose.GetCollar().Location;
    switch (Weapon.Carry)
    {
    case ECarry::Pistol: return FTransform(Collar + FVector(52, 7, 3));
    case ECarry::Tube: return FTransform(Collar + FVector(24, 17, 6));
    case ECarry::Knife: return {FRotator(25, -10, 0), Collar + FVector(30, 20, -24)};
    case ECarry::Binoculars: return FTransform(Collar + FVector(30, 5, -6));
    case ECarry::Shouldered: break;
    }
    return FTransform(Collar + FVector(28, 12.5, -2));
}

FFigurePose Standing(EBearing Bearing, double T, double HipHeight)
{
    // 0 upright and 1 in a crouch: a height of 78 gives 15 / 37, about 0.41. Above 93 it turns
    // negative, as in a leap at 96, hence the max on the heel below.
    const double Squat = (StandingHipHeight - HipHeight) / (StandingHipHeight - CrouchingHipHeight);
    const bool bHunter = Bearing == EBearing::Hunter;
    const double Slump = bHunter ? 0 : 5 * (1 - Squat);
    const double Shift = (bHunter ? 0.7 : 2.5) * Wave(T);
    FFigurePose Pose;
    Pose.Hips = {Turned(-4 - 24 * Squat) * Turned(0, bHunter ? 24 : 8, bHunter ? 0 : -4),
                 {(bHunter ? -2 : -9) - 13 * Squat, Shift, HipHeight - Slump + 0.3 * Wave(2 * T)}};
    Pose.Legs[Left] = FootAt({22, -13, 0}, bHunter ? 4 : 14);
    Pose.Legs[Right] = FootAt({-7, 20, 0}, 38 - 14 * Squat, 42 * std::max(Squat, 0.0));
    PoseUpperBody(Pose, Bearing, 0.25 * Wave(T), 0, 0.6 * Wave(2 * T));
    return Pose;
}

FFigurePose Striding(EBearing Bearing, const FGait& Gait, double Heading, double T)
{
    const FVector Ahead = Turned(0, Heading).GetAxisX();
    const bool bZombie = Bearing == EBearing::Zombie;
    const double Swing = Wave(T + 0.25);
    // The hips open towards a sideways step, and the feet pass one before the other.
    const double HipYaw = Ahead.Y * 42 + (bZombie ? 0 : 10);
    // Straight ahead or back, the feet are set apart sideways. For a step to the right this axis
    // is turned by 75 degrees, so the right foot passes mostly behind the left one.
    const FVector Across = Turned(0, Ahead.Y * 75).GetAxisY();
    // Unlike in Standing this is no share but a drop in height, also used as degrees: hips at 62
    // give 23, anything from 85 up gives 0.
    const double Squat = std::max(85 - Gait.HipHeight, 0.0);

    FFigurePose Pose;
    // Two dips in each cycle, one for each foot, deepest when that foot is halfway through its
    // time on the ground.
    const double Bounce = -Gait.Speed / 190 * Wave(2 * (T - Gait.GroundShare / 2) + 0.25);
    const double Limp = bZombie ? 1.8 * Wave(T) : 0;
    Pose.Hips = {
        Turned(-Gait.Lean * std::max(Ahead.X, 0.3) - Squat) * Turned(0, HipYaw + 8 * Swing * Ahead.X, 2 * Limp),
        Across * (-1.5 * Wave(T)) + FVector(-Squat * 0.4 - (bZombie ? 8 : 2), 0, Gait.HipHeight + Bounce + Limp)};
    for (const ESide Side : Sides)
    {
        // The right foot runs half a cycle behind the left. Frac keeps the phase below 1, as
        // FootfallAt needs: 0.7 + 0.5 becomes 0.2.
        const FFootfall Step = FootfallAt(Gait, FMath::Frac(T + 0.5 * int32(Side)));
        const double Yaw = HipYaw * 0.8 + 6 * SignOf(Side), Drag = bZombie && Side == Left ? 0.6 : 1;
        const FVector Spot = Ahead * Step.Ahead + Across * (9.5 * SignOf(Side)) + FVector(4, 0, Step.Height * Drag);
        Pose.Legs[Side] = FootAt(Spot, Yaw, Step.HeelDegrees * (Ahead.X < -0.5 ? 0.4 : 1) + Squat * 0.4);
    }
    PoseUpperBody(Pose, Bearing, -Swing, Gait.Lean * 0.6, 0.5 * Wave(2 * T));
    return Pose;
}

FFigurePose Airborne(EBearing Bearing, double T)
{
    FFigurePose Pose;
    Pose.Hips = {Turned(-8, 14), {-2, 0, 95}};
    Pose.Legs[Left] = FootAt({26 + 3 * Wave(T), -11, 24}, 0, 22);
    Pose.Legs[Right] = FootAt({-14 - 3 * Wave(T), 13, 15}, 18, 55);
    PoseUpperBody(Pose, Bearing, 0.3 * Wave(T), -8, 0);
    return Pose;
}

FFigurePose Prone(EBearing Bearing, double Heading, double Effort, double T)
{
    const FVector Ahead = Turned(0, Heading).GetAxisX();
    const double Wriggle = Effort * Wave(T);
    FFigurePose Pose;
    Pose.Hips = {Turned(0, 9 * Wriggle, 10 * Wriggle) * Turned(-89), {-42, 2 * Wriggle, 13.5}};
    Pose.Chest = Turned(0, -7 * Wriggle) * Turned(-58 + (1 - Effort) * 0.7 * Wave(T));
    Pose.Head = Turned(-10);
    for (const ESide Side : Sides)
    {
        const double Push = Wriggle * SignOf(Side), Drawn = Effort * 15 + 15 * Push * (Ahead.X < -0.5 ? -1 : 1);
        const FVector Ankle = OnSide({-127 + Drawn, 22 + Drawn * 0.2, 11}, Side) + FVector(0, Ahead.Y * 10 * Push, 0);
        Pose.Legs[Side] = {{Turned(0, 0, -50 * SignOf(Side)) * Turned(-115), Ankle}, OnSide({0, 1, -0.1}, Side)};
        Pose.Arms[Side] = {
            Reaching(Side,
                     OnSide({48, 20, 3 + 5 * Effort * std::max(-Wave(T + 0.25) * SignOf(Side), 0.0)}, Side) -
                         Ahead * (15 * Push),
                     0),
            OnSide({-0.2, 0.8, -0.5}, Side)};
    }
    if (Bearing == EBearing::Zombie)
        return Pose;

    const FWeapon& Thompson = GetWeapon("SMG");
    Wield(Pose, Thompson, HoldStill(Thompson), FTransform(FVector(39, 10, 29 - 4 * Effort) + Ahead * (5 * Wriggle)));
    // The game points a prone figure's weapon at the left wrist.
    FHandPose& Support = Pose.Arms[Left].Hand;
    // Has to follow Wield, which sets both the weapon and this hand. The whole hand is shifted so
    // that its wrist ends up 22 ahead of the weapon's location.
    Support = Support.Moved(Pose.Weapon->Location + FVector(22, 0, 0) - Support.GetWrist(Left));
    return Pose;
}

FFigurePose OnAllFours(EBearing Bearing)
{
    FFigurePose Pose;
    Pose.Hips = {Turned(-62), {-28, 0, 48}};
    for (const ESide Side : Sides)
        Pose.Legs[Side] = {FootAt(OnSide({-62, 14, 0}, Side), 0, 70).Ankle, OnSide({0.6, 0.2, -1}, Side)};
    PoseUpperBody(Pose, Bearing, 0, 0, 0);
    const FVector Upright = Pose.GetCollar().Location;
    Pose.Chest = Turned(-62);
    // PoseUpperBody sets the chest itself, so the bend comes after it. Drop is how far that bend
    // moved the collar, and 8 more downwards; the right hand and any weapon shift by the same
    // amount and keep their grip.
    const FTransform Drop(Pose.GetCollar().Location - Upright + FVector(0, 0, -8));
    Pose.Arms[Right].Hand = Pose.Arms[Right].Hand.Within(Drop);
    if (Pose.Weapon)
        Pose.Weapon = *Pose.Weapon * Drop;
    Pose.Arms[Left].Hand = Reaching(Left, {36, -20, 12}, -0.5, {});
    return Pose;
}
