/*
 * Swaps the process-wide clock, saved folder, command line, config, settings and key binds for
 * those of a new player, and clears up after itself. Restart reloads them in the order a program
 * start would need: switches, config, then what is loaded from it.
 */
#include "Support/Game/FreshProfile.h"

#include "Engine/Core/Clock.h"
#include "Engine/Core/CommandLine.h"
#include "Engine/Core/Files.h"
#include "Engine/Core/Ini.h"
#include "Engine/Framework/Credentials.h"
#include "Player/VornKeyBinds.h"
#include "Settings/VornPlayerSettings.h"

namespace
{
std::string GetIniPath()
{
    return Paths::SavedDir() + "/GameUserSettings.ini";
}
} // namespace

FFreshProfile::FFreshProfile() : PreviousSavedDir(Paths::SavedDir()), bClockWasVirtual(FPlatformTime::IsVirtual())
{
    FPlatformTime::UseVirtualClock(true);
    // The folder must be in place before Restart loads from it.
    Paths::SetSavedDir(Saved.Path);
    Restart();
}

FFreshProfile::~FFreshProfile()
{
    Credentials::SetKeyring(nullptr);
    // Emptying the ini while the temporary folder is still current brings settings and binds back
    // to their defaults and clears the switches. After that the folder changes back and the config
    // is read from there.
    RestartWithIni("");
    Paths::SetSavedDir(PreviousSavedDir);
    Config::Reload();
    FPlatformTime::UseVirtualClock(bClockWasVirtual);
}

void FFreshProfile::Restart(std::vector<std::string> Arguments) const
{
    CommandLine::Set(std::move(Arguments));
    Config::Reload();
    FVornPlayerSettings::Get().Load();
    FVornKeyBinds::Load();
}

void FFreshProfile::RestartWithIni(std::string_view Text) const
{
    Files::SaveText(GetIniPath(), Text);
    Restart();
}

std::string FFreshProfile::ReadIni() const
{
    return Files::LoadText(GetIniPath()).value_or("");
}
