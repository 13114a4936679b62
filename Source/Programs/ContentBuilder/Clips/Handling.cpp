/*
 * Works out where a weapon, its magazines and both hands are at a given share of a shot, a reload
 * or a blow. Every motion starts from HoldStill, directly or through another motion, and
 * overwrites what moves. GetActions pairs the motions with names and lengths, chosen by how a
 * weapon is carried, cycled and loaded. Wield then takes the result from bore space into a
 * figure's pose. Nothing is kept between calls, so moments can be asked for in any order.
 */
#include "Clips/Handling.h"

#include "Weapons/Gunsmith.h"

using namespace Skeleton;

namespace
{
// The game hides a magazine whose bone is scaled below a half.
FTransform MagazineAt(const FVector& Offset, bool bShown)
{
    return {FQuat(), Offset, FVector(bShown ? 1 : 0.001)};
}

FTransform Sway(double Pitch, double Yaw, double Roll, const FVector& Offset)
{
    return {FRotator(Pitch, Yaw, Roll), Offset};
}

ESide LoadingSide(const FWeapon& Weapon)
{
    return Weapon.MagazineOut.Z > 0.9 ? Right : Left;
}

// Out of sight, where the next rounds come from.
FVector PouchOffset(const FWeapon& Weapon)
{
    return LoadingSide(Weapon) == Right ? FVector(-20, 16, -22) : FVector(-16, -8, -30);
}

// The weapon turned so that the eye sees where it is fed.
FTransform LoadingSway(const FWeapon& Weapon)
{
    if (Weapon.Carry == ECarry::Tube)
        return Sway(-9, -10, -8, {10, 0, -3});
    // Any upward exit counts here, whereas LoadingSide asks for more than 0.9: with a Z of 0.5 the
    // weapon gets this tilt but is loaded by the left hand.
    if (Weapon.MagazineOut.Z > 0)
        return Sway(Weapon.Handle ? 9 : -8, -16, -16, {3, -3, -1});
    return Weapon.MagazineOut.Y < -0.9 ? Sway(10, -8, 14, {3, 1, 0}) : Sway(17, -17, 32, {4, -2, 4.5});
}

// Needs a weapon that has a Handle, and so do the callers of OpenBolt: bolt actions, clip loaders
// and weapons whose single rounds go in with the right hand. Offset is not mirrored by Side.
FHandPose OnHandle(const FWeapon& Weapon, ESide Side, const FVector& Offset = {})
{
    return FHandPose::Holding(*Weapon.Handle + OnSide({-1.5, 0.6, -0.6}, Side) + Offset, OnSide({0.1, -0.5, 1}, Side),
                              OnSide({1, -0.2, 0}, Side), Pinch);
}

// The right hand lifts the bolt and draws it back as Progress runs to 1; backwards, it closes it.
FHandPose OpenBolt(const FWeapon& Weapon, double Progress)
{
    const FVector Lifted(0, -1.2, 4);
    return Keyed<FHandPose>(Progress, {{0, Weapon.RightHand},
                                       {0.45, OnHandle(Weapon, Right)},
                                       {0.65, OnHandle(Weapon, Right, Lifted)},
                                       {1, OnHandle(Weapon, Right, Lifted - FVector(8, 0, 0))}});
}

FHandling Fire(const FWeapon& Weapon, double Progress, double Steadiness)
{
    // Recoil is keyed in seconds, so it lasts equally long on slow and quick weapons of the same
    // Kick. The hand work further down is keyed in Progress and stretches with the clip.
    const double Seconds = Progress * GetFireSeconds(Weapon);
    const double Kick = Weapon.Kick * Keyed<double>(Seconds, {{0, 0}, {0.03, 1}, {0.14 + 0.04 * Weapon.Kick, 0}});
    const double Flip = Weapon.Carry == ECarry::Pistol ? 5 : 0.9;
    FHandling Handling = HoldStill(Weapon);
    Handling.Sway = Sway(Kick * Flip * (1 - 0.7 * Steadiness), 0, 0, {-Kick * (1.5 - 0.7 * Steadiness), 0, 0});
    Handling.Hands[Right].Shape.IndexHook += Keyed<double>(Seconds, {{0, 12}, {0.15, 0}});
    if (Weapon.Cycle == ECycle::SelfLoading)
        return Handling;

    const double Working = Keyed<double>(Progress, {{0.12, 0}, {0.34, 1}, {0.7, 1}, {0.92, 0}});
    // A triangle with its peak at 0.52, cut off at zero. A bolt is worked from 0.18 to 0.86, a
    // pump from 0.28 to 0.76. At 0.35 a bolt has 1 - 0.17 / 0.34 = 0.5.
    const double Stroke = 1 - std::min(std::abs(Progress - 0.52) / (Weapon.Cycle == ECycle::Bolt ? 0.34 : 0.24), 1.0);
    if (Weapon.Cycle == ECycle::Bolt)
        Handling.Hands[Right] = OpenBolt(Weapon, Stroke);
    else
        Handling.Hands[Left] = Weapon.LeftHand.Moved({-8 * FMath::SmoothStep(0, 1, Stroke), 0, 0});
    // A hand on the bolt would cover the eye, so an aimed rifle comes down for it.
    const FVector Lowered = FVector(15, 3.5, -5) * (Weapon.Cycle == ECycle::Bolt ? Steadiness : 0);
    const FTransform Worked = Sway(3 + 2 * Stroke, -2, -11, FVector(2 - 2 * Stroke, 0, -1.5) + Lowered);
    // The recoil acts first, inside the working tilt. Mixing from an empty transform fades that
    // tilt in and out, so the clip starts and ends without it.
    Handling.Sway = Handling.Sway * Mix(FTransform(), Worked, Working);
    return Handling;
}

FHandling FireFromHip(const FWeapon& Weapon, double Progress)
{
    return Fire(Weapon, Progress, 0);
}

// The game lets the old magazine fall at about a fifth of the way.
FHandling SwapMagazine(const FWeapon& Weapon, double T)
{
    const FVector Out = Weapon.MagazineOut, Pouch = PouchOffset(Weapon);
    const FVector Carried = Keyed<FVector>(
        T, {{0.13, {}}, {0.22, Out * 10}, {0.36, Pouch}, {0.44, Pouch}, {0.58, Out * 8}, {0.63, Out * 4}, {0.68, {}}});
    const FHandPose Loading = Weapon.LoadingHand.Moved(Carried);
    const FTransform Tilted = LoadingSway(Weapon), Jolted = FTransform(Out * -1.6) * Tilted;

    FHandling Handling = HoldStill(Weapon);
    // Both magazines follow the same path and differ only in when they show. Between 0.35 and 0.42
    // neither does, while the hand is at the pouch; past 0.68 both sit in the seat, so the change
    // back is not seen.
    Handling.Magazine = MagazineAt(Carried, T < 0.35 || T > 0.68);
    Handling.NewMagazine = MagazineAt(Carried, T > 0.42);
    Handling.Sway =
        Keyed<FTransform>(T, {{0, {}}, {0.14, Tilted}, {0.65, Tilted}, {0.69, Jolted}, {0.75, Tilted}, {0.97, {}}});
    if (!Weapon.Handle)
    {
        Handling.Hands[Left] =
            Keyed<FHandPose>(T, {{0, Weapon.LeftHand}, {0.12, Loading}, {0.73, Loading}, {0.9, Weapon.LeftHand}});
        return Handling;
    }

    // The hand nearer to the handle cocks the weapon.
    const ESide Side = Weapon.Handle->Y > 0 ? Right : Left;
    Handling.Hands[Left] =
        Keyed<FHandPose>(T, {{0, Weapon.LeftHand}, {0.12, Loading}, {0.7, Loading}, {0.8, Weapon.LeftHand}});
    // Read after the left hand has been keyed. Resting is where this hand is at T, so cocking
    // joins on without a jump even if the left hand has just loaded.
    const FHandPose Resting = Handling.Hands[Side];
    Handling.Hands[Side] = Keyed<FHandPose>(
        T,
        {{0.72, Resting}, {0.82, OnHandle(Weapon, Side)}, {0.87, OnHandle(Weapon, Side, {-6, 0, 0})}, {0.97, Resting}});
    return Handling;
}

FHandling PressClipIn(const FWeapon& Weapon, double T)
{
    const FVector Pouch = PouchOffset(Weapon);
    const FVector Carried =
        Keyed<FVector>(T, {{0.36, Pouch}, {0.5, {-1, 2, 8}}, {0.56, {0, 0, 5.2}}, {0.6, {0, 0, 5}}, {0.7, {}}});
    const FHandPose Loading = Weapon.LoadingHand.Moved(Carried);
    const bool bBolt = Weapon.Cycle == ECycle::Bolt;
    // Without a bolt, the old clip flies out until it is hidden at 0.33. It is back at zero by
    // 0.5, unseen, ready to stand in for the new one after 0.7.
    const FVector Ejected = FVector(2, 16, 26) * (bBolt ? 0 : Keyed<double>(T, {{0.15, 0}, {0.34, 1}, {0.5, 0}}));
    // At 0.2 and 0.78 a bolt gets Progress 1 and is fully open; other weapons get 0.45, where the
    // hand is on the handle but has not lifted it. Values outside 0 to 1 rely on Keyed holding its
    // end poses.
    const FHandPose Working = OpenBolt(Weapon, std::min(T, 0.98 - T) / 0.2 * (bBolt ? 1 : 0.45));
    const FTransform Tilted = LoadingSway(Weapon), Pressed = FTransform(FVector(0, 0, -1.6)) * Tilted;

    FHandling Handling = HoldStill(Weapon);
    Handling.Hands[Right] = Keyed<FHandPose>(T, {{0.2, Working}, {0.33, Loading}, {0.71, Loading}, {0.78, Working}});
    Handling.Magazine = MagazineAt(Ejected, T < 0.33 || T > 0.7);
    Handling.NewMagazine = MagazineAt(Carried, T > 0.36);
    Handling.Sway =
        Keyed<FTransform>(T, {{0, {}}, {0.18, Tilted}, {0.6, Tilted}, {0.7, Pressed}, {0.78, Tilted}, {0.98, {}}});
    return Handling;
}

// From the pouch to the weapon and back, so that it can repeat.
FHandling FeedRound(const FWeapon& Weapon, double T)
{
    const FVector Pouch = PouchOffset(Weapon) * 0.6, Out = Weapon.MagazineOut;
    // The pouch at both ends lets repeats join. The round is seated at 0.6, where it is hidden,
    // and the hand goes back empty.
    const FVector Carried = Keyed<FVector>(T, {{0, Pouch}, {0.4, Out * 5}, {0.6, {}}, {0.7, Out * 2}, {1, Pouch}});
    FHandling Handling = HoldStill(Weapon);
    Handling.Hands[LoadingSide(Weapon)] = Weapon.LoadingHand.Moved(Carried);
    Handling.NewMagazine = MagazineAt(Carried, T < 0.6);
    Handling.Sway = FTransform(Out * -Keyed<double>(T, {{0.45, 0}, {0.6, 0.9}, {0.85, 0}})) * LoadingSway(Weapon);
    return Handling;
}

FHandling BeginFeeding(const FWeapon& Weapon, double T)
{
    // Hand and tilt at 1 are also those at 0, so this clip leads straight into the first round.
    // The round itself stays hidden.
    FHandling Handling = FeedRound(Weapon, 1);
    const ESide Side = LoadingSide(Weapon);
    const FHandPose Working = Side == Right ? OpenBolt(Weapon, T / 0.6) : Weapon.LeftHand;
    Handling.Hands[Side] = Keyed<FHandPose>(T, {{Side == Right ? 0.6 : 0.2, Working}, {1, Handling.Hands[Side]}});
    Handling.Sway = Keyed<FTransform>(T, {{0, {}}, {0.7, Handling.Sway}});
    return Handling;
}

FHandling EndFeeding(const FWeapon& Weapon, double T)
{
    // The opening played backwards in the first 85%: 0.425 gives 0.5. After that the max keeps it
    // at rest.
    return BeginFeeding(Weapon, std::max(1 - T / 0.85, 0.0));
}

// A long gun swings its butt round; anything else is shoved forward.
FHandling Bash(const FWeapon& Weapon, double T)
{
    const FTransform Struck = Weapon.Carry == ECarry::Shouldered ? Sway(10, -72, -30, {17, -12, 6})
                              : Weapon.Carry == ECarry::Pistol   ? Sway(28, -30, -55, {14, -13, 5})
                                                                 : Sway(0, -22, -8, {15, -6, 2});
    FHandling Handling = HoldStill(Weapon);
    Handling.Sway = Keyed<FTransform>(T, {{0, {}},
                                          {0.08, Sway(3, 4, 0, {-4, 1, 0})},
                                          {0.28, Struck},
                                          {0.42, Mix(FTransform(), Struck, 0.9)},
                                          {0.95, {}}});
    return Handling;
}
} // namespace

