/*
 * Drives shots, swings and rockets through a duel between a hunter's client and a standing zombie
 * and checks what the server makes of them. A typical case arms the hunter on the server, aims
 * from the client's view, pulls the trigger there and reads the lost health from the server's
 * record. Input and outcome thus live on different machines, and the session has to run between
 * them. The zone tests call static functions of the character, and one test of the mounted gun
 * needs no more than a bare world.
 */
#include "Armory/VornGameplayTuning.h"
#include "Duel.h"
#include "Engine/Core/ConsoleVariable.h"
#include "Engine/Framework/CharacterMovementComponent.h"
#include "Engine/World/CapsuleComponent.h"
#include "LagComp/VornLagComp.h"

TEST(Attack, BonesFallIntoTheirZones)
{
    using enum EVornHitZone;
    // Case must not matter, hence the capitals in one name. Twist and finger bones count with the
    // limb that they belong to.
    const std::pair<const char*, EVornHitZone> Cases[] = {
        {"HEAD", Head},           {"neck_01", Neck},        {"spine_03", UpperTorso}, {"clavicle_l", UpperTorso},
        {"", UpperTorso},         {"spine_01", LowerTorso}, {"pelvis", LowerTorso},   {"upperarm_twist_01_l", UpperArm},
        {"lowerarm_l", LowerArm}, {"index_02_l", Hand},     {"thigh_l", UpperLeg},    {"calf_r", LowerLeg},
        {"ball_r", Foot}};
    for (const auto& [Bone, Zone] : Cases)
        EXPECT_EQ(AVornCharacter::GetHitZone(Bone), Zone) << Bone;
}

TEST(Attack, DamageFollowsTheWeaponAndTheZone)
{
    FDuel Duel;
    const struct
    {
        const char* Weapon;
        const char* Bone;
        int32 Damage;
    } Cases[] = {{"kar98k", "head", 400},
                 {"kar98k", "spine_03", 240},
                 {"garand", "thigh_r", 100},
                 {"garand", "calf_r", 50},
                 {"thompson", "head", 111}};
    for (const auto& Case : Cases)
    {
        // Give also runs the session for a second, so the weapon can reach the client and the
        // previous case's shot is over before the next trigger pull.
        Duel.Give(Case.Weapon);
        // From behind, where no arm is in the way.
        Duel.Place(Duel.Zombie, 500, 0, Case.Bone == FName("spine_03") ? 0 : 180);
        Duel.AimAt(Case.Bone);
        EXPECT_EQ(Duel.MeasureDamage([&] { Duel.PullTrigger(); }), Case.Damage) << Case.Weapon << " " << Case.Bone;
    }
    // Read from the client's own copy, so this shows that word of a hit came back from the server.
    EXPECT_GT(Duel.Anna.Character()->LastHitMarkerTime, 0);
}

TEST(Attack, TheMountedMGCostsNothingAndHitsEveryZoneAlike)
{
    FDuel Duel;
    // The gun in the slot lies idle while the mounted one fires, so its clip must read the same
    // after the three shots.
    const int32 Clip = Duel.Hunter().GetClip(0);
    Duel.Hunter().StartMountedMG(30);
    EXPECT_NEAR(Duel.Hunter().MGEndTime, Duel.Server->GetWorld().GetTimeSeconds() + 30, 0.01);
    // The clock adds up from here: 1 second, three measurements of 0.6 and the 26.9 below make
    // 29.7, when the gun must still be there. The last half second leads to 30.2, past its end at
    // 30.
    Duel.Session.Run(1);
    for (const char* Bone : {"head", "pelvis", "calf_r"})
    {
        Duel.AimAt(Bone);
        EXPECT_EQ(Duel.MeasureDamage([&] { Duel.PullTrigger(); }), 35) << Bone;
    }
    EXPECT_EQ(Duel.Hunter().GetClip(0), Clip);
    // Thirty seconds after it was mounted.
    Duel.Session.Run(26.9);
    EXPECT_TRUE(Duel.Anna.Character()->bMG);
    Duel.Session.Run(0.5);
    EXPECT_FALSE(Duel.Anna.Character()->bMG);
}

TEST(Attack, WithoutAGameStateTheMountedMGEndsAtItsLengthAlone)
{
    UWorld World;
    World.BeginPlay();
    // Five seconds pass first, yet the end below is 30 and not 35: without a game state the time
    // already run in the world is not added.
    World.Tick(5);
    AVornCharacter& Gunner = *World.SpawnActor<AVornCharacter>(FVector(0, 0, 100));
    Gunner.StartMountedMG(30);
    EXPECT_TRUE(Gunner.bMG);
    EXPECT_EQ(Gunner.MGEndTime, 30);
}

