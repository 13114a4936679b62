/*
 * Checks what players see and hear: weapon sounds, skins and the left hand's grip on a weapon. The
 * sound tests fire a shot and count the voices in each machine's sound scene. The skin test
 * listens to the log while it loads meshes, and the grip test starts a new duel for each changed
 * armory and compares the figures on two clients.
 */
#include "Animation/VornAnimInstance.h"
#include "Armory/VornLoadouts.h"
#include "Armory/VornSkins.h"
#include "Combat/VornEffects.h"
#include "Duel.h"
#include "Engine/Assets/DataAsset.h"
#include "Engine/Audio/SoundScene.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Text.h"
#include "Sound/VornSounds.h"
#include "Support/Game/ScopedArmory.h"

namespace
{
// Counts the voices present in the scene at this moment by comparing their cue, so it has to be
// asked soon after the shot.
int32 CountHeard(const FTestMachine& Machine, const FName& Sound)
{
    const USoundCue* Cue = VornSound::LoadCue(Sound);
    return static_cast<int32>(std::ranges::count_if(Machine.GetWorld().GetSubsystem<USoundScene>().GetSounds(),
                                                    [&](const auto& Voice) { return &Voice->Cue == Cue; }));
}
} // namespace

// Only the owner knows the clip, so only he hears the last round of a Garand ring out.
TEST(Show, TheGarandPingsOnlyWhereItsClipIsKnown)
{
    FDuel Duel;
    const FTestPlayer Bea = Duel.Join("Bea");
    Duel.Give("garand");
    // One round in the clip and none in reserve, so the next shot empties it.
    Duel.Hunter().SetAmmo(0, 1, 0);
    Duel.Session.Run(0.5);
    ASSERT_TRUE(Bea.Machine.Find(&Duel.Hunter())->Ammo.empty());

    Duel.PullTrigger();
    Duel.Session.Run(0.1);
    EXPECT_EQ(CountHeard(Duel.Anna.Machine, "Garand_Fire"), 1);
    EXPECT_EQ(CountHeard(Duel.Anna.Machine, "Garand_Ping"), 1);
    EXPECT_EQ(CountHeard(Bea.Machine, "Garand_Fire"), 1);
    EXPECT_EQ(CountHeard(Bea.Machine, "Garand_Ping"), 0);
}

// A host's bots are controlled on his machine too; only his own shots are shown before the server has them.
TEST(Show, AHostSeesAndHearsEachShotOnce)
{
    FTestMatch Match({"-VornNoKillcam", "-VornNoAfk"});
    Match.Server = &Match.Session.StartLocal("?listen?VornMap=arena?VornTime=12?VornWeather=clear");
    const int32 Bot = Match.AddStandingBot(), Zombie = Match.AddStandingBot();
    Match.StartFullRound({Zombie});
    const int32 Host = Match.Server->GetController<AVornPlayerController>()->GetPlayerId();
    Match.Place(Host, 0, 0);
    Match.Place(Bot, 0, 500);
    Match.Place(Zombie, 1000, 0, 180);
    for (const int32 Shooter : {Host, Bot})
    {
        // Both shooters are armed before either fires, and the second after each gift lets the
        // weapon become ready.
        Match.Character(Shooter).GiveWeaponFull("garand");
        Match.Session.Run(1);
    }

    AVornCharacter& Own = Match.Character(Host);
    Own.bFireHeld = Own.bFireReleased = true;
    Own.TryFire();
    Own.bFireHeld = false;
    Match.Session.Run(0.1);
    // The host's machine is client and server at once. A shot shown early and again when the
    // server handles it would be counted twice here.
    EXPECT_EQ(CountHeard(*Match.Server, "Garand_Fire"), 1);
    EXPECT_LT(Match.Record(Zombie).Health, FVornRulesPlayer::ZombieHealth);
    EXPECT_GT(Own.LastHitMarkerTime, 0);

    Match.Character(Bot).AttackFromView(false);
    Match.Session.Run(0.1);
    // The host's own shot is still in the scene, so the bot may add exactly one.
    EXPECT_EQ(CountHeard(*Match.Server, "Garand_Fire"), 2);
}

