/*
 * Checks what a character carries and what he can set up in the world: ammunition, reloads,
 * loadouts, stances, pickups, explosives, sentries, flashes and smoke. Most tests change the
 * server's state or call a request from the client, let the session run and then compare the
 * copies on the machines involved. Time is the usual measure, so many tests look shortly before
 * and shortly after a limit. Flash and smoke need no players and tick a world of their own.
 * Command line switches, console variables and the armory are set up apart from the duel, and
 * where an armory is replaced, that comes before the duel starts.
 */
#include "Combat/VornEffects.h"
#include "Combat/VornExplosive.h"
#include "Combat/VornPickup.h"
#include "Combat/VornSentry.h"
#include "Combat/VornSmoke.h"
#include "Duel.h"
#include "Engine/Assets/DataAsset.h"
#include "Engine/Core/CommandLine.h"
#include "Engine/Core/ConsoleVariable.h"
#include "Engine/Core/Log.h"
#include "Engine/Scene/StaticMeshComponent.h"
#include "Engine/World/CapsuleComponent.h"
#include "Support/Game/ScopedArmory.h"

#include <set>

TEST(Kit, AnEmptyWeaponReloadsWhatTheReserveHolds)
{
    FDuel Duel;
    // An empty clip with 15 rounds left. The trigger pull has nothing to fire and starts the
    // reload instead, which can load no more than those 15 and leaves the reserve at 0.
    Duel.Hunter().SetAmmo(0, 0, 15);
    // Gives the client time to learn that its clip is empty before it pulls the trigger.
    Duel.Session.Run(0.2);
    Duel.PullTrigger();
    Duel.Session.Run(0.5);
    EXPECT_TRUE(Duel.Anna.Character()->bReloading);
    Duel.Session.Run(3);
    EXPECT_EQ(Duel.Anna.Character()->GetClip(0), 15);
    EXPECT_EQ(Duel.Anna.Character()->GetReserve(0), 0);
}

TEST(Kit, WhateverInterruptsAShellByShellReloadEndsIt)
{
    FDuel Duel;
    // The interruptions come from both sides: the first four from the client, the mounted gun from
    // the server.
    const std::function<void()> Interruptions[] = {
        [&] { Duel.PullTrigger(); },
        [&] { Duel.Anna.Character()->ServerSwitchSlot(); },
        [&] { Duel.Anna.Character()->ToggleBinoculars(); },
        [&] { Duel.Anna.Controller().ServerSelectKnife(); },
        [&] { Duel.Hunter().StartMountedMG(1); },
    };
    for (const auto& Interrupt : Interruptions)
    {
        Duel.Give("trenchgun");
        Duel.Hunter().SetAmmo(0, 1, 20);
        Duel.Anna.Character()->ServerReload();
        // Interrupts after the first shell has gone in, when the clip has risen from 1 to 2 and
        // the reload is surely under way.
        ASSERT_TRUE(Duel.Session.RunUntil([&] { return Duel.Hunter().GetClip(0) == 2; }));
        Interrupt();
        Duel.Session.Run(6);
        EXPECT_FALSE(Duel.Hunter().bReloading);
        // Six seconds would be enough for several more shells, so a clip of at most 3 shows that
        // the reload stopped. One shell beyond the 2 is tolerated.
        EXPECT_LE(Duel.Hunter().GetClip(0), 3);
        // 1 in the clip and 20 in reserve make 21, and no shell may be lost or doubled. For the
        // trigger pull it also means that it ends the reload without firing a round.
        EXPECT_EQ(Duel.Hunter().GetClip(0) + Duel.Hunter().GetReserve(0), 21);
    }
}

