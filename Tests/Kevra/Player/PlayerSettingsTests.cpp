/*
 * Checks how player settings are saved, loaded, clamped and applied to sound and view, and where
 * the login token ends up. Settings refers to one shared object, and Profile.Restart loads it
 * again, so a value seen after a restart must have come from storage. The token takes its own
 * path: to a keyring if there is one, else to a private file, and it stays in the ini if that
 * fails.
 */
#include "Engine/Audio/SoundCue.h"
#include "Engine/Core/Files.h"
#include "Engine/Framework/Credentials.h"
#include "Engine/Framework/LocalPlayer.h"
#include "Engine/World/ViewInfo.h"
#include "Settings/VornPlayerSettings.h"
#include "Settings/VornSoundMixes.h"
#include "Support/Game/FreshProfile.h"

#include <gmock/gmock.h>

#include <filesystem>

using testing::HasSubstr;
using testing::Not;

namespace
{
// Stands in for the system's keyring. While locked it finds nothing and refuses to store, but
// keeps its secrets, so a test can lock it for one run and unlock it for the next.
struct FTestKeyring : IKeyring
{
    std::optional<std::string> Load(const std::string&, const std::string& Name) override
    {
        return bLocked || !Secrets.contains(Name) ? std::nullopt : std::optional(Secrets[Name]);
    }
    bool Store(const std::string&, const std::string& Name, const std::string& Secret) override
    {
        if (!bLocked)
            Secrets[Name] = Secret;
        return !bLocked;
    }

    std::map<std::string, std::string> Secrets;
    bool bLocked = false;
};

struct PlayerSettings : testing::Test
{
    // Members are initialised in the order of declaration, so the profile exists before the
    // settings and the path of the saved folder are asked for.
    const FFreshProfile Profile;
    FVornPlayerSettings& Settings = FVornPlayerSettings::Get();
    const std::string TokenFile = Paths::SavedDir() + "/Credentials/Token";
};
} // namespace

TEST_F(PlayerSettings, SurviveARestart)
{
    Settings.PlayerName = "^1Zoë|x=y";
    Settings.BotFill = 12;
    Settings.Sensitivity2 = 2.7f;
    Settings.ToggleAds = false;
    Settings.Save();
    Settings.LastMap = "unsaved";
    Profile.Restart();

    EXPECT_EQ(Settings.PlayerName, "^1Zoë|x=y");
    EXPECT_EQ(Settings.BotFill, 12);
    EXPECT_EQ(Settings.Sensitivity2, 2.7f);
    EXPECT_FALSE(Settings.ToggleAds);
    EXPECT_EQ(Settings.LastMap, "velden");
}

TEST_F(PlayerSettings, ValuesOutOfRangeAreClamped)
{
    // FpsLimit=0 is a value of its own below the range of 30 to 1000: -5 becomes 0, while 10
    // becomes 30. MasterVolume may exceed 1, unlike the music volume.
    const std::pair<const char*, const char*> Cases[] = {
        {"Sensitivity2=0.1", "Sensitivity2=0.25"},
        {"Sensitivity2=50", "Sensitivity2=30"},
        {"FpsLimit=10", "FpsLimit=30"},
        {"FpsLimit=5000", "FpsLimit=1000"},
        {"FpsLimit=-5", "FpsLimit=0"},
        {"MusicVolume=1.5", "MusicVolume=1"},
        {"VoiceVolume=-1", "VoiceVolume=0"},
        {"MasterVolume=1.5", "MasterVolume=1.5"},
    };
    for (const auto& [Stored, WrittenBack] : Cases)
    {
        Profile.RestartWithIni(std::string("[Kevra]\n") + Stored);
        Settings.Save();
        // The line end belongs to the match: without it, an unclamped "MusicVolume=1.5" would pass
        // as "MusicVolume=1".
        EXPECT_THAT(Profile.ReadIni(), HasSubstr(std::string(WrittenBack) + "\n"));
    }
}

TEST_F(PlayerSettings, WithoutAKeyringTheTokenMovesFromTheIniToAPrivateFile)
{
    Profile.RestartWithIni("[Kevra]\nToken=secret");
    Settings.Save();
    Profile.Restart();
    EXPECT_EQ(Settings.Token, "secret");
    EXPECT_THAT(Profile.ReadIni(), Not(HasSubstr("secret")));
    EXPECT_EQ(std::filesystem::status(TokenFile).permissions(), std::filesystem::perms(0600));

    // Saving an empty token has to remove the stored one, or the next start would load it again.
    Settings.Token.clear();
    Settings.Save();
    Profile.Restart();
    EXPECT_EQ(Settings.Token, "");
}

