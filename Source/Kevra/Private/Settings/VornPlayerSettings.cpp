/*
 * Keeps the player's settings in one shared object and moves them between the user ini, the
 * credential store, the command line and the engine. One table of keys and members drives both
 * reading and writing, so a plain setting needs a single line in Fields to be loaded and saved.
 * Load resets, reads and clamps, then lets switches override; Save writes back, at once or after
 * SaveSoon's delay. The account token goes its own way through LoadToken and SaveToken.
 */
#include "Settings/VornPlayerSettings.h"

#include "Engine/Core/CommandLine.h"
#include "Engine/Core/Ini.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Machine.h"
#include "Engine/Core/Md5.h"
#include "Engine/Core/Text.h"
#include "Engine/Core/Ticker.h"
#include "Engine/Framework/Credentials.h"
#include "Engine/Framework/Engine.h"
#include "Engine/Framework/LocalPlayer.h"
#include "Engine/World/World.h"
#include "Game/VornPlayerController.h"
#include "Settings/VornSoundMixes.h"

#include <utility>
#include <variant>

namespace
{
using FSettings = FVornPlayerSettings;

constexpr const char* Section = "Kevra";
constexpr double SaveDelaySeconds = 0.5;

struct FIniField
{
    const char* Key;
    // The alternative held here picks the ini call. A setting of a fifth type needs a branch of
    // its own in both ReadField and WriteField, because their last branch handles whatever is left
    // as a floating-point number.
    std::variant<std::string FSettings::*, int32 FSettings::*, float FSettings::*, bool FSettings::*> Member;
};

// Kept out of Fields because Save must skip it for a test account.
constexpr FIniField NameField{"PlayerName", &FSettings::PlayerName};
constexpr FIniField Fields[] = {
    {"LastServer", &FSettings::LastServer},
    {"LastMap", &FSettings::LastMap},
    {"BotFill", &FSettings::BotFill},
    {"Sensitivity2", &FSettings::Sensitivity2},
    {"ToggleAds", &FSettings::ToggleAds},
    {"ShowPerformance", &FSettings::ShowPerformance},
    {"DrawLagometer", &FSettings::DrawLagometer},
    {"FpsLimit", &FSettings::FpsLimit},
    {"FieldOfView", &FSettings::FieldOfView},
    {"HorPlusFov", &FSettings::HorPlusFov},
    {"MasterVolume", &FSettings::MasterVolume},
    {"MusicVolume", &FSettings::MusicVolume},
    {"EffectsVolume", &FSettings::EffectsVolume},
    {"VoiceVolume", &FSettings::VoiceVolume},
};

void ReadField(const FIniFile& Ini, const FIniField& Field, FSettings& Settings)
{
    // A missing key leaves the member as it was, which after the reset in Load is its default.
    const auto Read = [&]<class T>(T FSettings::*Member) {
        T& Value = Settings.*Member;
        if constexpr (std::is_same_v<T, std::string>)
            Value = Ini.GetString(Section, Field.Key).value_or(Value);
        else if constexpr (std::is_same_v<T, bool>)
            Value = Ini.GetBool(Section, Field.Key).value_or(Value);
        else if constexpr (std::is_same_v<T, int32>)
            Value = Ini.GetInt(Section, Field.Key).value_or(Value);
        else
            Value = float(Ini.GetDouble(Section, Field.Key).value_or(Value));
    };
    std::visit(Read, Field.Member);
}

void WriteField(FIniFile& Ini, const FIniField& Field, const FSettings& Settings)
{
    const auto Write = [&]<class T>(T FSettings::*Member) {
        if constexpr (std::is_same_v<T, std::string>)
            Ini.SetString(Section, Field.Key, Settings.*Member);
        else if constexpr (std::is_same_v<T, bool>)
            Ini.SetBool(Section, Field.Key, Settings.*Member);
        else if constexpr (std::is_same_v<T, int32>)
            Ini.SetInt(Section, Field.Key, Settings.*Member);
        else
            Ini.SetDouble(Section, Field.Key, Settings.*Member);
    };
    std::visit(Write, Field.Member);
}

std::string MakeTestAccountName()
{
    std::string Identity;
    // The same machine and login give the same name on every run. Going by code point, a character
    // outside ASCII becomes one question mark, not one for each of its bytes: "JOSÉ" gives "JOS?".
    for (const char32_t Character : Str::ToUtf32(Machine::GetComputerName() + Machine::GetLoginId()))
        Identity += Character > 127 ? '?' : char(Character);
    return "TestAccount-" + Md5Hex(Identity).substr(0, 8);
}
} // namespace