TEST(Kit, PerksChangeTheAmmunitionAndANewSecondaryBringsItsOwn)
{
    FDuel Duel;
    CommandLine::Set({"-VornTestRank=64"});
    AVornPlayerState& State = *Duel.Hunter().GetVornPlayerState();
    const auto Choose = [&](const FName& Perk) {
        State.CustomClasses = {{.Primary = "thompson", .Secondary = "colt", .Perk = Perk}};
        // Custom classes are numbered after the stock ones, so the index equal to the stock count
        // picks the first custom class.
        State.SelectedClass = VornLoadouts::StockSlotCount;
    };
    const int32 ColtReserve = UVornArmory::FindWeapon("colt")->Stats.MaxAmmo;

    Choose("overkill");
    Duel.Hunter().GiveLoadoutWeapons();
    EXPECT_EQ(Duel.Hunter().GetReserve(0), Duel.Hunter().GetPrimaryStats().MaxAmmo / 2);
    Choose("fullyloaded");
    Duel.Hunter().GiveLoadoutWeapons();
    // The product comes first because these are integers: 15 / 100 alone would be 0.
    EXPECT_EQ(Duel.Hunter().ExtraAmmo, ColtReserve * 15 / 100);
    Choose("zooka");
    // The class still names the colt as its secondary, but the perk puts the panzerschreck in its
    // place, with one rocket loaded and a small reserve of its own in place of the pistol's.
    Duel.Hunter().ApplyClassLoadout(true);
    EXPECT_EQ(Duel.Hunter().SecondaryId, "panzerschreck");
    EXPECT_EQ(Duel.Hunter().GetClip(1), 1);
    EXPECT_LT(Duel.Hunter().GetReserve(1), 10);
}

TEST(Kit, TheBuiltInPrimarySwitchArmsTheSpawnAndAClassChangeReplacesIt)
{
    FDuel Duel;
    const std::pair<const char*, FName> Cases[] = {{"-VornWeapon=3", "trenchgun"}, {"-VornWeapon=9", "bar"}};
    for (const auto& [Switch, Weapon] : Cases)
    {
        CommandLine::Set({Switch});
        // Both calls below work with class 0. Giving the loadout heeds the switch and arms him
        // with its weapon, while applying the class passes over the switch and hands out that
        // class's garand.
        Duel.Hunter().GetVornPlayerState()->SelectedClass = 0;
        Duel.Hunter().GiveLoadoutWeapons();
        EXPECT_EQ(Duel.Hunter().PrimaryId, Weapon) << Switch;
        EXPECT_EQ(Duel.Hunter().GetClip(0), Duel.Hunter().GetPrimaryStats().ClipSize) << Switch;

        Duel.Hunter().ApplyClassLoadout(true);
        EXPECT_EQ(Duel.Hunter().PrimaryId, "garand") << Switch;
    }
}

TEST(Kit, StancesReachOthersAndCountsOnlyTheOwner)
{
    FDuel Duel({.LagMs = 100});
    const FTestPlayer Bea = Duel.Join("Bea");
    Duel.Anna.Character()->ToggleProne();
    Duel.Session.Run(1);
    // Bea's copy of the hunter, which neither owns him nor decides for him. The stance has to
    // reach it, but not the ammunition.
    const AVornCharacter& Seen = *Bea.Machine.Find(&Duel.Hunter());
    for (const AVornCharacter* Copy :
         std::initializer_list<const AVornCharacter*>{Duel.Anna.Character(), &Duel.Hunter(), &Seen})
    {
        EXPECT_TRUE(Copy->bProne);
        EXPECT_NEAR(Copy->Camera->GetComponentLocation().Z, 40.5, 1.5);
    }
    EXPECT_TRUE(Seen.Ammo.empty());

    // Jumping out of the prone position gets him up: a second later the camera is at standing
    // height, 162 instead of about 40.
    Duel.Anna.Character()->JumpPressed();
    Duel.Session.Run(1);
    EXPECT_NEAR(Seen.Camera->GetComponentLocation().Z, 162, 1.5);
}

