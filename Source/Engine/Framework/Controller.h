#pragma once

#include "Engine/World/Actor.h"

class APawn;
class APlayerState;

// The will behind a pawn: a player's or a bot's. It outlives the pawns that it possesses.
class AController : public AActor
{
public:
    AController();

    // Server only.
    void Possess(APawn* NewPawn);
    void UnPossess();
    APawn* GetPawn() const { return Pawn; }
    template <typename T>
    T* GetPawn() const
    {
        return Cast<T>(Pawn);
    }

    // Server only: spawns the player state. A controller that is no player controller gets a bot's.
    void InitPlayerState();
    template <typename T>
    T* GetPlayerState() const
    {
        return Cast<T>(PlayerState);
    }
    TWeakObjectPtr<APlayerState> PlayerState;

    virtual bool IsPlayerController() const { return false; }
    // The decisions are made on this machine: true for a bot on the server.
    virtual bool IsLocalController() const { return HasAuthority(); }

    // Normalised: pitch and yaw lie in (-180, 180].
    const FRotator& GetControlRotation() const { return ControlRotation; }
    void SetControlRotation(const FRotator& NewRotation);
    void SetInitialLocationAndRotation(const FVector& Location, const FRotator& Rotation);
    CLIENT_CALL(Reliable, ClientSetRotation, FRotator NewRotation);
    virtual void GetPlayerViewPoint(FVector& OutLocation, FRotator& OutRotation) const;

    // Counters: every true needs its false.
    void SetIgnoreMoveInput(bool bIgnore);
    void SetIgnoreLookInput(bool bIgnore);
    bool IsMoveInputIgnored() const { return IgnoreMoveInput > 0; }
    bool IsLookInputIgnored() const { return IgnoreLookInput > 0; }
    virtual void ResetIgnoreMoveInput() { IgnoreMoveInput = 0; }
    virtual void ResetIgnoreLookInput() { IgnoreLookInput = 0; }
    virtual void ResetIgnoreInputFlags() { IgnoreMoveInput = IgnoreLookInput = 0; }

    void DeclareReplication(FReplicationList& Net) override;

protected:
    // After the pawn has become, or ceased to be, this controller's.
    virtual void OnPossess(APawn* /*NewPawn*/) {}
    virtual void OnUnPossess() {}
    void Destroyed() override;

    // Links both ways, without telling anyone.
    void SetPawn(APawn* NewPawn);

    int32 IgnoreMoveInput = 0;
    int32 IgnoreLookInput = 0;

private:
    TWeakObjectPtr<APawn> Pawn;
    FRotator ControlRotation;
};