FVornPlayerSettings& FVornPlayerSettings::Get()
{
    static FVornPlayerSettings Settings = [] {
        FVornPlayerSettings Loaded;
        Loaded.Load();
        return Loaded;
    }();
    return Settings;
}

int32 FVornPlayerSettings::ClampFpsLimit(int32 Limit)
{
    // For example, -5 gives 0, 10 gives 30 and 5000 gives 1000.
    return Limit <= 0 ? 0 : FMath::Clamp(Limit, MinFpsLimit, MaxFpsLimit);
}

void FVornPlayerSettings::Load()
{
    *this = {};
    const FIniFile& Ini = Config::UserSettings();
    ReadField(Ini, NameField, *this);
    for (const FIniField& Field : Fields)
        ReadField(Ini, Field, *this);
    ClampValues();

    bFullscreen = Ini.GetBool(DisplaySettings::Section, DisplaySettings::FullscreenKey).value_or(false);
    bVSync = Ini.GetBool(DisplaySettings::Section, DisplaySettings::VSyncKey).value_or(false);

    // A switch can turn these on but not off: without it the ini's value stands.
    ShowPerformance |= CommandLine::HasSwitch<"VornShowPerf">();
    DrawLagometer |= CommandLine::HasSwitch<"VornShowLagometer">();
    bTestAccount = CommandLine::HasSwitch<"VornTestAccount">();
    if (bTestAccount)
    {
        PlayerName = MakeTestAccountName();
        Log::Info("[settings] testaccount: %s", PlayerName);
    }
    // Must follow the test account check, since the token's name depends on bTestAccount.
    LoadToken(Ini);
}

void FVornPlayerSettings::ClampValues()
{
    Sensitivity2 = FMath::Clamp(Sensitivity2, MinSensitivity, MaxSensitivity);
    FpsLimit = ClampFpsLimit(FpsLimit);
    for (float* Volume : {&MusicVolume, &EffectsVolume, &VoiceVolume})
        *Volume = FMath::Clamp(*Volume, 0, 1);
}

void FVornPlayerSettings::LoadToken(const FIniFile& Ini)
{
    StoredToken = Credentials::Load(GetTokenName());
    // A token found only in the ini leaves StoredToken empty. The two then differ, which makes the
    // next Save move it to the credential store.
    Token = StoredToken.empty() ? Ini.GetString(Section, GetTokenName()).value_or("") : StoredToken;
}

void FVornPlayerSettings::Save()
{
    bSavePending = false;
    FIniFile& Ini = Config::UserSettings();
    // The generated name must not replace the player's own in the ini.
    if (!bTestAccount)
        WriteField(Ini, NameField, *this);
    for (const FIniField& Field : Fields)
        WriteField(Ini, Field, *this);
    Ini.SetBool(DisplaySettings::Section, DisplaySettings::FullscreenKey, bFullscreen);
    Ini.SetBool(DisplaySettings::Section, DisplaySettings::VSyncKey, bVSync);
    // Comes before Ini.Save, so that a token entry removed here leaves the file in the same write.
    SaveToken(Ini);
    SaveError.clear();
    if (!Ini.Save(&SaveError))
        Log::Warning("[settings] the settings could not be saved: %s", SaveError);
}

