/*
 * Performs the local player's moves at once and squares them with the server's answers later.
 * PredictMove turns frame time into moves, runs each and keeps it in SavedMoves, from which
 * SendMoves sends the newest. An answer drops the moves it covers; if the server disagreed, the
 * character takes on the server's state and ReplayMoves runs the remaining moves again from there.
 * SavedMoves must stay in order, oldest first and with consecutive ids.
 */
#include "Engine/Framework/Character.h"
#include "Engine/Framework/CharacterMovementComponent.h"
#include "Engine/Framework/Movement/SavedMove.h"
#include "Engine/World/World.h"

namespace
{
// A little under a frame at 60 Hz, so that such a client sends in every frame.
constexpr double SendIntervalSeconds = 0.015;
// Every move travels in this many packets: the server misses it only when all of them are lost.
constexpr int32 SendsPerMove = 3;

FVector RoundEach(const FVector& V)
{
    return {std::round(V.X), std::round(V.Y), std::round(V.Z)};
}

// The frame's time in whole ticks; the rest waits for the next frame. Of a long hitch, only one move's worth counts.
uint32 TakeTicks(double& Seconds)
{
    Seconds = FMath::Min(Seconds, FMoveInput::MaxTicks * FMoveInput::SecondsPerTick);
    // Rounding to the nearest tick can take up to half a tick more than has passed. Seconds then
    // goes slightly negative, and the next frame pays the debt back.
    const uint32 Ticks = FMath::RoundToInt(Seconds / FMoveInput::SecondsPerTick);
    if (Seconds <= 0 || Ticks < FMoveInput::MinTicks)
        return 0;
    Seconds -= Ticks * FMoveInput::SecondsPerTick;
    return Ticks;
}
} // namespace

std::unique_ptr<FNetworkPredictionData_Client_Character> UCharacterMovementComponent::MakePredictionData() const
{
    return std::make_unique<FNetworkPredictionData_Client_Character>();
}

std::unique_ptr<FCharacterMoveResponseDataContainer> UCharacterMovementComponent::MakeMoveResponse() const
{
    return std::make_unique<FCharacterMoveResponseDataContainer>();
}

FNetworkPredictionData_Client_Character& UCharacterMovementComponent::GetPredictionData_Client()
{
    if (!Prediction)
        Prediction = MakePredictionData();
    return *Prediction;
}

void UCharacterMovementComponent::PredictMove(float DeltaSeconds)
{
    FNetworkPredictionData_Client_Character& Data = GetPredictionData_Client();
    const FVector Wanted = RoundEach(ConsumeInputAcceleration());
    Data.UnspentSeconds += DeltaSeconds;
    Data.SecondsSinceSend += DeltaSeconds;
    const uint32 Ticks = TakeTicks(Data.UnspentSeconds);
    if (Ticks == 0)
        return;

    std::unique_ptr<FSavedMove_Character> Move = Data.AllocateNewMove();
    Move->Input.Ticks = Ticks;
    Move->Input.Acceleration = Wanted;
    Move->SetMoveFor(*CharacterOwner);

    FSavedMove_Character* Pending = Data.SavedMoves.empty() ? nullptr : Data.SavedMoves.back().get();
    // A move that was never sent can still grow. Once it has been sent, the server may have run it
    // under its id, so it has to stay as it is.
    if (Pending && Pending->TimesSent == 0 && Pending->CanCombineWith(*Move, *CharacterOwner))
    {
        CombineWithPendingMove(*Move);
    }
    else
    {
        Move->Id = ++Data.LastMoveId;
        Data.SavedMoves.push_back(std::move(Move));
    }
    if (Data.SavedMoves.size() > Data.MaxSavedMoveCount)
        Data.SavedMoves.pop_front();

    PerformSavedMove(*Data.SavedMoves.back());
    if (Data.SecondsSinceSend >= SendIntervalSeconds)
        SendMoves();
}

// Takes the character back to where the pending move began, to make the two as one.
void UCharacterMovementComponent::CombineWithPendingMove(FSavedMove_Character& Move)
{
    FSavedMove_Character& Pending = *Prediction->SavedMoves.back();
    Pending.Input.Ticks += Move.Input.Ticks;
    Pending.Input.ControlRotation = Move.Input.ControlRotation;
    // The pending move has already been performed once. Without going back to its start, its share
    // of the time would be moved twice.
    SetLocation(Pending.Start.Location);
    Velocity = Pending.Start.Velocity;
    RefreshFloor();
    Pending.PrepMoveFor(*CharacterOwner);
}

