/*
 * Runs a remote player's moves on the server and answers them. ServerReceiveMoves performs the new
 * moves of a packet, and ServerRespond compares where the client says it ended with where the
 * server has the character, then approves or sends its own state. TickRemotePlayer has to run
 * first: it creates the Server state, without which packets are ignored. It also tops up the time
 * budget that moves spend, which keeps a client from moving faster than the server's clock for
 * long.
 */
#include "Engine/Framework/Character.h"
#include "Engine/Framework/CharacterMovementComponent.h"
#include "Engine/Framework/Controller.h"
#include "Engine/Framework/Movement/MoveMessages.h"
#include "Engine/Framework/Movement/ServerMoveState.h"
#include "Engine/World/World.h"

namespace
{
// Two honest clocks differ by less than this.
constexpr double ClockDriftAllowance = 1.001;
// A player who sends nothing does not hang in the air.
constexpr double SilenceSeconds = 0.5;
constexpr double ResponseIntervalSeconds = 0.1;
constexpr double MaxClientErrorCm = 2;

constexpr double LatenessFadeRate = 4;
constexpr double MaxSmoothedSeconds = 0.05;
} // namespace

void UCharacterMovementComponent::TickRemotePlayer(float DeltaSeconds)
{
    if (!Server)
        Server = std::make_unique<FServerMoveState>();
    Server->SecondsSinceMove += DeltaSeconds;
    Server->SecondsSinceResponse += DeltaSeconds;
    Server->TimeBudgetSeconds = FMath::Min(Server->TimeBudgetSeconds + DeltaSeconds * ClockDriftAllowance,
                                           FServerMoveState::MaxTimeBudgetSeconds);
    // A move does not set this count to zero but lowers it by twice its own time. After a long
    // pause, a move of 0.02 s leaves 0.46, so the server takes over again once another 0.04 s have
    // passed.
    if (Server->SecondsSinceMove > SilenceSeconds)
    {
        Acceleration = {};
        RunMove(DeltaSeconds);
    }
    if (CharacterOwner->GetNetMode() == NM_ListenServer)
        SmoothForHost(DeltaSeconds);
}

// A remote player moves when a packet arrives, which a host would see as a stutter. The mesh makes up the difference.
void UCharacterMovementComponent::SmoothForHost(float DeltaSeconds)
{
    // Lateness grows with each tick and shrinks by the time of each move. While it is positive the
    // capsule lags behind, and the mesh is shifted ahead along the velocity.
    const double Late = (Server->LateSeconds + DeltaSeconds) * std::exp(-LatenessFadeRate * DeltaSeconds);
    Server->LateSeconds = FMath::Clamp(Late, -MaxSmoothedSeconds, MaxSmoothedSeconds);
    CharacterOwner->SetMeshSmoothing(Velocity * Server->LateSeconds);
}

void UCharacterMovementComponent::ForceCorrection()
{
    if (Server)
        Server->bForceCorrection = true;
}

void UCharacterMovementComponent::ServerReceiveMoves(std::span<const uint8> Bytes)
{
    FMoveBatch Batch;
    FNetArchive Ar = FNetArchive::Reader(Bytes);
    Ar(Batch);
    if (Ar.HasFailed() || !Server)
        return;

    const uint32 KnownMoveId = Server->LastMoveId;
    for (uint32 Index = 0; Index < Batch.Moves.size(); ++Index)
    {
        // Packets repeat earlier moves. If 7 was the last id, a packet of three moves starting at
        // 6 performs just number 8.
        if (Batch.FirstMoveId + Index <= Server->LastMoveId)
            continue;
        Server->LastMoveId = Batch.FirstMoveId + Index;
        ServerPerformMove(Batch.Moves[Index]);
    }
    if (Server->LastMoveId != KnownMoveId)
        ServerRespond(Batch);
}

void UCharacterMovementComponent::ServerPerformMove(const FMoveInput& Input)
{
    if (AController* Controller = CharacterOwner->GetController())
        Controller->SetControlRotation(Input.ControlRotation);
    CharacterOwner->FaceRotation(Input.ControlRotation);

    const float DeltaTime = FMath::Min(Input.GetDeltaTime(), static_cast<float>(Server->TimeBudgetSeconds));
    // A move longer than the budget is cut to what is left. If that is below the shortest move,
    // nothing but the view turns, though the id still counts as handled.
    if (DeltaTime < Input.GetDeltaTime() && DeltaTime < FMoveInput::MinTicks * FMoveInput::SecondsPerTick)
        return;
    Server->TimeBudgetSeconds -= DeltaTime;
    Server->LateSeconds -= DeltaTime;
    // Counted in moved time: a trickle of tiny moves is as good as silence.
    Server->SecondsSinceMove = FMath::Max(FMath::Min(Server->SecondsSinceMove, SilenceSeconds) - 2 * DeltaTime, 0);
    MoveAutonomous(DeltaTime, Input.Flags, Input.Acceleration);
}

void UCharacterMovementComponent::ServerRespond(const FMoveBatch& Batch)
{
    if (Server->SecondsSinceResponse < ResponseIntervalSeconds && !Server->bForceCorrection)
        return;

    FVector ClientFeet;
    const std::unique_ptr<FCharacterMoveResponseDataContainer> Response = MakeMoveResponse();
    Response->MoveId = Server->LastMoveId;
    // A base that cannot be resolved makes the move a bad one, just as another mode or a distance
    // over 2 cm does.
    Response->bGoodMove = !Server->bForceCorrection && Batch.EndMode == MovementMode &&
                          Batch.EndFeet.Resolve(*GetWorld(), ClientFeet) &&
                          FVector::Dist(ClientFeet, CharacterOwner->GetFeetLocation()) <= MaxClientErrorCm;
    if (!Response->bGoodMove)
        Response->ServerFillResponseData(*this);

    std::vector<uint8> Bytes;
    FNetArchive Ar = FNetArchive::Writer(Bytes);
    Response->Serialize(Ar);
    CharacterOwner->ClientMoveResponse(Bytes);
    Server->SecondsSinceResponse = 0;
    Server->bForceCorrection = false;
}
