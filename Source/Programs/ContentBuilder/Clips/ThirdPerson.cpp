/*
 * Assembles the list of third-person body clips for hunters and zombies. Each clip has a name, a
 * length in seconds and a function that gives the pose at a progress from 0 to 1; building the
 * list computes no poses. Movement and deaths are added for both bearings from the same recipes,
 * then the clips of each weapon, whose handling is laid over a standing hunter. Transitions begin
 * or end on the poses of the loops they join.
 */
#include "Clips/Stances.h"
#include "Weapons/Gunsmith.h"

using namespace Skeleton;

namespace
{
constexpr double IdleSeconds = 4;

const struct
{
    const char* Suffix;
    double Degrees;
} Headings[] = {{"_F", 0}, {"_R", 90}, {"_B", 180}, {"_L", -90}};

constexpr FGait CrouchWalk{"CrouchWalk", 240, 0.62, 0.5, 62, 9, 4};
constexpr FGait HunterGaits[] = {{"Walk", 290, 0.66, 0.4, 89, 14, 6}, {"Run", 480, 0.6, 0.29, 88, 27, 13}, CrouchWalk};
constexpr FGait ZombieGaits[] = {{"Walk", 120, 1.05, 0.56, 87, 9, 6},
                                 {"Run", 480, 0.6, 0.29, 87, 26, 14},
                                 {"Run2", 480, 0.54, 0.32, 82, 18, 26},
                                 CrouchWalk};

// Both hands are busy: a weapon hangs across the back.
void SlingWeapon(FFigurePose& Pose)
{
    // Placed relative to the collar, so hips and chest must be set before this is called.
    Pose.Weapon = FTransform(FQuat::MakeFromXZ({0, -0.45, 1}, {0, 1, 0}), {-27, 8, -42}) * Pose.GetCollar();
}

FFigurePose Climbing(double T)
{
    FFigurePose Pose;
    Pose.Hips = {FRotator(-6, 0, 4 * Wave(T)), {2, 2 * Wave(T), 92}};
    Pose.Chest = FRotator(-4, 7 * Wave(T + 0.25), 0).Quaternion();
    Pose.Head = FRotator(22, 0, 0).Quaternion();
    for (const ESide Side : Sides)
    {
        // Each hand moves together with the opposite foot: the left hand and the right foot use T,
        // the other two are half a cycle away.
        const FRungStep Grip = StepOnLadder(T + 0.5 * int32(Side)), Step = StepOnLadder(T + 0.5 * (1 - Side));
        Pose.Arms[Side] = {Reaching(Side, OnSide({36 - 7 * Grip.Lift, 17, 160 + Grip.Height}, Side), 1.5, Clench),
                           OnSide({0, 0.6, -1}, Side)};
        Pose.Legs[Side] = {FTransform(OnSide({22 - 9 * Step.Lift, 11, 31 + Step.Height}, Side)),
                           OnSide({1, 0.35, 0}, Side)};
    }
    SlingWeapon(Pose);
    return Pose;
}

FFigurePose Mantling(EBearing Bearing, double T)
{
    // The figure stays where it is and the ledge sinks past it, from 172 to 72 at 0.7, while the
    // body bows over it. The hips hardly drop: 92.8 at a Bow of 4, 76.6 at 58.
    const auto OnLedge = [](double LedgeZ, double Bow, double KneeUp) {
        FFigurePose Pose;
        Pose.Hips = {FRotator(-Bow * 0.6, 0, 0), {2, 0, 94 - Bow * 0.3}};
        Pose.Chest = FRotator(-Bow, 0, 0).Quaternion();
        Pose.Head = FRotator(15 - Bow * 0.5, 0, 0).Quaternion();
        for (const ESide Side : Sides)
        {
            // The right knee leads and the left follows by a quarter: a KneeUp of 42 raises the
            // ankles to 56 and 24.5.
            const double Raised = Side == Right ? KneeUp : KneeUp * 0.25;
            Pose.Arms[Side] = {Reaching(Side, OnSide({42, 23, LedgeZ}, Side), 0, {}), OnSide({-1, 0.8, -0.2}, Side)};
            Pose.Legs[Side].Ankle = {FRotator(-25, 0, 0), OnSide({Raised * 0.5 - 4, 12, 14 + Raised}, Side)};
        }
        SlingWeapon(Pose);
        return Pose;
    };
    return Keyed<FFigurePose>(T, {{0, OnLedge(172, 4, 8)},
                                  {0.35, OnLedge(118, 28, 24)},
                                  {0.7, OnLedge(72, 58, 42)},
                                  {1, Standing(Bearing, 0, 76)}});
}

// Struck, buckling and then down; Twist turns the body on its way.
FFigurePose Dying(EBearing Bearing, double Heading, double Twist, double T)
{
    const FVector Ahead = FRotator(0, Heading, 0).Vector();
    const auto Limp = [&](double TipDegrees, double Travel, double HipHeight, double Fling) {
        // Up cross Ahead is the axis that tips the body towards Heading, so one recipe serves
        // every direction of falling.
        const FQuat Tip(FVector::UpVector.Cross(Ahead), FMath::DegreesToRadians(TipDegrees));
        // The twist grows with the tip and is complete when the body lies flat: with a Twist of
        // 45, a tip of 35 degrees has turned it by 17.5.
        const FQuat Spin = FRotator(0, Twist * TipDegrees / 90, 0).Quaternion();
        FFigurePose Pose = Standing(Bearing, 0);
        Pose.Hips = {Tip * Spin, Ahead * Travel + FVector(0, 0, HipHeight)};
        Pose.Chest = FQuat(FVector::UpVector.Cross(Ahead), 0.35 * Fling) * Pose.Hips.Rotation;
        Pose.Head = Pose.Chest * FRotator(20 * Fling * Ahead.X, 25, 10).Quaternion();
        // Standing hands a hunter the Thompson; from the first blow on he no longer holds it.
        Pose.Weapon.reset();
        for (const ESide Side : Sides)
        {
            const FVector Hanging = OnSide({4 + 26 * Fling, 33 + 3 * SignOf(Side), -62 + 22 * Fling}, Side);
            Pose.Arms[Side] = {FHandPose{FTransform(FRotator(50 * Fling, 0, 0), Hanging)}.Within(Pose.GetCollar()),
                               Pose.Chest.RotateVector(OnSide({-1, 0.4, 0}, Side))};
            // Up to 35 degrees the feet keep their standing places, so the knees buckle as the
            // hips sink. Once the body is down, the legs stretch out from the hips and turn with
            // them.
            const FTransform Stretched = FTransform(OnSide({0, 16, -84 + 2 * SignOf(Side)}, Side)) * Pose.Hips;
            if (TipDegrees > 80)
                Pose.Legs[Side] = {Stretched, Pose.Hips.Rotation.RotateVector(OnSide({0.4, 1, 0}, Side))};
        }
        return Pose;
    };
    // The body is flat at 0.75, lifts a little to 87 degrees and a height of 16, and settles
    // again.
    return Keyed<FFigurePose>(T, {{0, Standing(Bearing, 0)},
                                  {0.16, Limp(10, 6, 88, 1)},
                                  {0.45, Limp(35, 26, 56, 0.7)},
                                  {0.75, Limp(90, 66, 14, 0)},
                                  {0.85, Limp(87, 68, 16, 0.1)},
                                  {1, Limp(90, 69, 14, 0)}});
}

void AddMovement(FClips& Clips, EBearing Bearing, const std::string& Stem, std::span<const FGait> Gaits)
{
    for (const auto& [Suffix, Degrees] : Headings)
    {
        const double Heading = Degrees;
        // The functions run long after this loop, so they capture by value: the gait is copied,
        // not referred to. Names come out like A_Hunter_Walk_F.
        for (const FGait& Gait : Gaits)
            Clips.push_back({Stem + Gait.Name + Suffix, Gait.Seconds,
                             [=](double T) { return Striding(Bearing, Gait, Heading, T); }});
        Clips.push_back({Stem + "ProneCrawl" + Suffix, 0.9, [=](double T) { return Prone(Bearing, Heading, 1, T); }});
    }

    // Ends on the first pose of ProneIdle. ProneToStand runs the same function backwards, so a
    // change here alters both.
    const auto GoProne = [=](double T) {
        return Keyed<FFigurePose>(
            T, {{0, Standing(Bearing, 0, 75)}, {0.5, OnAllFours(Bearing)}, {1, Prone(Bearing, 0, 0, 0)}});
    };
    // The hips dip to 78, stretch to 96 and pass into the pose that opens JumpLoop.
    const auto Leap = [=](double T) {
        return Keyed<FFigurePose>(T, {{0, Standing(Bearing, 0)},
                                      {0.35, Standing(Bearing, 0, 78)},
                                      {0.6, Standing(Bearing, 0, 96)},
                                      {1, Airborne(Bearing, 0)}});
    };
    const auto Land = [=](double T) {
        return Standing(Bearing, 0, Keyed<double>(T, {{0, 82}, {0.3, 64}, {1, StandingHipHeight}}));
    };
    Clips.insert(Clips.end(), {{Stem + "Idle", IdleSeconds, [=](double T) { return Standing(Bearing, T); }},
                               {Stem + "CrouchIdle", IdleSeconds,
                                [=](double T) { return Standing(Bearing, T, CrouchingHipHeight); }},
                               {Stem + "ProneIdle", IdleSeconds, [=](double T) { return Prone(Bearing, 0, 0, T); }},
                               {Stem + "StandToProne", 0.7, GoProne},
                               {Stem + "ProneToStand", 0.7, [=](double T) { return GoProne(1 - T); }},
                               {Stem + "JumpStart", 0.4, Leap},
                               {Stem + "JumpLoop", 0.9, [=](double T) { return Airborne(Bearing, T); }},
                               {Stem + "JumpLand", 0.4, Land},
                               {Stem + "Ladder", 1, Climbing},
                               {Stem + "Mantle", 1, [=](double T) { return Mantling(Bearing, T); }}});
}

void AddDeaths(FClips& Clips, EBearing Bearing, const std::string& Stem)
{
    const struct
    {
        const char* Name;
        double Heading, Twist;
    } Deaths[] = {{"F", 0, 0},     {"B", 180, 0},   {"L", -90, -80}, {"R", 90, 80},
                  {"1", 150, -35}, {"2", -140, 45}, {"3", 30, -140}};
    // The table is gone once this function returns. Capturing Death by value copies its entry into
    // the clip.
    for (const auto& Death : Deaths)
        Clips.push_back({Stem + "Death_" + Death.Name, 1.1,
                         [=](double T) { return Dying(Bearing, Death.Heading, Death.Twist, T); }});
}

FFigurePose Wielding(const FWeapon& Weapon, const FHandling& Handling, double T = 0)
{
    FFigurePose Pose = Standing(EBearing::Hunter, T);
    // Only a knife keeps this hand, since Wield replaces it for every other weapon. It must
    // therefore be set first.
    Pose.Arms[Left].Hand = Reaching(Left, Pose.GetCollar().Location + FVector(36, -12, -18), 0.6, {});
    Wield(Pose, Weapon, Handling, CarriedBy(Pose, Weapon));
    return Pose;
}

// The actions without a weapon's name are the Thompson's.
void AddWeaponClips(FClips& Clips, const FWeapon& Weapon)
{
    const bool bThompson = Weapon.Name == "SMG";
    const std::string Stem = "A_Hunter_" + (bThompson ? "" : Weapon.Name + "_");
    // The Thompson's idle needs its own prefix, because AddMovement has already used A_Hunter_Idle
    // for the body's. Its actions go without: A_Hunter_Fire, where another weapon has its name
    // before Fire.
    Clips.push_back({(bThompson ? "A_Hunter_Thompson_" : Stem) + "Idle", IdleSeconds,
                     [&Weapon](double T) { return Wielding(Weapon, HoldStill(Weapon), T); }});
    // Action is copied, but Weapon is held by reference, so the weapons must outlive the clips. A
    // weapon without actions gets just its idle.
    for (const FWeaponAction& Action : GetActions(Weapon))
        Clips.push_back({Stem + Action.Name, Action.Seconds,
                         [&Weapon, Action](double T) { return Wielding(Weapon, Action.At(Weapon, T)); }});
}

// Each arm's share in the blow, from 0 to 1.
FFigurePose Clawing(double LeftShare, double RightShare, double T)
{
    FFigurePose Pose = Standing(EBearing::Zombie, 0);
    const double Lunge = Keyed<double>(T, {{0, 0}, {0.14, -0.8}, {0.36, 1}, {0.55, 0.8}, {1, 0}});
    // The chest draws back to -0.8 before it lunges. It twists only by the difference of the
    // shares: a right-handed blow turns it to -30 degrees at 0.36, while with both arms the twist
    // cancels out.
    Pose.Chest = FRotator(-18 * Lunge, 30 * Lunge * (LeftShare - RightShare), 0).Quaternion() * Pose.Chest;
    const FVector Collar = Pose.GetCollar().Location;
    for (const ESide Side : Sides)
    {
        FHandPose& Hand = Pose.Arms[Side].Hand;
        const auto At = [&](const FVector& Offset, double Rise) {
            return Reaching(Side, Collar + OnSide(Offset, Side), Rise);
        };
        // Hand is both the first and the last key, so the blow grows out of the standing pose and
        // returns to it. The collar was read after the chest moved, so the swipe goes with the
        // lunge.
        const FHandPose Swiping = Keyed<FHandPose>(T, {{0, Hand},
                                                       {0.14, At({14, 36, 30}, 3)},
                                                       {0.28, At({58, 10, 4}, 0.3)},
                                                       {0.45, At({34, 2, -42}, -1.5)},
                                                       {0.95, Hand}});
        // A share of 0 leaves the arm in its standing pose, 1 gives it the full swipe.
        Hand = Mix(Hand, Swiping, Side == Left ? LeftShare : RightShare);
    }
    return Pose;
}
} // namespace

FClips GetBodyClips()
{
    FClips Clips = {
        {"A_Zombie_Attack", 0.7, [](double T) { return Clawing(0, 1, T); }},
        {"A_Zombie_Attack2", 0.7, [](double T) { return Clawing(1, 0, T); }},
        {"A_Zombie_Attack3", 0.7, [](double T) { return Clawing(1, 1, T); }},
    };
    AddMovement(Clips, EBearing::Hunter, "A_Hunter_", HunterGaits);
    AddMovement(Clips, EBearing::Zombie, "A_Zombie_", ZombieGaits);
    AddDeaths(Clips, EBearing::Hunter, "A_Hunter_");
    AddDeaths(Clips, EBearing::Zombie, "A_Zombie_");
    // The clips refer to these weapons, so the list behind GetWeapons has to stay in place for as
    // long as the clips are used.
    for (const FWeapon& Weapon : GetWeapons())
        AddWeaponClips(Clips, Weapon);
    return Clips;
}