void UCharacterMovementComponent::PerformSavedMove(FSavedMove_Character& Move)
{
    if (bReplayingMoves)
    {
        MoveAutonomous(Move.Input.GetDeltaTime(), Move.Input.Flags, Move.Input.Acceleration);
    }
    else
    {
        Acceleration = Move.Input.Acceleration;
        RunMove(Move.Input.GetDeltaTime());
    }
    // Written again after a replay, so that the next packet reports the corrected end and not the
    // one first predicted.
    Move.End = FSavedMove_Character::FState::Of(*CharacterOwner);
    Move.EndFeet = GetBasedFeet();
}

void UCharacterMovementComponent::SendMoves()
{
    const auto& Saved = Prediction->SavedMoves;
    size_t First = Saved.size() - 1;
    // Walks back over the moves sent fewer than three times, as far as the batch has room. With a
    // packet for every move, move 5 travels with 3 and 4, which have gone out twice and once by
    // then.
    while (First > 0 && Saved[First - 1]->TimesSent < SendsPerMove && Saved.size() - First < FMoveBatch::MaxMoves)
        --First;

    FMoveBatch Batch{.FirstMoveId = Saved[First]->Id, .EndFeet = Saved.back()->EndFeet, .EndMode = MovementMode};
    for (size_t Index = First; Index < Saved.size(); ++Index)
    {
        Batch.Moves.push_back(Saved[Index]->Input);
        ++Saved[Index]->TimesSent;
    }

    std::vector<uint8> Bytes;
    FNetArchive::Writer(Bytes)(Batch);
    CharacterOwner->ServerMove(Bytes);
    Prediction->SecondsSinceSend = 0;
}

void UCharacterMovementComponent::ClientReceiveResponse(std::span<const uint8> Bytes)
{
    if (!Prediction)
        return;

    const std::unique_ptr<FCharacterMoveResponseDataContainer> Response = MakeMoveResponse();
    FNetArchive Ar = FNetArchive::Reader(Bytes);
    Response->Serialize(Ar);
    // An answer no newer than the last one handled, or for a move that was never made here, is
    // dropped.
    const bool bNews = Response->MoveId > Prediction->LastAnsweredMoveId && Response->MoveId <= Prediction->LastMoveId;
    FVector Feet;
    if (!Ar.HasFailed() && bNews && Response->Feet.Resolve(*GetWorld(), Feet) && IsWithinCollisionRange(Feet))
        ClientHandleMoveResponse(*Response);
}

void UCharacterMovementComponent::ClientHandleMoveResponse(const FCharacterMoveResponseDataContainer& Response)
{
    Prediction->LastAnsweredMoveId = Response.MoveId;
    // The server's state already contains these moves; replaying them would apply them twice.
    while (!Prediction->SavedMoves.empty() && Prediction->SavedMoves.front()->Id <= Response.MoveId)
        Prediction->SavedMoves.pop_front();
    if (Response.bGoodMove)
        return;

    FVector Feet;
    Response.Feet.Resolve(*GetWorld(), Feet);
    // The crouch comes first, because SetFeetLocation places the centre by the capsule's present
    // half height.
    ForceCrouched(Response.bCrouched);
    SetFeetLocation(Feet);
    MovementMode = Response.Mode;
    Velocity = Response.Velocity;
    RefreshFloor();

    ++Prediction->CorrectionCount;
    OnCorrected();
    ReplayMoves();
}

void UCharacterMovementComponent::ReplayMoves()
{
    // What the player has asked for since the last move belongs to the next.
    const bool bPressedJump = CharacterOwner->bPressedJump;
    const bool bWantedToCrouch = bWantsToCrouch;

    // While this is set, PerformSavedMove takes jump and crouch from the flags of each move. That
    // overwrites the live input, which is why it is saved above and put back below.
    bReplayingMoves = true;
    for (const std::unique_ptr<FSavedMove_Character>& Move : Prediction->SavedMoves)
    {
        Move->PrepMoveFor(*CharacterOwner);
        PerformSavedMove(*Move);
        Move->bReplayed = true;
    }
    bReplayingMoves = false;

    CharacterOwner->bPressedJump = bPressedJump;
    bWantsToCrouch = bWantedToCrouch;
}
