/*
 * Checks the table of sounds against the waves behind it, and then how sounds are played: which
 * worlds play them, at what pitch, and which sound a weapon or a surface gets. Names are looked up
 * without regard to case, and an unknown one is reported to the log a single time.
 */
#include "Sound/VornSounds.h"

#include "Armory/VornWeaponStats.h"
#include "Engine/Assets/SoundWave.h"
#include "Engine/Audio/SoundCue.h"
#include "Engine/Audio/SoundScene.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Text.h"

#include <gtest/gtest.h>

namespace
{
int32 GetLargestStep(const USoundWave& Wave)
{
    int32 Largest = 0;
    // Samples of the channels alternate, so the one before on the same channel lies NumChannels
    // back; the first of each channel has none before it.
    for (int32 I = Wave.NumChannels; I < Num(Wave.Samples); ++I)
        Largest = FMath::Max(Largest, std::abs(Wave.Samples[I] - Wave.Samples[I - Wave.NumChannels]));
    return Largest;
}
} // namespace

TEST(Sounds, EveryNameHasACueOfItsOwnThatEndsOrLoopsWithoutAClick)
{
    EXPECT_EQ(Num(VornSound::GetSoundTable()), 80);
    std::set<const USoundWave*> Waves;
    for (const auto& [Name, Info] : VornSound::GetSoundTable())
    {
        SCOPED_TRACE(Name.ToString());
        const USoundCue* Cue = VornSound::LoadCue(Str::ToLower(Name.ToString()));
        ASSERT_TRUE(Cue);
        EXPECT_TRUE(Cue->SoundClass);
        EXPECT_EQ(Cue->bLooping, Str::StartsWith(Name.ToString(), "Amb_"));

        const USoundWave& Wave = *Cue->Waves[0];
        // The insertion fails when an earlier name already uses this wave.
        EXPECT_TRUE(Waves.insert(&Wave).second);
        // A loop jumps from its last sample to its first. On the last channel that jump has to be
        // under half the largest step inside the wave, so that it does not stand out; a sound that
        // ends has to end in silence.
        if (Cue->bLooping)
            EXPECT_LT(std::abs(Wave.Samples[Wave.NumChannels - 1] - Wave.Samples.back()), GetLargestStep(Wave) / 2);
        else
            EXPECT_EQ(Wave.Samples.back(), 0);
    }
}

TEST(Sounds, AnUnknownNameIsReportedOnceAndADedicatedServerDoesNotEvenLook)
{
    int32 Warnings = 0;
    const Log::FListener Listener(
        [&](ELogLevel, const std::string& Line) { Warnings += Str::Contains(Line, "[geluid]"); });
    UWorld Server(NM_DedicatedServer), Client(NM_Client);
    // The client asks for this same name below: had the server looked it up, the one report would
    // be used up or counted here.
    EXPECT_FALSE(VornSound::Play2D(&Server, "Step_Cloth"));
    EXPECT_FALSE(VornSound::Play2D(&Server, "UI_Click"));
    EXPECT_FALSE(VornSound::PlayAttached(nullptr, "UI_Click"));
    EXPECT_EQ(Warnings, 0);

    EXPECT_FALSE(VornSound::Play2D(&Client, "Step_Cloth"));
    EXPECT_FALSE(VornSound::Play2D(&Client, "STEP_CLOTH"));
    EXPECT_EQ(Warnings, 1);
}

TEST(Sounds, EachPlayDrawsItsPitchFromItsRow)
{
    UWorld World;
    EXPECT_EQ(VornSound::Play2D(&World, "ui_click")->GetPitchMultiplier(), 1);
    EXPECT_EQ(VornSound::RandomPitch("Unknown"), 1);
    // Drawn between 0.85 and 0.95; the extra 0.0001 is for rounding.
    for (int32 I = 0; I < 20; ++I)
        EXPECT_NEAR(VornSound::Play2D(&World, "Explosion_Big")->GetPitchMultiplier(), 0.9, 0.0501);
}

TEST(Sounds, InterfaceSoundsPlayOnlyWhileTheirWorldLasts)
{
    {
        UWorld World;
        VornSound::SetUiWorld(&World);
        VornSound::PlayUi("UI_Click");
        EXPECT_EQ(Num(World.GetSubsystem<USoundScene>().GetSounds()), 1);
    }
    // The world is gone by now. There is nothing to compare: the call just has to leave the dead
    // world alone.
    VornSound::PlayUi("UI_Click");
}

TEST(Sounds, WeaponsAndSurfacesFindTheirSounds)
{
    using enum EVornWeaponCategory;
    // Some categories contradict the id on purpose: a Kar98k passed as MG keeps its own sound, and
    // "smg" passed as Pistol still gives Thompson.
    const std::tuple<const char*, EVornWeaponCategory, const char*> Weapons[] = {
        {"smg", Pistol, "Thompson"}, {"M1Garand", Bolt, "Garand"},          {"Kar98k", MG, "Kar98k"},
        {"STG44", MG, "BAR"},        {"Panzerschreck", Special, "Shotgun"}, {"MP40", SMG, "Thompson"}};
    for (const auto& [Id, Category, Stem] : Weapons)
        EXPECT_EQ(VornSound::GetWeaponFireSound(Id, Category), Stem);

    const std::pair<const char*, const char*> Surfaces[] = {
        {"grass", "Impact_Dirt"}, {"Wood", "Impact_Wood"}, {"Cloth", "Impact_Concrete"}};
    for (const auto& [Surface, Sound] : Surfaces)
        EXPECT_EQ(VornSound::GetImpactSound(Surface).ToString(), Sound);
}
