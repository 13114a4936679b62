/*
 * Keeps an estimate of the server's clock on each client. The sender writes its world time into
 * the movement update, and the receiver folds the difference from its own clock into
 * ServerTimeOffset, which GetServerWorldTimeSeconds adds back.
 */
#include "Engine/Framework/GameStateBase.h"

#include "Engine/Framework/Controller.h"
#include "Engine/Framework/PlayerState.h"
#include "Engine/World/World.h"

namespace
{
// Jitter is averaged out over about twenty updates; a larger difference is a hitch, and is taken at once.
constexpr double ClockSmoothing = 0.05;
constexpr double ClockJumpSeconds = 0.25;
} // namespace

AGameStateBase::AGameStateBase()
{
    bReplicates = true;
    bReplicateMovement = true;
}

void AGameStateBase::PostInitializeComponents()
{
    GetWorld()->GameState = this;
}

std::vector<APlayerState*> AGameStateBase::GetPlayerArray() const
{
    return GetWorld()->GetActors<APlayerState>();
}

double AGameStateBase::GetServerWorldTimeSeconds() const
{
    const AController* Local = HasAuthority() ? nullptr : GetWorld()->GetLocalPlayerController<AController>();
    // The ping is a round trip in milliseconds: 80 ms gives 0.04 s one way.
    const double WayDownSeconds =
        Local && Local->PlayerState ? Local->PlayerState->GetPingInMilliseconds() / 2000.0 : 0;
    return GetWorld()->GetTimeSeconds() + ServerTimeOffset + WayDownSeconds;
}

void AGameStateBase::SerializeMovement(FNetArchive& Ar)
{
    double ServerTime = GetWorld()->GetTimeSeconds();
    Ar(ServerTime);
    if (!Ar.IsLoading() || Ar.HasFailed())
        return;
    // The error is measured against the present offset. With an offset of 10 s, a measured 10.1
    // moves it to 10.005, while 10.5 exceeds the limit and is taken whole.
    const double Error = ServerTime - GetWorld()->GetTimeSeconds() - ServerTimeOffset;
    ServerTimeOffset += FMath::Abs(Error) > ClockJumpSeconds ? Error : Error * ClockSmoothing;
}
