#pragma once

#include "Engine/World/Actor.h"

class AController;
class APlayerState;
class FInputComponent;

// An actor that a controller can possess.
class APawn : public AActor
{
public:
    APawn();
    ~APawn() override;

    // Null on a client, except for its own pawn.
    AController* GetController() const { return Controller; }
    template <typename T>
    T* GetController() const
    {
        return Cast<T>(Controller);
    }
    APlayerState* GetPlayerState() const { return PlayerState; }
    template <typename T>
    T* GetPlayerState() const
    {
        return Cast<T>(PlayerState);
    }
    // True for a bot on the server.
    bool IsLocallyControlled() const;
    // By a person, on whatever machine.
    bool IsPlayerControlled() const;

    // On the server.
    virtual void PossessedBy(AController* /*NewController*/) {}
    // On the machine of the player who now controls this pawn.
    virtual void PawnClientRestart();

    // View
    FRotator GetControlRotation() const;
    virtual FRotator GetViewRotation() const;
    // Where the pawn aims, as well as this machine knows it.
    virtual FRotator GetBaseAimRotation() const;
    virtual FVector GetPawnViewLocation() const { return GetActorLocation() + FVector(0, 0, BaseEyeHeight); }
    void GetActorEyesViewPoint(FVector& OutLocation, FRotator& OutRotation) const override;
    void FaceRotation(const FRotator& ControlRotation);
    float BaseEyeHeight = 64;
    bool bUseControllerRotationYaw = false;
    // The pitch of the view on machines that have no controller for this pawn; its movement updates carry it.
    double RemoteViewPitch = 0;

    // Input, gathered over a frame for whatever moves the pawn
    void AddMovementInput(const FVector& Direction, double Scale = 1, bool bForce = false);
    FVector ConsumeMovementInputVector();
    const FVector& GetPendingMovementInputVector() const { return PendingInput; }
    const FVector& GetLastMovementInputVector() const { return LastInput; }
    bool IsMoveInputIgnored() const;
    // In degrees; positive pitch looks up.
    void AddControllerYawInput(double Degrees);
    void AddControllerPitchInput(double Degrees);
    FInputComponent* GetInputComponent() const { return InputComponent.get(); }

    void DeclareReplication(FReplicationList& Net) override;

protected:
    virtual void SetupPlayerInputComponent(FInputComponent& /*Input*/) {}
    // On every machine that knows the controller. The pawn and its components tick after it.
    virtual void SetController(AController* NewController);
    void Destroyed() override;

private:
    friend class AController;
    void SetPlayerState(APlayerState* NewPlayerState);
    void LinkPlayerState();

    TWeakObjectPtr<AController> Controller;
    TWeakObjectPtr<APlayerState> PlayerState;
    TWeakObjectPtr<APlayerState> LinkedPlayerState;
    std::unique_ptr<FInputComponent> InputComponent;
    FVector PendingInput;
    FVector LastInput;
};
