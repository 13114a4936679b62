#include "Backend/VornServerAddress.h"
#include "Engine/Core/Text.h"
#include "Engine/Framework/Engine.h"
#include "Engine/World/World.h"
#include "Game/VornPlayerController.h"
#include "Match/VornPlayerNames.h"
#include "Settings/VornPlayerSettings.h"
#include "Text/VornColorCodes.h"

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

std::string VornSanitizePlayerName(std::string_view Name)
{
    std::u32string Letters = Str::ToUtf32(VornUI::LeftVisible(Str::Trim(Name), VornMaxVisibleNameLength));
    for (size_t Index = 0; Index < Letters.size(); ++Index)
    {
        const char32_t Letter = Letters[Index];
        const bool bColorCode = Letter == '^' && Letters[Index + 1] >= '0' && Letters[Index + 1] <= '9';
        if (!bColorCode && !Str::IsAlnum(Letter) && Letter != '-' && Letter != '|')
            Letters[Index] = '_';
    }
    const std::string Result = Str::FromUtf32(Letters);
    return VornUI::StripColorCodes(Result).empty() ? "Player" : Result;
}

bool AVornPlayerController::JoinServer(const std::string& Address, const std::string& Password)
{
    std::string Server = Str::Trim(Address);
    if (Server.empty())
        Server = "127.0.0.1";
    if (!VornIsServerAddress(Server))
        return false;
    if (Server.find(':') == std::string::npos)
        Server += Printf(":%d", FURL::DefaultPort);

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
    const std::string Address = GetNetMode() == NM_Client ? GetServerAddress() : LastJoinAddress;
    // A password goes only to the server that it was given for.
    return !Address.empty() && JoinServer(Address, Str::Equals(Address, LastJoinAddress) ? LastJoinPassword : "");
}
