#pragma once

#include "Engine/Framework/Movement/MovementTypes.h"
#include "Engine/World/ActorComponent.h"

#include <optional>
#include <span>

class ACharacter;
class FCharacterMoveResponseDataContainer;
class FNetArchive;
class FNetworkPredictionData_Client_Character;
class FSavedMove_Character;
class FSnapshotPlayback;
class UCapsuleComponent;
struct FMoveBatch;
struct FMoveInput;
struct FMovementSnapshot;
struct FServerMoveState;

// Moves a character's capsule. The machine that controls the character moves it from its input. When that is a client,
// it sends its moves to the server, which makes them again and corrects the client when the two disagree. All other
// clients play back the server's snapshots. The sources lie in Movement/, one for each group below.
class UCharacterMovementComponent : public UActorComponent
{
public:
    // A standing character hovers this far above its floor, so that seams do not catch it.
    static constexpr double MinFloorGapCm = 1.9;
    static constexpr double MaxFloorGapCm = 2.4;

    UCharacterMovementComponent();
    ~UCharacterMovementComponent() override;
    void SetCharacter(ACharacter& Character);
    void Tick(float DeltaSeconds) override;

    // Tuning, in centimetres and seconds
    float MaxWalkSpeed = 600;
    float MaxWalkSpeedCrouched = 300;
    float MaxFlySpeed = 600;
    float MaxAcceleration = 2048;
    float GroundFriction = 8;
    float BrakingDecelerationWalking = 2048;
    float BrakingDecelerationFlying = 0;
    float GravityScale = 1;
    float JumpZVelocity = 420;
    // The part of the acceleration that works in the air.
    float AirControl = 0.05f;
    float MaxStepHeight = 45;
    // Off a ledge the character walks on into the air; without it, it stops at the edge, as it always does crouched.
    bool bCanWalkOffLedges = true;
    float CrouchedHalfHeight = 40;

    // State
    FVector Velocity;
    EMovementMode GetMovementMode() const { return MovementMode; }
    void SetMovementMode(EMovementMode NewMode);
    bool IsMovingOnGround() const { return MovementMode == MOVE_Walking; }
    bool IsFalling() const { return MovementMode == MOVE_Falling; }
    bool IsFlying() const { return MovementMode == MOVE_Flying; }
    // What the input of the latest move asked for.
    const FVector& GetCurrentAcceleration() const { return Acceleration; }
    float GetMaxAcceleration() const { return MaxAcceleration; }
    float GetMaxSpeed() const;
    // Negative.
    virtual float GetGravityZ() const;
    virtual bool CanAttemptJump() const;

    void StopMovementImmediately();
    void Launch(const FVector& LaunchVelocity, bool bOverrideXY, bool bOverrideZ);
    void OnTeleported();

    // Floors and bases
    static constexpr float GetWalkableFloorZ() { return 0.71f; }
    bool IsWalkable(const FHitResult& Hit) const;
    UPrimitiveComponent* GetMovementBase() const { return Floor.Hit.GetComponent(); }

    // Crouching. These two change the capsule at once. A simulation is told what happened elsewhere: it neither moves
    // the character nor looks for room.
    void Crouch(bool bClientSimulation = false);
    void UnCrouch(bool bClientSimulation = false);
    float GetStandingHalfHeight() const;
    bool bWantsToCrouch = false;

    // Prediction, on the owning client
    void ClientReceiveResponse(std::span<const uint8> Bytes);
    FNetworkPredictionData_Client_Character& GetPredictionData_Client();
    // Unacknowledged moves are being made again, after a correction.
    bool IsReplayingMoves() const { return bReplayingMoves; }

    // On the server
    void ServerReceiveMoves(std::span<const uint8> Bytes);