TEST(Net, ACapsuleOrMeshHitIsMeasuredFromTheFeetWhereTheBodyWasHit)
{
    FDuel Duel;
    const UCapsuleComponent& Capsule = *Duel.Character(Duel.Zombie).GetCapsuleComponent();
    const FVector Centre = Capsule.GetComponentLocation();
    // The actor's location is the middle of the capsule, so the top is half a height above it and
    // the feet are half a height below.
    const double Top = Centre.Z + Capsule.GetScaledCapsuleHalfHeight();
    const double Now = Duel.Server->GetWorld().GetTimeSeconds();
    // A swing whose edge grazes the top of the head: the body is hit below the line that it follows.
    const FVornShotTraceResult Graze = VornLagCompTraceShot(Duel.Hunter(), {Centre.X - 300, Centre.Y, Top + 15},
                                                            {Centre.X + 300, Centre.Y, Top + 15}, 20, Now, true);
    ASSERT_EQ(Graze.Character, &Duel.Character(Duel.Zombie));
    // No bone's shape was hit, so the height has to come from the capsule or the mesh.
    EXPECT_FALSE(Graze.bBone);
    // On the rim of the head's cap, not at the height of the swing's line.
    const double Height = 2 * Capsule.GetScaledCapsuleHalfHeight();
    // The swing's line runs at Height + 15. Reporting the line instead of the touched point would
    // break this upper bound.
    EXPECT_LE(Graze.HeightAboveFeet, Height);
    EXPECT_GT(Graze.HeightAboveFeet, Height - 10);
}

namespace
{
// Of a hundred shots at the head of a zombie who strafes to and fro at full speed.
int32 CountHeadshots(double LagMs)
{
    FDuel Duel({.LagMs = LagMs});
    Duel.Give("garand");
    Duel.Session.Run(3);
    constexpr int32 FramesPerShot = 25, FramesPerLeg = 70, Shots = 100;
    int32 Headshots = 0;
    Duel.Game().Rules.OnDeath = {};
    // One period more than there are shots: the last shot falls on frame 2475 and the loop runs to
    // 2524, so its damage still has time to arrive.
    for (int32 Frame = 0; Frame < FramesPerShot * (Shots + 1); ++Frame)
    {
        AVornCharacter& Target = Duel.Character(Duel.Zombie);
        Duel.Game().FindPlayerStateById(Duel.Zombie)->ActivePerk = "knockback";
        // The offset of half a leg makes the first run 35 frames and later ones 70. Frames 0 to 34
        // go one way and 35 to 104 the other, so he swings about his starting point instead of
        // drifting to one side.
        Target.AddMovementInput({0, (Frame + FramesPerLeg / 2) / FramesPerLeg % 2 ? -1.0 : 1.0, 0});
        // Refilled on each frame, so no reload ever interrupts the series.
        Duel.Hunter().SetAmmo(0, 8, 0);
        // Reset before each step, so the loss read after the step belongs to that frame alone.
        Duel.Record(Duel.Zombie).Health = 100000;
        if (Frame % FramesPerShot == 0 && Frame < FramesPerShot * Shots)
        {
            Duel.AimAt("head");
            Duel.PullTrigger();
        }
        Duel.Session.Step();
        const UVornWeaponData& Garand = *UVornArmory::FindWeapon("garand");
        const float HeadDamage = AVornCharacter::GetZoneMultiplier(EVornHitZone::Head, &Garand) *
                                 Garand.Stats.DamageScale * Garand.Stats.Damage;
        // Just the exact damage of one hit to the head counts. A hit on another zone changes the
        // sum and is left out.
        Headshots += 100000 - Duel.Record(Duel.Zombie).Health == FMath::RoundToInt(HeadDamage);
    }
    return Headshots;
}
} // namespace

TEST(Net, WhatAClientHitsOnItsScreenTheServerCounts)
{
    for (const double LagMs : {0, 100, 250})
        EXPECT_GE(CountHeadshots(LagMs), 95) << LagMs << " ms";

    // The control run: with the rewind off, the same series at 250 ms must mostly miss, which
    // proves that the counts above are owed to it. The variable outlives the test, so it is set
    // back to 1 for the tests that follow.
    FConsoleVariable::Find("vorn.LagComp")->Set(0);
    EXPECT_LT(CountHeadshots(250), 20);
    FConsoleVariable::Find("vorn.LagComp")->Set(1);
}