TEST_F(PlayerSettings, ATokenThatCannotBeStoredStaysInTheIni)
{
    // A plain file with the folder's name keeps the folder from being created, so storing the
    // token fails. The ini then holds the only copy and must keep it.
    Files::SaveText(Paths::SavedDir() + "/Credentials", "a file in the folder's way");
    Profile.RestartWithIni("[Kevra]\nToken=secret");
    Settings.Save();
    Profile.Restart();
    EXPECT_EQ(Settings.Token, "secret");
}

TEST_F(PlayerSettings, ALockedKeyringLosesNoToken)
{
    auto Owned = std::make_unique<FTestKeyring>();
    // Moving the unique_ptr hands over ownership but leaves the object where it is, so this
    // reference still reaches the keyring to lock it.
    FTestKeyring& Keyring = *Owned;
    Credentials::SetKeyring(std::move(Owned));
    Settings.Token = "secret";
    Settings.Save();
    EXPECT_FALSE(Files::FileExists(TokenFile));

    // This run cannot read the token, and its Save must not take that for a token that was
    // cleared. After unlocking, the old secret has to be there still.
    Keyring.bLocked = true;
    Profile.Restart();
    Settings.Save();
    Keyring.bLocked = false;
    Profile.Restart();
    EXPECT_EQ(Settings.Token, "secret");
}

TEST_F(PlayerSettings, TheTestAccountLeavesTheRealIdentityAlone)
{
    Settings.PlayerName = "Anna";
    Settings.Token = "real";
    Settings.Save();

    Profile.Restart({"-VornTestAccount"});
    EXPECT_THAT(Settings.PlayerName, testing::MatchesRegex("TestAccount-[0-9a-f]{8}"));
    EXPECT_EQ(Settings.Token, "");
    Settings.Token = "test";
    Settings.Save();

    Profile.Restart();
    // The test account keeps its token under a name of its own, so "real" and "test" exist side by
    // side and the saved name is still Anna.
    EXPECT_EQ(Settings.PlayerName + Settings.Token + Credentials::Load("TestToken"), "Annarealtest");
}

TEST_F(PlayerSettings, VolumesReachTheirClassesAndDoNotPileUp)
{
    ULocalPlayer Player;
    Settings.EffectsVolume = 0.5;
    Settings.Apply(Player);
    // The second call must set the same factor again, not multiply it: 0.5 applied twice stays 0.5
    // and does not become 0.25.
    Settings.Apply(Player);
    Player.Audio.Update(nullptr, {}, 1);

    for (const auto& [Name, Factor] : {std::pair{"SFX", 0.5f}, {"Ambience", 0.5f}, {"UI", 0.5f}, {"Music", 1.f}})
    {
        const USoundClass* SoundClass = VornSound::GetSoundClass(Name);
        ASSERT_TRUE(SoundClass) << Name;
        EXPECT_FLOAT_EQ(Player.Audio.GetClassAdjustment(SoundClass).Volume, SoundClass->Volume * Factor) << Name;
    }
}

TEST_F(PlayerSettings, HorPlusWidensAFourByThreeView)
{
    // The angle is meant for 4:3 and widened by its tangent: for 80 at 16:9, tan(40) * (16/9) /
    // (4/3) = 1.119, whose arctangent is 48.21 degrees, doubled 96.42. The result is capped at
    // 170, which 160 at an aspect of 4 would pass with about 173. An aspect of 0 returns the angle
    // untouched, even 200.
    const struct
    {
        float Fov, Aspect, Expected;
    } Cases[] = {
        {80, 4 / 3.f, 80}, {80, 16 / 9.f, 96.42f}, {200, 0, 200}, {200, 4 / 3.f, 170}, {160, 4, 170},
    };
    for (const auto& Case : Cases)
        EXPECT_NEAR(VornHorPlusFov(Case.Fov, Case.Aspect), Case.Expected, 0.01);

    const ULocalPlayer Player;
    EXPECT_EQ(VornViewportFov(80, &Player.Viewport), 80);
    Settings.HorPlusFov = true;
    EXPECT_NEAR(VornViewportFov(80, &Player.Viewport), 96.42, 0.01);
}
