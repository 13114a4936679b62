#include "Menu/VornFailureMessages.h"

#include "Backend/VornUpdate.h"
#include "Backend/VornVersion.h"
#include "Chat/VornCommandText.h"
#include "Engine/Core/Text.h"
#include "Engine/Framework/Engine.h"

namespace
{
// The longest that the server itself sends fits, on two or three lines of the join page; a longer one is no refusal
// meant for players, and whatever a server sends takes no more room than that.
constexpr int32 MaxReasonLength = 120;

// A server's reason is text from outside, cleaned as a chat line is: on one line, each run of blanks one blank.
std::string CleanReason(std::string_view Reason)
{
    std::u32string Clean;
    for (const char32_t Character : Str::ToUtf32(VornCleanChatText(Reason)))
    {
        if (!Str::IsWhitespace(Character))
            Clean += Character;
        else if (!Clean.empty() && Clean.back() != U' ')
            Clean += U' ';
    }
    return Str::TrimEnd(Str::FromUtf32(Clean));
}

bool IsMeantForPlayers(const std::string& Reason)
{
    return !Reason.empty() && Str::Len(Reason) <= MaxReasonLength && !Str::Contains(Reason, "::");
}

std::string Describe(const FNetFailure& Failure)
{
    switch (Failure.Type)
    {
    case ENetworkFailure::ConnectionLost: return "Lost the connection to the server";
    case ENetworkFailure::ConnectionTimeout: return "The server stopped responding";
    case ENetworkFailure::FailureReceived:
    case ENetworkFailure::PendingConnectionFailure: {
        const std::string Reason = CleanReason(Failure.Text);
        return IsMeantForPlayers(Reason) ? Reason : "Could not join the server";
    }
    default: return "Could not connect to the server";
    }
}

void SetVersionFailure()
{
    FVornPendingMenuMessage& Pending = FVornPendingMenuMessage::Get();
    Pending.bVersionFailure = true;
    Pending.Message = VornVersionMismatchText("", VornGetProjectVersion(), FVornUpdate::IsUpdateAvailable());
}
} // namespace

void VornMenu::InstallNetworkFailureHandlers(FEngine& Engine)
{
    if (Engine.IsDedicatedServer())
        return;
    Engine.OnNetworkFailure.push_back(OnNetworkFailure);
    Engine.OnTravelFailure.push_back(OnTravelFailure);
}

void VornMenu::OnNetworkFailure(const FNetFailure& Failure, const FURL& Url)
{
    FVornPendingMenuMessage& Pending = FVornPendingMenuMessage::Get();
    const std::string Server = Url.IsRemote() ? Printf("%s:%d", Url.Host, Url.Port) : "";
    if (VornIsVersionFailure(Failure.Type == ENetworkFailure::VersionMismatch, Failure.Text))
    {
        SetVersionFailure();
        Pending.FailedServer = Server;
    }
    else if (Pending.Message.empty())
    {
        Pending.Message = Describe(Failure);
        Pending.FailedServer = Server;
    }
}

void VornMenu::OnTravelFailure(const std::string& Error)
{
    FVornPendingMenuMessage& Pending = FVornPendingMenuMessage::Get();
    if (VornIsVersionFailure(false, Error) && !Pending.bVersionFailure)
        SetVersionFailure();
    else if (Pending.Message.empty())
        Pending.Message = "Could not load the server's map";
}