TEST(Attack, AClientThatLiesGainsNothing)
{
    FDuel Duel;
    Duel.Give("garand");
    const auto Attack = [&](const FVector& Offset, const FVector& Dir, int32 Times = 1) {
        // The pause keeps the fire rate from being the reason why the next attack does nothing.
        Duel.Session.Run(1);
        return Duel.MeasureDamage([&] {
            for (int32 Shot = 0; Shot < Times; ++Shot)
                Duel.Anna.Character()->ServerAttack(Duel.Hunter().Camera->GetComponentLocation() + Offset, Dir, false,
                                                    -1);
        });
    };
    const FVector Chest(1, 0, -0.04);
    // The claimed muzzle may lie a little off the server's camera: 49 is accepted and 60 is not.
    EXPECT_GT(Attack({49, 0, 0}, Chest), 0);
    EXPECT_EQ(Attack({60, 0, 0}, Chest), 0);
    EXPECT_EQ(Attack({}, {NAN, 0, 0}), 0);
    EXPECT_EQ(Attack({}, {}), 0);

    // Ten calls without a frame between them may cost just two rounds, so the server holds to the
    // weapon's pace by itself.
    const int32 Clip = Duel.Hunter().GetClip(0);
    Attack({}, Chest, 10);
    EXPECT_EQ(Clip - Duel.Hunter().GetClip(0), 2);

    // The hunter stands 40 before the wall and claims a start 45 ahead, which is 5 past it. As 49
    // was accepted above, the distance is no reason to refuse, and the wall must be.
    Duel.Place(Duel.Anna.Id(), FTestMatch::WallX - 40, 0);
    Duel.Place(Duel.Zombie, FTestMatch::WallX + 500, 0);
    EXPECT_EQ(Attack({45, 0, 0}, Chest), 0);

    // Nor can he swing with another's body.
    Duel.Place(Duel.Zombie, FTestMatch::WallX - 150, 0);
    // The zombie's copy on Anna's machine stands 110 from her and swings towards her, but she does
    // not own it, so her call must have no effect on the server.
    AVornCharacter& Puppet = *Duel.Anna.Machine.Find(&Duel.Character(Duel.Zombie));
    Puppet.ServerAttack(Puppet.Camera->GetComponentLocation(), Chest, true, -1);
    Duel.Session.Run(1);
    EXPECT_EQ(Duel.Record(Duel.Anna.Id()).Health, 100);
}

TEST(Attack, ASwingCatchesWhatItGrazesButNotThroughAWall)
{
    FDuel Duel;
    Duel.Anna.Controller().ServerSelectKnife();
    // A zombie 120 ahead is caught even 50 to the side, but not at 90, and 260 is out of reach. In
    // the last case the two are 90 apart, well within reach, so it is the wall between them that
    // stops the blow.
    const struct
    {
        double HunterX, ZombieX, ZombieY;
        int32 Damage;
    } Cases[] = {{0, 120, 0, 1000},
                 {0, 120, 50, 1000},
                 {0, 120, 90, 0},
                 {0, 260, 0, 0},
                 {FTestMatch::WallX - 45, FTestMatch::WallX + 45, 0, 0}};
    for (const auto& Case : Cases)
    {
        Duel.Place(Duel.Zombie, Case.ZombieX, Case.ZombieY);
        Duel.Place(Duel.Anna.Id(), Case.HunterX, 0);
        Duel.Anna.Controller().SetControlRotation({-15, 0, 0});
        EXPECT_EQ(Duel.MeasureDamage([&] { Duel.PullTrigger(); }, 1), Case.Damage)
            << Case.ZombieX << " " << Case.ZombieY;
    }
}

TEST(Attack, AfterTheLastRocketThePistolComesBack)
{
    FDuel Duel;
    Duel.Give("panzerschreck");
    ASSERT_EQ(Duel.Hunter().Slot, 1);
    EXPECT_EQ(Duel.Hunter().PrimaryId, "thompson");
    // One rocket in the clip and none in reserve, so the next shot is the last. The rocket
    // launcher sits in the second slot, and the pistol returns there with a full clip.
    Duel.Hunter().SetAmmo(1, 1, 0);
    Duel.AimAt("pelvis");
    EXPECT_GT(Duel.MeasureDamage([&] { Duel.PullTrigger(); }, 1.5), 2500);
    EXPECT_EQ(Duel.Anna.Character()->SecondaryId, "colt");
    EXPECT_EQ(Duel.Anna.Character()->GetClip(1), Duel.Hunter().GetSecondaryStats().ClipSize);
}

TEST(Attack, AHitZoneOutsideTheTableIsABrokenRuleAndCountsAsTheUpperTorso)
{
    const auto Beyond = static_cast<EVornHitZone>(200);
#if KEVRA_STRICT_INVARIANTS
    // A strict build ends the process on a broken invariant, and the death test looks for the
    // message in what it printed. Other builds log it and carry on with a fallback, which the
    // branch below checks.
    EXPECT_DEATH(AVornCharacter::GetZoneMultiplier(Beyond, nullptr), "invariant\\] broken .*ZoneMultipliers");
#else
    const FSandbox Sandbox;
    EXPECT_EQ(AVornCharacter::GetZoneMultiplier(Beyond, nullptr), UVornGameplayTuning::Get()->UpperTorsoMul);
    EXPECT_THAT(Sandbox.GetLog(), testing::HasSubstr("[invariant] broken"));
#endif
}