TEST(Kit, ANewWeaponLowersTheSightsOnBothMachines)
{
    FDuel Duel({.LagMs = 100});
    for (const char* Weapon : {"kar98k", "tt33"})
    {
        // The client raises the sights itself and the server must follow before the weapon
        // changes, otherwise there would be nothing to lower.
        Duel.Anna.Character()->SetAiming(true);
        Duel.Session.Run(0.5);
        ASSERT_TRUE(Duel.Hunter().bAiming) << Weapon;

        // Given on the server, not asked for by the client, so the client has to be told to lower
        // its sights as well.
        Duel.Hunter().GiveWeapon(Weapon, 0);
        Duel.Session.Run(0.5);
        EXPECT_FALSE(Duel.Hunter().bAiming) << Weapon;
        EXPECT_FALSE(Duel.Anna.Character()->bAiming) << Weapon;
    }
}

TEST(Kit, ASwitchHoldsBackShotsForHalfASecond)
{
    FDuel Duel;
    Duel.Place(Duel.Zombie, 500, 0, 0);
    Duel.AimAt("spine_03");
    Duel.Anna.Character()->ServerSwitchSlot();
    // The first shot comes 0.3 seconds after the switch, when the new slot is already in hand, and
    // must do nothing. After its 0.1 and another 0.2 seconds, 0.6 have passed and the next shot
    // counts.
    Duel.Session.Run(0.3);
    ASSERT_EQ(Duel.Hunter().Slot, 1);
    EXPECT_EQ(Duel.MeasureDamage([&] { Duel.PullTrigger(); }, 0.1), 0);
    Duel.Session.Run(0.2);
    EXPECT_GT(Duel.MeasureDamage([&] { Duel.PullTrigger(); }), 0);
}

// The host's key is no request from a peer, so an empty request budget does not stop it.
TEST(Kit, TheHostRaisesHisBinocularsWithoutARequestToken)
{
    FTestMatch Match({"-VornNoKillcam", "-VornNoAfk"});
    Match.Server = &Match.Session.StartLocal("?listen?VornMap=arena?VornTime=12?VornWeather=clear");
    Match.StartFullRound({Match.AddStandingBot()});
    AVornPlayerController& Host = *Match.Server->GetController<AVornPlayerController>();
    AVornCharacter& Own = Match.Character(Host.GetPlayerId());
    Match.Session.Run(1);
    // Spends the request budget to the end. No frame runs between here and the last check, so no
    // time passes in which it could fill up again.
    while (Host.AllowServerRequest())
        ;

    // Raising the binoculars must also end a reload, so one is begun first, straight on the
    // server's own character.
    Own.SetAmmo(0, 0, 15);
    Own.ServerReload();
    ASSERT_TRUE(Own.bReloading);

    Own.ToggleBinoculars();
    EXPECT_TRUE(Own.bBinoculars);
    EXPECT_FALSE(Own.bReloading);
    Own.ToggleBinoculars();
    EXPECT_FALSE(Own.bBinoculars);
}

TEST(Kit, AClassChosenInTheFirstFifteenSecondsAppliesAtOnceWhateverTheAssetSays)
{
    FJson Armory = LoadAsset<UDataAsset>("/Game/Armory/DA_Armory.DA_Armory")->Json;
    FJson Loadouts = Armory["Loadouts"];
    // The asset asks for 30 seconds, but the window must stay at fifteen. The choice at 16 seconds
    // tells the two apart, since it would apply at once if the asset had its way.
    Loadouts.Set("ChangeWindowSeconds", 30);
    Armory.Set("Loadouts", std::move(Loadouts));
    // Must be in place before the duel is built, so that the match starts with the changed armory.
    const FScopedArmory Scoped(Armory.ToString());

    FDuel Duel;
    const double SpawnTime = Duel.Hunter().SpawnTime;
    // Runs up to a moment counted from the spawn, here 10 seconds after it, however long the setup
    // has taken.
    Duel.Session.Run(SpawnTime + 10 - Duel.Server->GetWorld().GetTimeSeconds());
    Duel.Anna.Controller().ServerSelectClass(0);
    Duel.Session.Run(0.5);
    EXPECT_EQ(Duel.Hunter().PrimaryId, "garand");

    Duel.Session.Run(SpawnTime + 16 - Duel.Server->GetWorld().GetTimeSeconds());
    Duel.Anna.Controller().ServerSelectClass(2);
    Duel.Session.Run(0.5);
    // The late choice is noted in the player's state while the weapons in hand stay those of class
    // 0.
    EXPECT_EQ(Duel.Hunter().PrimaryId, "garand");
    EXPECT_EQ(Duel.Game().FindPlayerStateById(Duel.Anna.Id())->SelectedClass, 2);
}

