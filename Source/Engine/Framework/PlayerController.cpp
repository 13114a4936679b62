/*
 * Runs a player's controller on the server and on the owning machine; LocalPlayer tells which side
 * has the input, the HUD and the spectator pawn. SetLocalPlayer must come before
 * PostInitializeComponents, which depends on it. Each tick turns gathered input into the control
 * rotation and then faces the pawn. Possession and state changes meet in EnterState and reach a
 * remote owner by reliable calls, whereas the watched player is picked on the server and
 * replicated.
 */
#include "Engine/Framework/PlayerController.h"

#include "Engine/Framework/GameModeBase.h"
#include "Engine/Framework/HUD.h"
#include "Engine/Framework/LocalPlayer.h"
#include "Engine/Framework/PlayerState.h"
#include "Engine/Framework/SpectatorPawn.h"
#include "Engine/Input/InputComponent.h"
#include "Engine/World/World.h"

namespace
{
constexpr double MaxViewPitchDegrees = 89.9;
} // namespace

APlayerController::APlayerController()
{
    bReplicates = true;
    bOnlyRelevantToOwner = true;
}

APlayerController::~APlayerController() = default;

void APlayerController::SetLocalPlayer(ULocalPlayer& Player, const AGameModeBase& Classes)
{
    LocalPlayer = &Player;
    HUDClass = Classes.HUDClass;
    SpectatorClass = Classes.SpectatorClass;
    GetWorld()->LocalPlayerController = this;
}

FPlayerInput* APlayerController::GetPlayerInput() const
{
    return LocalPlayer ? &LocalPlayer->Input : nullptr;
}

FViewport* APlayerController::GetViewport() const
{
    return LocalPlayer ? &LocalPlayer->Viewport : nullptr;
}

FPlatform* APlayerController::GetPlatform() const
{
    return LocalPlayer ? LocalPlayer->Platform : nullptr;
}

void APlayerController::PostInitializeComponents()
{
    if (!LocalPlayer)
        return;
    HUD = GetWorld()->SpawnActor(HUDClass, {}, {.Owner = this});
    InputComponent = std::make_unique<FInputComponent>();
    SetupInputComponent(*InputComponent);
}

void APlayerController::EndPlay(EEndPlayReason)
{
    if (!LocalPlayer)
        return;
    // The input belongs to the local player, not to this controller, so mappings left in it would
    // outlast the controller.
    LocalPlayer->Input.ClearAllMappings();
    if (HUD)
        HUD->Destroy();
    if (SpectatorPawn)
        SpectatorPawn->Destroy();
}

void APlayerController::DeclareReplication(FReplicationList& Net)
{
    AController::DeclareReplication(Net);
    // Dropping the chosen target on the client lets GetViewTarget fall through to the newly
    // watched player's pawn.
    Net.Property(SpectatedPlayer, ENetCondition::All, [this] { SetViewTarget(nullptr); });
}

void APlayerController::Tick(float)
{
    if (LocalPlayer)
        ProcessInput();
    // Permission to watch can lapse at any time, so the server asks again every tick and moves on
    // when it is refused.
    if (SpectatedPlayer && HasAuthority() &&
        !GetWorld()->GetAuthGameMode<AGameModeBase>()->CanSpectate(this, SpectatedPlayer))
        WatchNextPlayer(1);
}

void APlayerController::ProcessInput()
{
    // The pawn's component is listed before the controller's own, and either entry may be null.
    FInputComponent* const Components[] = {GetPawn() ? GetPawn()->GetInputComponent() : nullptr, InputComponent.get()};
    LocalPlayer->Input.Tick(Components);

    FRotator Rotation = GetControlRotation() + RotationInput;
    // A pitch of 85 with 10 more degrees of input stops at 89.9, just short of straight up, where
    // yaw would lose its meaning.
    Rotation.Pitch = FMath::Clamp(Rotation.Pitch, -MaxViewPitchDegrees, MaxViewPitchDegrees);
    // Without this reset the same input would turn the view again on the next tick.
    RotationInput = {};
    SetControlRotation(Rotation);
    if (GetPawn())
        GetPawn()->FaceRotation(GetControlRotation());
}

