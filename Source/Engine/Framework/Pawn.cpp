/*
 * Holds what a controller steers. Movement input is summed until whatever moves the pawn consumes
 * it, look input goes on to the player controller, and aim is read back from the controller or,
 * without one, from the remote pitch and the actor's own yaw. SetController changes tick order and
 * ownership along with the link. Both the setter and the replication callback end in
 * LinkPlayerState, which keeps the player state's back pointer in step.
 */
#include "Engine/Framework/Pawn.h"

#include "Engine/Framework/PlayerController.h"
#include "Engine/Framework/PlayerState.h"
#include "Engine/Input/InputComponent.h"

#include <utility>

APawn::APawn()
{
    bCanEverTick = true;
    bReplicates = true;
    bReplicateMovement = true;
    bOwnerPredictsMovement = true;
}

APawn::~APawn() = default;

bool APawn::IsLocallyControlled() const
{
    return Controller && Controller->IsLocalController();
}

bool APawn::IsPlayerControlled() const
{
    // Once the player state is known it decides; until then the kind of controller does, and with
    // neither the answer is false.
    return PlayerState ? !PlayerState->IsABot() : Controller && Controller->IsPlayerController();
}

void APawn::PawnClientRestart()
{
    // A repeated restart keeps the first component, so the bindings are not set up twice.
    if (InputComponent)
        return;
    InputComponent = std::make_unique<FInputComponent>();
    SetupPlayerInputComponent(*InputComponent);
}

FRotator APawn::GetControlRotation() const
{
    return Controller ? Controller->GetControlRotation() : FRotator();
}

FRotator APawn::GetViewRotation() const
{
    // The qualified call skips overrides: a subclass that changes where the pawn aims does not
    // thereby turn its view.
    return APawn::GetBaseAimRotation();
}

FRotator APawn::GetBaseAimRotation() const
{
    return Controller ? Controller->GetControlRotation() : FRotator(RemoteViewPitch, GetActorRotation().Yaw, 0);
}

void APawn::GetActorEyesViewPoint(FVector& OutLocation, FRotator& OutRotation) const
{
    OutLocation = GetPawnViewLocation();
    OutRotation = GetViewRotation();
}

void APawn::FaceRotation(const FRotator& ControlRotation)
{
    if (bUseControllerRotationYaw)
        SetActorRotation({0, ControlRotation.Yaw, 0});
}

void APawn::AddMovementInput(const FVector& Direction, double Scale, bool bForce)
{
    if (bForce || !IsMoveInputIgnored())
        PendingInput += Direction * Scale;
}

FVector APawn::ConsumeMovementInputVector()
{
    // Emptying the sum makes each input count once. A second call without new input returns zero
    // and also overwrites LastInput.
    LastInput = std::exchange(PendingInput, {});
    return LastInput;
}

bool APawn::IsMoveInputIgnored() const
{
    return Controller && Controller->IsMoveInputIgnored();
}

void APawn::AddControllerYawInput(double Degrees)
{
    if (APlayerController* Player = GetController<APlayerController>())
        Player->AddYawInput(Degrees);
}

void APawn::AddControllerPitchInput(double Degrees)
{
    if (APlayerController* Player = GetController<APlayerController>())
        Player->AddPitchInput(Degrees);
}

void APawn::DeclareReplication(FReplicationList& Net)
{
    AActor::DeclareReplication(Net);
    Net.Property(PlayerState, ENetCondition::All, [this] { LinkPlayerState(); });
}

void APawn::SetController(AController* NewController)
{
    const auto Follow = [&](UTickable& Tickable) {
        Tickable.RemoveTickPrerequisite(Controller);
        Tickable.AddTickPrerequisite(NewController);
    };
    // This has to run while Controller is still the old one, or the old tick prerequisite would
    // stay behind.
    Follow(*this);
    for (UActorComponent* Component : GetComponents<UActorComponent>())
        if (Component->bCanEverTick)
            Follow(*Component);
    Controller = NewController;
    SetOwner(NewController);
}

void APawn::Destroyed()
{
    if (Controller)
        Controller->UnPossess();
}

void APawn::SetPlayerState(APlayerState* NewPlayerState)
{
    PlayerState = NewPlayerState;
    LinkPlayerState();
}

void APawn::LinkPlayerState()
{
    // Replication has already overwritten PlayerState by now, so the former one is remembered
    // separately. It is cleared only if no other pawn has claimed it since.
    if (LinkedPlayerState && LinkedPlayerState->Pawn == this)
        LinkedPlayerState->Pawn = nullptr;
    LinkedPlayerState = PlayerState;
    if (PlayerState)
        PlayerState->Pawn = this;
}