    // Snapshots, from the server to the other clients
    void SerializeSnapshot(FNetArchive& Ar);
    // The mode in the snapshot that is being shown.
    EMovementMode GetReplicatedMovementMode() const { return ReplicatedMovementMode; }

protected:
    // One move, on whichever machine makes it, after its jump.
    virtual void PerformMovement(float DeltaTime);
    // Changes Velocity by Acceleration. The result is taken as it is, whatever the maximum speed.
    virtual void CalcVelocity(float DeltaTime, float Friction, float BrakingDeceleration);
    virtual bool DoJump();
    virtual bool CanWalkOffLedges() const;
    virtual bool CanCrouchInCurrentState() const { return !IsFlying(); }
    virtual FVector GetFallingLateralAcceleration() const;
    virtual void PhysFalling(float DeltaTime);
    // The character has come down on a floor, with some of the move's time to spare.
    virtual void ProcessLanded(float RemainingTime);

    // A move of the owning client: made again by the server, or by that client after a correction.
    virtual void MoveAutonomous(float DeltaTime, uint8 Flags, const FVector& NewAcceleration);
    virtual std::unique_ptr<FNetworkPredictionData_Client_Character> MakePredictionData() const;
    virtual std::unique_ptr<FCharacterMoveResponseDataContainer> MakeMoveResponse() const;
    virtual void ClientHandleMoveResponse(const FCharacterMoveResponseDataContainer& Response);
    // The character is in the state that the server gave it, and the newer moves are about to be replayed.
    virtual void OnCorrected() {}
    // A frame of somebody else's character on a client.
    virtual void SimulateMovement(float DeltaTime);

    const FVector& GetLocation() const;
    void SetLocation(const FVector& Location);

    ACharacter* CharacterOwner = nullptr;
    UCapsuleComponent* Capsule = nullptr;
    FVector Acceleration;

private:
    // The move
    FVector ConsumeInputAcceleration();
    void RunMove(float DeltaTime);
    void RunPhysics(float DeltaTime);
    void Accelerate(float DeltaTime, float Friction, float BrakingDeceleration);
    void ResolvePenetration(float DeltaTime);
    void LiftOutOfScenery();
    void SeparateFromPawns(float DeltaTime);
    void SlideBy(FVector Delta, FVector* InOutVelocity = nullptr);
    void SetFeetLocation(const FVector& Feet);

    // Walking
    void PhysWalking(float DeltaTime);
    void MoveAlongFloor(FVector Delta);
    std::optional<double> StepUp(const FVector& Delta);

    // In the air
    void PhysFlying(float DeltaTime);
    bool IsLandingSpot(const FHitResult& Hit) const;

    // Floors and bases
    FFloor FindFloor(const FVector& Location, double MaxDrop) const;
    bool CanStandOn(const FHitResult& Hit) const;
    void SetFloor(FFloor NewFloor);
    void RefreshFloor();
    void SettleOnFloor();
    void FollowBase();
    FBasedLocation GetBasedFeet() const;

    // Crouching
    void UpdateCrouch();
    void ForceCrouched(bool bCrouched);

    // Prediction
    void PredictMove(float DeltaSeconds);
    void CombineWithPendingMove(FSavedMove_Character& Move);
    void PerformSavedMove(FSavedMove_Character& Move);
    void SendMoves();
    void ReplayMoves();

    // On the server
    void TickRemotePlayer(float DeltaSeconds);
    void SmoothForHost(float DeltaSeconds);
    void ServerPerformMove(const FMoveInput& Input);
    void ServerRespond(const FMoveBatch& Batch);
    void ForceCorrection();

    // Snapshots
    FMovementSnapshot& UpdateOfferedSnapshot();
    void ShowSnapshot(const FMovementSnapshot& Snapshot);

    EMovementMode MovementMode = MOVE_Walking;
    EMovementMode ReplicatedMovementMode = MOVE_None;
    FFloor Floor;
    // Where the floor's component stood when the character last followed it.
    FTransform BaseTransform;
    std::optional<FVector> PendingLaunchVelocity;
    float StandingHalfHeight = 0;
    // All the time that this character has moved: what its snapshots are stamped with.
    double MovementClock = 0;
    uint8 TeleportCount = 0;
    bool bReplayingMoves = false;

    // Each exists only on the machines that need it.
    std::unique_ptr<FNetworkPredictionData_Client_Character> Prediction;
    std::unique_ptr<FServerMoveState> Server;
    std::unique_ptr<FMovementSnapshot> OfferedSnapshot;
    std::unique_ptr<FSnapshotPlayback> Playback;
};