// The skin id comes from a peer and would become part of an asset path: an unknown one is never looked for.
TEST(Show, OnlyAKnownSkinBecomesAPath)
{
    int32 Lookups = 0;
    const Log::FListener Listener(
        [&](ELogLevel, const std::string& Line) { Lookups += Str::Contains(Line, "[skin]"); });
    const FVornSkinMeshes Plain = VornLoadSkinMeshes("default", false);
    ASSERT_TRUE(Plain.Body);
    // A skin that is really on the list, to show that loading does give another body when the id
    // is known.
    const FName Known = VornLoadouts::SkinIds().back();
    EXPECT_NE(VornLoadSkinMeshes(Known, false).Body, Plain.Body);
    // The last id would lead back to a real skin if it were used as a path, but it is not on the
    // list, so it must give the plain body like the others.
    for (const std::string& Id :
         {std::string("nobody"), std::string("../../Art/Zombie"), Known.ToString() + "/../" + Known.ToString()})
        EXPECT_EQ(VornLoadSkinMeshes(Id, false).Body, Plain.Body) << Id;
    // The failed lookups would show up in the log. An unknown id has to be refused before it gets
    // that far.
    EXPECT_EQ(Lookups, 0);
}

// Every weapon of the armory is drawn with the one mesh of a case, which may lack the grip or not exist at all.
TEST(Show, BothFiguresOfACharacterHoldTheGripOfItsWeaponMesh)
{
    const struct
    {
        const char* Art;
        bool bGrip;
    } Cases[] = {{"SMG", true}, {"Colt1911", true}, {"Panzerschreck_Rocket", false}, {"NoSuchWeapon", false}};
    const FJson& Shipped = LoadAsset<UDataAsset>("/Game/Armory/DA_Armory.DA_Armory")->Json;
    std::vector<FVector> Grips;
    for (const auto& Case : Cases)
    {
        std::vector<FJson> Weapons = Shipped["Weapons"].GetElements();
        for (FJson& Weapon : Weapons)
            Weapon.Set("Mesh", Case.Art);
        FJson Armory = Shipped;
        Armory.Set("Weapons", FJson::Array(std::move(Weapons)));
        // Stands before the duel so that its characters are built with the changed meshes, and is
        // gone again before the next case.
        const FScopedArmory Scoped(Armory.ToString());

        FDuel Duel;
        const FTestPlayer Bea = Duel.Join("Bea");
        Duel.Session.Run(0.5);
        const UStaticMesh* Mesh = GetWeaponMesh(Case.Art);
        const FMeshSocket* Socket = Mesh ? Mesh->FindSocket("LeftHand") : nullptr;
        // Makes sure that the art still fits the table, otherwise a case could pass for the wrong
        // reason.
        ASSERT_EQ(Socket != nullptr, Case.bGrip) << Case.Art;
        // Without a mesh or a socket the expected offset is zero.
        const FVector Grip = Socket ? Socket->Relative.Location : FVector();
        for (const FTestMachine* Machine : {&Duel.Anna.Machine, &Bea.Machine})
        {
            const AVornCharacter& Seen = *Machine->Find(&Duel.Hunter());
            // The body and the arms have separate animation instances, and both must know the
            // grip, for the owner as well as for the onlooker.
            for (const USkeletalMeshComponent* Figure : {Seen.GetMesh(), Seen.Arms})
                EXPECT_EQ(Cast<UVornAnimInstance>(Figure->GetAnimInstance())->GetLeftHandGripOffset(), Grip)
                    << Case.Art << " " << Figure->GetName().ToString() << " " << ToString(Grip);
        }
        Grips.push_back(Grip);
    }
    // Guards against a pass by equal values: the first grip is not zero, and the first two weapons
    // differ, so the offset really follows the mesh.
    EXPECT_FALSE(Grips[0].IsZero());
    EXPECT_NE(Grips[0], Grips[1]);
}