FHandling HoldStill(const FWeapon& Weapon)
{
    // Hands is indexed by ESide, so the left one must come first. Both magazines keep their
    // default transform, which leaves them seated and shown.
    return {{}, {Weapon.LeftHand, Weapon.RightHand}};
}

FHandling FireAimed(const FWeapon& Weapon, double Progress)
{
    return Fire(Weapon, Progress, 1);
}

double GetFireSeconds(const FWeapon& Weapon)
{
    return Weapon.Cycle == ECycle::Bolt ? 1.15 : Weapon.Cycle == ECycle::Pump ? 0.8 : 0.33;
}

std::vector<FWeaponAction> GetActions(const FWeapon& Weapon)
{
    if (Weapon.Carry == ECarry::Knife || Weapon.Carry == ECarry::Binoculars)
        return {};
    // Every hunter swings the Thompson's bash, whatever he holds.
    std::vector<FWeaponAction> Actions;
    if (Weapon.Name == "SMG")
        Actions.push_back({"Melee", 0.6, Bash});
    Actions.push_back({"Fire", GetFireSeconds(Weapon), FireFromHip});
    if (Weapon.Loading == ELoading::RoundByRound)
        Actions.insert(
            Actions.end(),
            {{"ReloadStart", 0.7, BeginFeeding}, {"ReloadShell", 0.6, FeedRound}, {"ReloadEnd", 0.7, EndFeeding}});
    else
        Actions.push_back({"Reload", 2.4, Weapon.Loading == ELoading::Clip ? PressClipIn : SwapMagazine});
    return Actions;
}

void Wield(FFigurePose& Pose, const FWeapon& Weapon, const FHandling& Handling, const FTransform& Carried)
{
    // The left factor of an FTransform product acts first: sway in bore space, then the move into
    // the figure.
    const FTransform Placed = Handling.Sway * Carried;
    Pose.Weapon = FTransform(Weapon.GetOrigin()) * Placed;
    Pose.Magazine = Handling.Magazine;
    Pose.NewMagazine = Handling.NewMagazine;
    Pose.Arms[Right].Hand = Handling.Hands[Right].Within(Placed);
    // A knife leaves the left hand as the pose had it, so the caller has to place that hand
    // beforehand.
    if (Weapon.Carry != ECarry::Knife)
        Pose.Arms[Left].Hand = Handling.Hands[Left].Within(Placed);
}
