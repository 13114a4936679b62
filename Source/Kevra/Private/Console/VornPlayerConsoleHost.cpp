/*
 * Carries out console commands on the shared player settings and, where there is one, on the
 * player's controller. Setters store and save the value first, and some then have it applied
 * through the controller. Without a controller the value is still stored, while reconnecting
 * reports false and disconnecting or quitting does nothing.
 */
#include "Console/VornPlayerConsoleHost.h"

#include "Game/VornPlayerController.h"
#include "Settings/VornPlayerSettings.h"

namespace
{
// The member pointer selects the setting, so one function can change any field and save at once.
template <typename T>
void Store(T FVornPlayerSettings::*Setting, const T& Value)
{
    FVornPlayerSettings::Get().*Setting = Value;
    FVornPlayerSettings::Get().Save();
}
} // namespace

std::string FVornPlayerConsoleHost::GetName() const
{
    return FVornPlayerSettings::Get().PlayerName;
}

FVornRename FVornPlayerConsoleHost::SetName(const std::string& Name)
{
    const FVornRename Rename = Player ? Player->ForeseeRename(Name) : VornJudgeRename(Name);
    // An empty name means a refusal: nothing is stored or applied, and the caller gets the
    // judgement back.
    if (Rename.Name.empty())
        return Rename;
    Store(&FVornPlayerSettings::PlayerName, Rename.Name);
    if (Player)
        Player->ApplyPlayerName();
    return Rename;
}

int32 FVornPlayerConsoleHost::GetMaxFps() const
{
    return FVornPlayerSettings::Get().FpsLimit;
}

void FVornPlayerConsoleHost::SetMaxFps(int32 Limit)
{
    Store(&FVornPlayerSettings::FpsLimit, Limit);
    // Applying needs the local player, so without a controller the limit is only stored.
    if (Player)
        FVornPlayerSettings::Get().Apply(*Player->GetLocalPlayer());
}

float FVornPlayerConsoleHost::GetSensitivity() const
{
    return FVornPlayerSettings::Get().Sensitivity2;
}

void FVornPlayerConsoleHost::SetSensitivity(float Sensitivity)
{
    Store(&FVornPlayerSettings::Sensitivity2, Sensitivity);
}

bool FVornPlayerConsoleHost::GetDrawFps() const
{
    return FVornPlayerSettings::Get().ShowPerformance;
}

void FVornPlayerConsoleHost::SetDrawFps(bool bDraw)
{
    Store(&FVornPlayerSettings::ShowPerformance, bDraw);
}

bool FVornPlayerConsoleHost::GetDrawLagometer() const
{
    return FVornPlayerSettings::Get().DrawLagometer;
}

void FVornPlayerConsoleHost::SetDrawLagometer(bool bDraw)
{
    Store(&FVornPlayerSettings::DrawLagometer, bDraw);
}

bool FVornPlayerConsoleHost::IsConnected() const
{
    return Player && !Player->IsFrontEnd();
}

void FVornPlayerConsoleHost::Connect(const std::string& Address)
{
    // Stored before joining, so the address is kept even without a controller or if the join
    // fails.
    Store(&FVornPlayerSettings::LastServer, Address);
    if (Player)
        Player->JoinServer(Address, "");
}

bool FVornPlayerConsoleHost::Reconnect()
{
    // A missing controller counts as having nothing to rejoin.
    return Player && Player->Reconnect();
}

void FVornPlayerConsoleHost::Disconnect()
{
    if (Player)
        Player->ReturnToFrontEnd();
}

void FVornPlayerConsoleHost::Quit()
{
    if (Player)
        FVornPlayerSettings::Get().SaveAndQuit(*Player);
}