TEST(Pickups, MapNamesBecomeWeapons)
{
    // The prefix is required and must be followed by a name, otherwise the result is the empty
    // name. A trailing "_mp" and the case do not matter. A plain springfield means the scoped
    // rifle, and the one without a scope has to say so.
    const std::pair<const char*, FName> Cases[] = {{"weapon_kar98k_sniper_mp", "kar98k_scoped"},
                                                   {"weapon_springfield", "springfield_scoped"},
                                                   {"weapon_springfield_unscoped", "springfield"},
                                                   {"weapon_MP44_mp", "stg44"},
                                                   {"kar98k", {}},
                                                   {"weapon_", {}}};
    for (const auto& [Classname, Id] : Cases)
        EXPECT_EQ(AVornPickup::NormalizeWeaponId(Classname), Id) << Classname;
}

TEST(Pickups, AnotherWeaponTakesTheUseKeyAndLeavesTheOldOneAsItWas)
{
    FDuel Duel;
    Duel.Give("springfield");
    Duel.Hunter().SetAmmo(0, 3, 20);
    // Dropped at his feet with its own ammunition. He has half a second to pick it up by mere
    // contact and must not.
    SpawnWeaponDrop(Duel.Hunter(), "garand", 5, 16);
    Duel.Session.Run(0.5);
    EXPECT_EQ(Duel.Hunter().PrimaryId, "springfield");
    ASSERT_NE(AVornPickup::FindUsable(*Duel.Anna.Character()), nullptr);

    const struct
    {
        FName Weapon;
        int32 Clip, Reserve;
    } Swaps[] = {{"garand", 5, 16}, {"springfield", 3, 20}};
    // The first use takes the garand and leaves the springfield behind. The second takes the
    // springfield back, and its 3 and 20 rounds show that a dropped weapon remembers what it held.
    for (const auto& Swap : Swaps)
    {
        Duel.Anna.Character()->ServerUse();
        Duel.Session.Run(0.5);
        EXPECT_EQ(Duel.Hunter().PrimaryId, Swap.Weapon);
        EXPECT_EQ(Duel.Hunter().GetClip(0), Swap.Clip);
        EXPECT_EQ(Duel.Hunter().GetReserve(0), Swap.Reserve);
    }
}

