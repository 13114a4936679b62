#pragma once

#include "Engine/Core/Types.h"

#include <string>

class AVornPlayerController;
class FAudioDevice;
class FIniFile;
class FViewport;
class ULocalPlayer;

// The player's preferences and identity. Nothing is saved by itself: whoever changes a field calls Save, and Apply
// when the field concerns the window, the frame rate or a volume.
struct FVornPlayerSettings
{
    static constexpr float MinSensitivity = 0.25f, MaxSensitivity = 30;
    static constexpr int32 MinFpsLimit = 30, MaxFpsLimit = 1000;

    // Loaded on first use.
    static FVornPlayerSettings& Get();
    // 0 and below mean no limit.
    static int32 ClampFpsLimit(int32 Limit);

    // Forgets what was not saved.
    void Load();
    void Save();
    // Saves within half a second: a slider that is dragged writes a few times a second, not every frame.
    void SaveSoon();
    // Why the last save failed; empty when it succeeded.
    const std::string& GetSaveError() const { return SaveError; }
    void Apply(ULocalPlayer& Player) const;
    void SaveAndQuit(const AVornPlayerController& Controller);
    double GetDegreesPerMouseCount() const;

    std::string PlayerName = "Player";
    std::string LastServer = "127.0.0.1";
    std::string LastMap = "velden";
    int32 BotFill = 0;
    // The credential of the backend account. It is never logged, and never written to the ini.
    std::string Token;
    bool bTestAccount = false;

    float Sensitivity2 = 5;
    float FieldOfView = 80;
    bool HorPlusFov = false;
    // Otherwise the player aims while the key is held.
    bool ToggleAds = true;

    float MasterVolume = 1;
    float MusicVolume = 1;
    float EffectsVolume = 1;
    float VoiceVolume = 1;

    bool bFullscreen = false;
    bool bVSync = false;
    int32 FpsLimit = 250;
    bool ShowPerformance = false;
    bool DrawLagometer = false;

private:
    void ClampValues();
    void ApplyVolumeMix(FAudioDevice& Audio) const;
    const char* GetTokenName() const { return bTestAccount ? "TestToken" : "Token"; }
    void LoadToken(const FIniFile& Ini);
    void SaveToken(FIniFile& Ini);

    // What the protected storage is known to hold. Only a change is written, so a locked keyring loses nothing.
    std::string StoredToken;
    std::string SaveError;
    bool bSavePending = false;
};

// Takes Fov as that of a 4:3 screen, and widens it for wider ones. Degrees, horizontal.
float VornHorPlusFov(float Fov, float Aspect);
// The same for the player's screen, when there is one and the setting is on.
float VornViewportFov(float Fov, const FViewport* Viewport);
// The factor from the look action's value to mouse counts: the engine passes counts on unscaled.
constexpr float VornMouseAxisScaleInverse()
{
    return 1;
}
