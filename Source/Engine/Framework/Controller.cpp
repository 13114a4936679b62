/*
 * Ties a controller to at most one pawn and keeps the view rotation and the input locks.
 * Possession runs on the authority and clears the old links of both sides before it makes the new
 * one. Each change of the link here goes through SetPawn, which updates the pointers at both ends,
 * and the hooks run after it.
 */
#include "Engine/Framework/Controller.h"

#include "Engine/Framework/GameModeBase.h"
#include "Engine/Framework/Pawn.h"
#include "Engine/Framework/PlayerState.h"
#include "Engine/World/World.h"

AController::AController()
{
    bCanEverTick = true;
    RootComponent = CreateComponent<USceneComponent>("Root");
}

void AController::Possess(APawn* NewPawn)
{
    if (!HasAuthority() || !IsValid(NewPawn) || NewPawn == Pawn)
        return;
    UnPossess();
    // The former controller lets go before SetPawn below. Done later, its UnPossess would clear
    // the pawn's new controller and player state.
    if (AController* Other = NewPawn->GetController())
        Other->UnPossess();

    SetPawn(NewPawn);
    SetControlRotation(NewPawn->GetActorRotation());
    NewPawn->SetPlayerState(PlayerState);
    NewPawn->PossessedBy(this);
    OnPossess(NewPawn);
}

void AController::UnPossess()
{
    // Kept in a local because SetPawn clears the member, while the old pawn must still lose its
    // player state.
    APawn* OldPawn = Pawn;
    if (!OldPawn)
        return;
    SetPawn(nullptr);
    if (HasAuthority())
        OldPawn->SetPlayerState(nullptr);
    OnUnPossess();
}

void AController::SetPawn(APawn* NewPawn)
{
    if (Pawn)
        Pawn->SetController(nullptr);
    Pawn = NewPawn;
    if (NewPawn)
        NewPawn->SetController(this);
}

void AController::InitPlayerState()
{
    const AGameModeBase* GameMode = GetWorld()->GetAuthGameMode<AGameModeBase>();
    if (PlayerState || !GameMode)
        return;
    PlayerState = GetWorld()->SpawnActor(GameMode->PlayerStateClass, {}, {.Owner = this});
    PlayerState->SetIsABot(!IsPlayerController());
}

void AController::SetControlRotation(const FRotator& NewRotation)
{
    // A rotation with NaN or infinity is dropped, and the previous one stays.
    if (NewRotation.IsFinite())
        ControlRotation = NewRotation.GetNormalized();
}

void AController::SetInitialLocationAndRotation(const FVector& Location, const FRotator& Rotation)
{
    SetActorLocation(Location);
    SetControlRotation(Rotation);
}

void AController::ClientSetRotation_Implementation(FRotator NewRotation)
{
    SetControlRotation(NewRotation);
    if (Pawn)
        Pawn->FaceRotation(NewRotation);
}

void AController::GetPlayerViewPoint(FVector& OutLocation, FRotator& OutRotation) const
{
    OutLocation = Pawn ? Pawn->GetPawnViewLocation() : GetActorLocation();
    OutRotation = ControlRotation;
}

void AController::SetIgnoreMoveInput(bool bIgnore)
{
    // Nested locks add up: true, true, false leaves 1, so input is still ignored. A surplus false
    // stops at 0, so that it cannot cancel a later true.
    IgnoreMoveInput = FMath::Max(IgnoreMoveInput + (bIgnore ? 1 : -1), 0);
}

void AController::SetIgnoreLookInput(bool bIgnore)
{
    IgnoreLookInput = FMath::Max(IgnoreLookInput + (bIgnore ? 1 : -1), 0);
}

void AController::DeclareReplication(FReplicationList& Net)
{
    AActor::DeclareReplication(Net);
    Net.Property(PlayerState);
}

void AController::Destroyed()
{
    // Logout comes first, while the pawn and the player state have not yet been destroyed below.
    if (AGameModeBase* GameMode = GetWorld()->GetAuthGameMode<AGameModeBase>(); GameMode && PlayerState)
        GameMode->Logout(this);
    if (!HasAuthority())
        return;
    if (Pawn)
        Pawn->Destroy();
    if (PlayerState)
        PlayerState->Destroy();
}