TEST(Devices, MinesAndTrapsReactToAZombieInReachOnly)
{
    FDuel Duel;
    using enum EVornExplosiveKind;
    // The pairs close in on a limit: a mine reacts at 260 but not at 275, a trap at 50 but not at
    // 55. Upwards, a trap 80 above the middle, which is 170 above the feet, still catches him,
    // while 100, or 190 above the feet, is too high. At -145 it lies 55 below his feet and misses
    // him too.
    const struct
    {
        EVornExplosiveKind Kind;
        FVector Offset;
        bool bTriggers;
    } Cases[] = {{Mine, {260, 0, 0}, true},
                 {Mine, {275, 0, 0}, false},
                 // The offset is the trap's from the zombie's middle, 90 cm above his feet.
                 {Beartrap, {50, 0, -90}, true},
                 {Beartrap, {55, 0, -90}, false},
                 {Beartrap, {0, 0, -145}, false},
                 {Beartrap, {0, 0, 30}, true},
                 {Beartrap, {0, 0, 80}, true},
                 {Beartrap, {0, 0, 100}, false},
                 {Beartrap, {0, 0, 300}, false}};
    for (const auto& Case : Cases)
    {
        Duel.Place(Duel.Zombie, 2000, 0);
        const TWeakObjectPtr Device = Duel.Server->GetWorld().SpawnActor<AVornExplosive>(
            Duel.Character(Duel.Zombie).GetActorLocation() + Case.Offset);
        // Within the first 0.9 seconds nothing may happen, even in reach, since the device is not
        // ready yet. The measurement after it, with an empty action, just lets 1.5 more seconds
        // pass.
        EXPECT_EQ(Duel.MeasureDamage([&] { Device->Launch(Case.Kind, Duel.Anna.Id(), {}); }, 0.9), 0);
        EXPECT_EQ(Duel.MeasureDamage([] {}, 1.5) > 0, Case.bTriggers) << ToString(Case.Offset);
        // Clears away a device that did not go off, so it cannot hurt the zombie in a later case.
        Duel.Game().RemovePlayerExplosives(Duel.Anna.Id());
    }
}

TEST(Devices, ASnappedTrapStaysInSightAndCatchesAgain)
{
    FDuel Duel;
    Duel.Place(Duel.Zombie, 2000, 0);
    // Spawned at his feet, as the actor's location is 90 above them, so he stands in the trap from
    // the start.
    AVornExplosive* Trap = Duel.Server->GetWorld().SpawnActor<AVornExplosive>(
        Duel.Character(Duel.Zombie).GetActorLocation() - FVector(0, 0, 90));
    EXPECT_GT(Duel.MeasureDamage([&] { Trap->Launch(EVornExplosiveKind::Beartrap, Duel.Anna.Id(), {}); }, 2.3), 0);
    const AVornExplosive* Seen = Duel.Anna.Machine.Find(Trap);
    ASSERT_NE(Seen, nullptr);
    EXPECT_TRUE(Seen->bSnapped);
    EXPECT_FALSE(Seen->IsHidden());
    EXPECT_FALSE(Trap->IsHidden());
    // He has not moved, so a second loss of health means that the same trap has opened and caught
    // him again.
    EXPECT_GT(Duel.MeasureDamage([] {}, 2.2), 0);
    EXPECT_FALSE(Seen->IsHidden());
}

TEST(Devices, APotatoFizzlesOutOfSightAndHurtsNobody)
{
    FDuel Duel;
    // Held weakly because the test goes on to watch the actor being destroyed.
    const TWeakObjectPtr Potato = Duel.Server->GetWorld().SpawnActor<AVornExplosive>(
        Duel.Character(Duel.Zombie).GetActorLocation() + FVector(0, 0, 100));
    // Just before its time, at 24.9 seconds, it is still visible. At 25.05 it is hidden but still
    // exists, and by 25.2 it is gone.
    EXPECT_EQ(Duel.MeasureDamage([&] { Potato->Launch(EVornExplosiveKind::Potato, Duel.Anna.Id(), {}); }, 24.9), 0);
    ASSERT_TRUE(Potato.IsValid());
    EXPECT_FALSE(Potato->IsHidden());
    EXPECT_EQ(Duel.MeasureDamage([] {}, 0.15), 0);
    ASSERT_TRUE(Potato.IsValid());
    EXPECT_TRUE(Potato->IsHidden());
    Duel.Session.Run(0.15);
    EXPECT_FALSE(Potato.IsValid());
}