void FVornPlayerSettings::SaveSoon()
{
    // Only the first change starts the delay. Changes at 0, 0.2 and 0.4 seconds give one save at
    // 0.5, with all three values.
    if (std::exchange(bSavePending, true))
        return;
    Ticker::CallAfter(SaveDelaySeconds, [this] {
        // Save and Load both clear the flag, so a delayed call that either of them has overtaken
        // writes nothing.
        if (bSavePending)
            Save();
    });
}

void FVornPlayerSettings::SaveToken(FIniFile& Ini)
{
    // An unchanged token is not stored again. After a failure StoredToken keeps its old value, so
    // the next Save tries once more, and an ini entry stays where it is.
    if (Token != StoredToken && !Credentials::Store(GetTokenName(), Token))
        return Log::Warning("[settings] the account token could not be stored");

    // A token from an older ini leaves it only now that it is safe elsewhere.
    StoredToken = Token;
    Ini.Remove(Section, GetTokenName());
}

void FVornPlayerSettings::SaveAndQuit(const AVornPlayerController& Controller)
{
    Save();
    if (FEngine* Engine = Controller.GetWorld()->GetEngine())
        Engine->RequestExit();
}

void FVornPlayerSettings::Apply(ULocalPlayer& Player) const
{
    Player.Platform->SetFullscreen(bFullscreen);
    Player.Platform->SetVSync(bVSync);
    Player.Platform->SetFrameRateLimit(FpsLimit);
    Player.Audio.SetMasterVolume(MasterVolume);
    ApplyVolumeMix(Player.Audio);
}

void FVornPlayerSettings::ApplyVolumeMix(FAudioDevice& Audio) const
{
    // EffectsVolume drives three classes. The master volume is not in the mix: Apply sets it on
    // the device itself.
    const std::pair<const char*, float> Volumes[] = {
        {"Music", MusicVolume}, {"SFX", EffectsVolume}, {"Ambience", EffectsVolume},
        {"UI", EffectsVolume},  {"Voice", VoiceVolume},
    };
    FSoundMix Mix{"VornVolumeMix"};
    for (const auto& [Name, Volume] : Volumes)
        if (const USoundClass* SoundClass = VornSound::GetSoundClass(Name))
            Mix.Adjusters.push_back({SoundClass, FMath::Clamp(Volume, 0, 1)});
    Audio.PushSoundMix(Mix);
}

float VornHorPlusFov(float Fov, float Aspect)
{
    constexpr double MinFov = 1, MaxFov = 170, BaseAspect = 4.0 / 3;
    // Put this way round, the test also catches NaN, along with 0 and negative values.
    if (!(Aspect > 0))
        return Fov;
    // The angle does not grow in step with the width, but its half tangent does. For 80 degrees at
    // 16:9, tan 40 = 0.839 times 1.333 is 1.119, which gives about 96.4 degrees; at 4:3 it stays
    // 80. The clamp keeps the half angle at 85 or less, short of where the tangent runs off to
    // infinity.
    const double HalfTangent = std::tan(FMath::DegreesToRadians(FMath::Clamp(Fov, MinFov, MaxFov)) / 2);
    return float(
        FMath::Clamp(FMath::RadiansToDegrees(2 * std::atan(HalfTangent * Aspect / BaseAspect)), MinFov, MaxFov));
}

float VornViewportFov(float Fov, const FViewport* Viewport)
{
    return Viewport && FVornPlayerSettings::Get().HorPlusFov ? VornHorPlusFov(Fov, float(Viewport->GetAspectRatio()))
                                                             : Fov;
}

double FVornPlayerSettings::GetDegreesPerMouseCount() const
{
    constexpr double DegreesAtSensitivityOne = 0.022;
    // The default sensitivity of 5 gives 5 * 0.022 * 1 = 0.11 degrees a count.
    return Sensitivity2 * DegreesAtSensitivityOne * VornMouseAxisScaleInverse();
}
