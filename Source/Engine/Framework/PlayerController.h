#pragma once

#include "Engine/Framework/Controller.h"
#include "Engine/Framework/Pawn.h"
#include "Engine/World/ViewInfo.h"

#include <optional>

class AGameModeBase;
class AHUD;
class ASpectatorPawn;
class FInputComponent;
class FPlatform;
class FPlayerInput;
class FViewport;
class ULocalPlayer;

enum class EControllerState : uint8
{
    // With a pawn, or between two.
    Playing,
    // Flying freely, or watching another player.
    Spectating
};

// A person's controller. It exists on the server and on that person's own machine.
class APlayerController : public AController
{
public:
    APlayerController();
    ~APlayerController() override;

    void Tick(float DeltaSeconds) override;
    bool IsPlayerController() const override { return true; }
    bool IsLocalController() const override { return LocalPlayer != nullptr; }

    // The machine. Called before FinishSpawning; Classes is any game mode of the level's class, spawned or not.
    void SetLocalPlayer(ULocalPlayer& Player, const AGameModeBase& Classes);
    // These are null on the server's copy of a remote player.
    ULocalPlayer* GetLocalPlayer() const { return LocalPlayer; }
    FPlayerInput* GetPlayerInput() const;
    FViewport* GetViewport() const;
    FPlatform* GetPlatform() const;
    AHUD* GetHUD() const { return HUD; }

    // The connection, which the network layer sets and clears
    FNetConnection* GetNetConnection() const override { return NetConnection; }
    FNetConnection* NetConnection = nullptr;
    // Set by a kick; the player is logged out at the end of the frame.
    std::optional<std::string> PendingKickReason;
    virtual CLIENT_CALL(Reliable, ClientWasKicked, const std::string& Reason);

    // Looking, in degrees; positive pitch looks up
    void AddYawInput(double Degrees);
    void AddPitchInput(double Degrees);

    // The view of the local player
    void SetViewTarget(AActor* NewTarget, float BlendSeconds = 0);
    // The chosen target, or else the watched player's pawn, the own pawn, the spectator pawn or this controller.
    AActor* GetViewTarget();
    // Works the view out afresh; the frame loop calls it after the world has ticked.
    const FViewInfo& UpdateView();
    const FViewInfo& GetView() const { return View; }
    void GetPlayerViewPoint(FVector& OutLocation, FRotator& OutRotation) const override;
    void CalcCamera(FViewInfo& OutView) override;
    // In pixels; nothing for a point behind the camera.
    std::optional<FVector2D> ProjectWorldLocationToScreen(const FVector& Location) const;

    // Spectating
    bool IsSpectating() const { return State == EControllerState::Spectating; }
    // On the server, this changes the state of the owning client too. Possessing a pawn ends spectating.
    void ChangeState(EControllerState NewState);
    ASpectatorPawn* GetSpectatorPawn() const { return SpectatorPawn; }
    SERVER_CALL(Reliable, ServerViewNextPlayer);
    SERVER_CALL(Reliable, ServerViewPrevPlayer);
    SERVER_CALL(Reliable, ServerViewSelf);

    void DeclareReplication(FReplicationList& Net) override;

protected:
    // On the player's machine: once, before BeginPlay; and whenever the player gets a pawn.
    virtual void SetupInputComponent(FInputComponent& /*Input*/) {}
    virtual void AcknowledgePossession(APawn* /*NewPawn*/) {}

    void PostInitializeComponents() override;
    void EndPlay(EEndPlayReason Reason) override;
    void OnPossess(APawn* NewPawn) override;
    void OnUnPossess() override;

private:
    // Calls rather than properties, so that they stay in order with each other and with the game's own calls.
    CLIENT_CALL(Reliable, ClientRestart, APawn* NewPawn);
    CLIENT_CALL(Reliable, ClientGotoState, EControllerState NewState);

    void ProcessInput();
    void EnterState(EControllerState NewState);
    void WatchNextPlayer(int32 Direction);

    ULocalPlayer* LocalPlayer = nullptr;
    std::unique_ptr<FInputComponent> InputComponent;
    FRotator RotationInput;

    TSubclassOf<AHUD> HUDClass = nullptr;
    TWeakObjectPtr<AHUD> HUD;

    EControllerState State = EControllerState::Playing;
    TSubclassOf<ASpectatorPawn> SpectatorClass = nullptr;
    TWeakObjectPtr<ASpectatorPawn> SpectatorPawn;
    TWeakObjectPtr<APlayerState> SpectatedPlayer;

    TWeakObjectPtr<AActor> ChosenViewTarget;
    FViewInfo View;
    FViewInfo BlendFrom;
    double BlendStartTime = 0;
    float BlendDuration = 0;
};