// Whether it bursts or fizzles, what went off is out of sight for the others too, and not only for the server.
TEST(Devices, WhatWentOffVanishesFromEveryScreenAtOnce)
{
    constexpr double TwoFrames = 2 * FTestSession::FrameSeconds;
    for (const EVornExplosiveKind Kind : {EVornExplosiveKind::Potato, EVornExplosiveKind::Frag})
    {
        FDuel Duel;
        AVornExplosive* Device = Duel.Server->GetWorld().SpawnActor<AVornExplosive>(FVector(500, 2000, 100));
        Device->Launch(Kind, Duel.Anna.Id(), {});
        Duel.Session.Run(1);
        const TWeakObjectPtr Seen = Duel.Anna.Machine.Find(Device);
        ASSERT_TRUE(Seen.IsValid()) << static_cast<int32>(Kind);
        EXPECT_FALSE(Seen->IsHidden());

        ASSERT_TRUE(Duel.Session.RunUntil([&] { return Device->IsHidden(); }));
        // This link has no added delay, so two frames are all that the hidden state gets to reach
        // the client. The copy must still exist then, because hiding comes before destruction.
        Duel.Session.Run(TwoFrames);
        ASSERT_TRUE(Seen.IsValid()) << static_cast<int32>(Kind);
        EXPECT_TRUE(Seen->IsHidden()) << static_cast<int32>(Kind);
    }
}

TEST(Devices, AThrownGrenadeFliesOnEveryMachineAndStaysOnItsSideOfAWall)
{
    FDuel Duel({.LagMs = 100});
    // He stands 40 behind the wall and faces it, so the throw goes straight at the near surface.
    Duel.Place(Duel.Anna.Id(), FTestMatch::WallX + 40, 0, 180);
    Duel.Hunter().SetGrenades(EVornExplosiveKind::Frag, 1);
    Duel.Anna.Character()->ServerThrowGrenade();
    // He has one grenade, so the second request must throw nothing. The count of one below depends
    // on it.
    Duel.Anna.Character()->ServerThrowGrenade();
    Duel.Session.Run(3);
    const std::vector<AVornExplosive*> Thrown = Duel.Server->GetWorld().GetActors<AVornExplosive>();
    ASSERT_EQ(Num(Thrown), 1);
    EXPECT_GT(Thrown[0]->GetActorLocation().X, FTestMatch::WallX);
    EXPECT_LT(FVector::Dist(Duel.Anna.Machine.Find(Thrown[0])->GetActorLocation(), Thrown[0]->GetActorLocation()), 30);
}

TEST(Devices, TheSentryShootsWhatIsInItsFieldForAMinute)
{
    FDuel Duel;
    UWorld& World = Duel.Server->GetWorld();
    World.SpawnActor<AVornSentry>(FVector(200, 0, 0))->OwnerId = Duel.Anna.Id();
    const double Placed = World.GetTimeSeconds();
    // The sentry stands at X 200. A zombie at 1600 is 1400 away and is hit, at 1750 he is 1550
    // away and out of range. At 500 and 330 he is only some 446 away but about 48 degrees to the
    // side, so there it is the angle that spares him.
    const struct
    {
        double X, Y;
        int32 Damage;
    } Cases[] = {{1600, 0, 150}, {1750, 0, 0}, {500, 330, 0}};
    for (const auto& Case : Cases)
    {
        Duel.Record(Duel.Zombie).Health = 400;
        Duel.Place(Duel.Zombie, Case.X, Case.Y);
        EXPECT_EQ(Duel.MeasureDamage([] {}, 1.2), Case.Damage) << Case.X;
    }

    Duel.Place(Duel.Zombie, 1000, 0);
    // Counted from the placing, so the time spent on the cases above does not matter. The sentry
    // is still there after 59.9 seconds and gone after 60.1.
    Duel.Session.Run(Placed + 59.9 - World.GetTimeSeconds());
    EXPECT_EQ(Num(World.GetActors<AVornSentry>()), 1);
    Duel.Session.Run(0.2);
    EXPECT_TRUE(World.GetActors<AVornSentry>().empty());
}

