#include "Engine/Framework/GameStateBase.h"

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
    return GetWorld()->GetTimeSeconds() + ServerTimeOffset;
}

void AGameStateBase::SerializeMovement(FNetArchive& Ar)
{
    double ServerTime = GetWorld()->GetTimeSeconds();
    Ar(ServerTime);
    if (!Ar.IsLoading() || Ar.HasFailed())
        return;
    const double Error = ServerTime - GetServerWorldTimeSeconds();
    ServerTimeOffset += FMath::Abs(Error) > ClockJumpSeconds ? Error : Error * ClockSmoothing;
}
