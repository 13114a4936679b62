/*
 * Takes a connection from login to departure. The game mode may refuse it with a reason, and
 * otherwise Login supplies the controller that is stored as the connection's owning actor. Update
 * follows that link each frame to close kicked connections and, about once a second, to publish
 * pings.
 */
#include "Engine/Framework/PlayerLogins.h"

#include "Engine/Framework/Engine.h"
#include "Engine/Framework/GameModeBase.h"
#include "Engine/Framework/PlayerController.h"
#include "Engine/Framework/PlayerState.h"
#include "Engine/World/World.h"

namespace
{
// Every change of a ping goes to every client.
constexpr float PingPublishSeconds = 1;

void PublishPing(const FNetConnection& Connection, APlayerState& State)
{
    // Seconds become whole milliseconds: 0.0426 is published as 43.
    State.SetPingInMilliseconds(FMath::RoundToInt(Connection.GetPingSeconds() * 1000));
}
} // namespace

void FPlayerLogins::Update(const FNetServer& Server, float DeltaSeconds)
{
    SecondsSincePings += DeltaSeconds;
    const bool bPublishPings = SecondsSincePings >= PingPublishSeconds;
    // The remainder is dropped, so a frame of 2.5 seconds leads to one publication, not to several
    // in a row.
    if (bPublishPings)
        SecondsSincePings = 0;

    for (const auto& Connection : Server.GetConnections())
    {
        const APlayerController* Controller = Cast<APlayerController>(Connection->OwningActor);
        if (Controller && Controller->PendingKickReason)
            Connection->Close({ENetworkFailure::FailureReceived, "kicked: " + *Controller->PendingKickReason});
        else if (Controller && Controller->PlayerState && bPublishPings)
            PublishPing(*Connection, *Controller->PlayerState);
    }
}

std::string FPlayerLogins::ApproveLogin(const FNetConnection& Connection, const std::string& Options)
{
    std::string Refusal;
    Engine.GetWorld()->GetAuthGameMode<AGameModeBase>()->PreLogin(Options, Connection.GetAddress(), Refusal);
    // This stays empty unless PreLogin writes a reason into it.
    return Refusal;
}

void FPlayerLogins::OnPlayerJoined(FNetConnection& Connection, const std::string& Options)
{
    Connection.OwningActor = Engine.GetWorld()->GetAuthGameMode<AGameModeBase>()->Login(Connection, Options);
}

void FPlayerLogins::OnPlayerLeft(FNetConnection& Connection)
{
    APlayerController* Controller = Cast<APlayerController>(Connection.OwningActor);
    if (!Controller)
        return;
    // The controller can still reach its connection while Destroy runs; the pointer is cleared
    // only afterwards.
    Controller->Destroy();
    Controller->NetConnection = nullptr;
}