void APlayerController::AddYawInput(double Degrees)
{
    if (!IsLookInputIgnored())
        RotationInput.Yaw += Degrees;
}

void APlayerController::AddPitchInput(double Degrees)
{
    if (!IsLookInputIgnored())
        RotationInput.Pitch += Degrees;
}

void APlayerController::ClientWasKicked_Implementation(const std::string&) {}

void APlayerController::OnPossess(APawn* NewPawn)
{
    // The server's copy has to leave spectating here, because for a remote player the body of
    // ClientRestart runs on the client.
    EnterState(EControllerState::Playing);
    ClientRestart(NewPawn);
}

void APlayerController::OnUnPossess()
{
    if (HasAuthority())
        ClientRestart(nullptr);
}

void APlayerController::ClientRestart_Implementation(APawn* NewPawn)
{
    // The authority already has its pawn. A client takes it on here, and this comes before the
    // return below so that null clears the old one.
    if (!HasAuthority())
        SetPawn(NewPawn);
    if (!NewPawn || !LocalPlayer)
        return;
    EnterState(EControllerState::Playing);
    ResetIgnoreInputFlags();
    AcknowledgePossession(NewPawn);
    SetViewTarget(nullptr);
    NewPawn->PawnClientRestart();
}

void APlayerController::ChangeState(EControllerState NewState)
{
    EnterState(NewState);
    // A local player was dealt with by the line above; only a remote owner has to be told.
    if (HasAuthority() && !LocalPlayer)
        ClientGotoState(NewState);
}

void APlayerController::ClientGotoState_Implementation(EControllerState NewState)
{
    EnterState(NewState);
}

void APlayerController::EnterState(EControllerState NewState)
{
    // Entering the same state again must change nothing, or a repeated call would replace the
    // spectator pawn and forget the watched player.
    if (State == NewState)
        return;
    State = NewState;
    // This property is replicated, so clients leave it to the server.
    if (HasAuthority())
        SpectatedPlayer = nullptr;
    if (SpectatorPawn)
        SpectatorPawn->Destroy();
    if (!IsSpectating() || !LocalPlayer)
        return;
    // UpdateView keeps this controller at the last view location, so free flight begins where the
    // player was looking from.
    SpectatorPawn = GetWorld()->SpawnActor(SpectatorClass, FTransform(GetActorLocation()), {.Owner = this});
    SetViewTarget(nullptr);
}

void APlayerController::ServerViewNextPlayer_Implementation()
{
    WatchNextPlayer(1);
}

void APlayerController::ServerViewPrevPlayer_Implementation()
{
    WatchNextPlayer(-1);
}

void APlayerController::ServerViewSelf_Implementation()
{
    SpectatedPlayer = nullptr;
}

void APlayerController::WatchNextPlayer(int32 Direction)
{
    // A client's request may arrive after the server has already put the player back into play.
    if (!IsSpectating())
        return;
    const std::vector<APlayerState*> Players = GetWorld()->GetActors<APlayerState>();
    const int32 Count = Num(Players);
    const int32 Start = IndexOf(Players, SpectatedPlayer ? SpectatedPlayer.Get() : PlayerState.Get());
    // Empty is also the result when nobody qualifies; the view then falls back to the player's own
    // pawn or spectator pawn.
    SpectatedPlayer = nullptr;
    for (int32 Step = 1; Step <= Count && !SpectatedPlayer; ++Step)
    {
        // Adding twice the count keeps the index from going negative: with 4 players, start 0 and
        // direction -1, the first step gives (0 - 1 + 8) % 4 = 3. The last step comes back to the
        // start, so the present player is kept if no other will do.
        APlayerState* Candidate = Players[(Start + Direction * Step + 2 * Count) % Count];
        if (Candidate->GetPawn() && GetWorld()->GetAuthGameMode<AGameModeBase>()->CanSpectate(this, Candidate))
            SpectatedPlayer = Candidate;
    }
}