TEST(Devices, TheSentrysSearchAndTheBodyTestsOfAShotAreTimedUnderTheirTraceTags)
{
    FDuel Duel;
    Duel.Give("garand");
    // A set, since the same line may be logged many times. It is also sorted, which fixes the
    // order expected at the end.
    std::set<std::string> Timed;
    const Log::FListener Listener([&](ELogLevel, const std::string& Line) {
        for (const char* Tag : {"[stats] Sentry:", "[stats] VornBody:"})
            if (Str::Contains(Line, Tag))
                Timed.insert(Tag);
    });
    FConsoleVariable& ReportSeconds = *FConsoleVariable::Find("stats.Seconds");
    // So small a value makes the timings appear in the log during the half second below. It goes
    // back to 0 afterwards because the variable does not belong to the duel.
    ReportSeconds.Set(1e-9);
    Duel.Server->GetWorld().SpawnActor<AVornSentry>(FVector(200, 300, 0));
    Duel.AimAt("head");
    Duel.PullTrigger();
    Duel.Session.Run(0.5);
    ReportSeconds.Set(0);
    EXPECT_THAT(Timed, testing::ElementsAre("[stats] Sentry:", "[stats] VornBody:"));
}

TEST(Devices, AFlashIsALitBallThatSwellsToSevenTenthsOfItsSizeAndStays)
{
    UWorld World;
    World.BeginPlay();
    const FLinearColor Orange(0.9f, 0.5f, 0.1f);
    // The full size is 0.007 times the radius, at most 7: a radius of 650 gives 4.55, 1000 gives
    // 7, and 2000 gives 7 instead of 14. Seven tenths of 7 are the 4.9 expected twice.
    const struct
    {
        float Radius;
        double Scale;
    } Cases[] = {{650, 4.55 * 0.7}, {1000, 4.9}, {2000, 4.9}};
    for (const auto& Case : Cases)
    {
        PlayBlastEffects(World, {}, Case.Radius, Orange);
        AVornBlastFx& Flash = *World.GetActors<AVornBlastFx>().back();
        World.Tick(0.45f);
        EXPECT_NEAR(Flash.GetActorTransform().Scale.X, Case.Scale, 1e-3) << Case.Radius;
        const UMaterial& Look = *Flash.FindComponentByClass<UStaticMeshComponent>()->GetDynamicMaterial(0);
        EXPECT_EQ(Look.Shading, FName("Lit")) << Case.Radius;
        EXPECT_EQ(Look.GetVector("Color", {}), Orange * 3) << Case.Radius;
        EXPECT_EQ(Look.GetScalar("Opacity", 1), 1) << Case.Radius;
        // Brings the flash to 0.55 seconds, by which time it has removed itself. The next case and
        // the final check both start from a world without flashes.
        World.Tick(0.1f);
    }
    EXPECT_TRUE(World.GetActors<AVornBlastFx>().empty());
}

TEST(Devices, SmokeBlocksSightWhileItIsThick)
{
    UWorld World;
    World.BeginPlay();
    World.SpawnActor<AVornSmoke>();
    // The sight line passes the smoke's middle at the given offset. Nothing is blocked at 1.4
    // seconds. At 1.5 the cloud reaches about 190, by 10 seconds at least 379, and at 32.1 even a
    // line through the middle is free.
    const struct
    {
        float Time;
        double Offset;
        bool bBlocks;
    } Cases[] = {{1.4f, 0, false}, {1.5f, 189, true}, {1.5f, 191, false}, {10, 379, true}, {32.1f, 0, false}};
    for (const auto& Case : Cases)
    {
        // Ticks by the difference to the world's clock, so the cases must be in order of time. Two
        // at the same moment give a tick of zero.
        World.Tick(Case.Time - static_cast<float>(World.GetTimeSeconds()));
        EXPECT_EQ(AVornSmoke::BlocksLine(&World, {-1000, Case.Offset, 152}, {1000, Case.Offset, 152}), Case.bBlocks)
            << Case.Time;
    }
}
