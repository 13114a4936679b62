/*
 * Builds travel URLs from the player's settings and hands them to the engine's Browse. A join
 * first checks and completes the typed address, then stores it with its password in two file-level
 * strings. Reconnect reads those strings back once the connection is gone, and goes through
 * JoinServer again.
 */
#include "Backend/VornServerAddress.h"
#include "Engine/Core/Text.h"
#include "Engine/Framework/Engine.h"
#include "Engine/World/World.h"
#include "Game/VornPlayerController.h"
#include "Match/VornPlayerNames.h"
#include "Settings/VornPlayerSettings.h"

namespace
{
// They outlive the controller, so that a player can reconnect from the menu.
std::string LastJoinAddress;
std::string LastJoinPassword;

std::string GetTravelName()
{
    return VornSanitizePlayerName(FVornPlayerSettings::Get().PlayerName);
}
} // namespace

bool AVornPlayerController::JoinServer(const std::string& Address, const std::string& Password)
{
    std::string Server = Str::Trim(Address);
    if (Server.empty())
        Server = "127.0.0.1";
    if (!VornIsServerAddress(Server))
        return false;
    // Gives the stored address the host:port form that GetServerAddress also returns, so that
    // Reconnect can compare the two as text.
    if (Server.find(':') == std::string::npos)
        Server += Printf(":%d", FURL::DefaultPort);

    // Stored before Browse and whatever comes of it, so a join that fails can be tried again.
    LastJoinAddress = Server;
    LastJoinPassword = Password;
    GetWorld()->GetEngine()->Browse(
        Printf("%s?VornName=%s%s", Server, GetTravelName(), Password.empty() ? "" : Printf("?Password=%s", Password)));
    return true;
}

void AVornPlayerController::HostGame()
{
    const FVornPlayerSettings& Settings = FVornPlayerSettings::Get();
    GetWorld()->GetEngine()->Browse(Printf("/Game/Maps/VornBase?listen?VornName=%s?VornMap=%s?VornBots=%d",
                                           GetTravelName(), Settings.LastMap, Settings.BotFill));
}

void AVornPlayerController::ReturnToFrontEnd()
{
    GetWorld()->GetEngine()->Browse("/Game/Maps/VornBase");
}

std::string AVornPlayerController::GetServerAddress() const
{
    const FURL& Url = GetWorld()->GetEngine()->GetUrl();
    return Url.IsRemote() ? Printf("%s:%d", Url.Host, Url.Port) : std::string();
}

bool AVornPlayerController::Reconnect()
{
    // While still a client, the engine's current URL names the server. Without any address this
    // must stop here, since JoinServer would read an empty one as this machine.
    const std::string Address = GetNetMode() == NM_Client ? GetServerAddress() : LastJoinAddress;
    // A password goes only to the server that it was given for.
    return !Address.empty() && JoinServer(Address, Str::Equals(Address, LastJoinAddress) ? LastJoinPassword : "");
}
