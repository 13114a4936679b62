/*
 * Logs and draws signs that a character is shown in the wrong place, switched on by console
 * variables or the command line. Tick picks the checks that apply and runs them on a watch
 * component, made on first use, which keeps the previous sample and the next log times. The checks
 * compare three heights: the capsule's feet, the mesh's origin and the floor found by a trace.
 * They read the character and do not correct it.
 */
#include "Scenes/VornCharacterDiagnostics.h"

#include "Animation/VornAnimInstance.h"
#include "Combat/VornShot.h"
#include "Engine/Animation/SkeletalMeshComponent.h"
#include "Engine/Core/CommandLine.h"
#include "Engine/Core/ConsoleVariable.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Stats.h"
#include "Engine/Core/Text.h"
#include "Engine/Framework/CharacterMovementComponent.h"
#include "Engine/Framework/PlayerController.h"
#include "Engine/Framework/PlayerState.h"
#include "Engine/Scene/WorldDrawing.h"
#include "Engine/World/CapsuleComponent.h"
#include "Engine/World/World.h"
#include "Game/VornCharacter.h"

#include <utility>

namespace
{
FConsoleVariable LogProxy("vorn.LogProxy", 0,
                          "1 = andere spelers (proxies) loggen als ze wegzakken: capsule, vloerafstand, voeten van het "
                          "model, bekken, mesh-offset (ook -VornLogProxy)");
FConsoleVariable ProxyDebug("vorn.ProxyDebug", 0,
                            "1 = tekst boven elke andere speler/bot: rol, bewegingsmodus, vallen, Z van "
                            "actor/capsule/model, Z-snelheid (wegzakken/omhoog vliegen zien)");

constexpr double FloorSearchCm = 300;
// Stands for a height when the trace finds no floor. It is above MaxFloorGapCm, so a missing floor
// is reported as a gap.
constexpr double NoFloorCm = 999;
constexpr double MaxFloorGapCm = 12;
// A fault is logged often, a sound figure now and then.
constexpr double FaultLogSeconds = 0.2;
constexpr double RoutineLogSeconds = 5;

// Read once per world.
struct UVornDiagnosticSwitches : UWorldSubsystem
{
    const bool bLogProxy = CommandLine::HasSwitch<"VornLogProxy">();
    const bool bLogPose = CommandLine::HasSwitch<"VornLogPose">();
};

// What the logs remember of one character, which gets it when the first of them is switched on.
class UVornFigureWatch : public UActorComponent
{
public:
    static UVornFigureWatch& Of(AVornCharacter& Character)
    {
        UVornFigureWatch* Watch = Character.FindComponentByClass<UVornFigureWatch>();
        return Watch ? *Watch : *Character.CreateComponent<UVornFigureWatch>("Watch");
    }

    void LogProxyFaults()
    {
        // Jumps have no time limit, but the next two checks share NextProxyLogTime. An UNSEEN line
        // therefore holds back the sinking line of the same tick.
        CheckForJump();
        CheckVisibility();
        CheckForSinking();
    }

    void LogPose()
    {
        const double Floor = GetHeightAbove(TraceFloor(), Figure().GetFeetLocation().Z);
        // Being in the air is no fault in a jump or fall, so the gap counts only while the
        // movement claims to be on the ground.
        const bool bFloats = Movement().IsMovingOnGround() && Floor > MaxFloorGapCm;
        if (IsLogDue(NextPoseLogTime, bFloats))
            Log::Info("[pose]%s %s crouch=%d prone=%d z=%.0f half=%.0f wanthalf=%.0f floor=%.1f meshrel=%.1f",
                      bFloats ? " ZWEEFT" : "", GetLabel(), Figure().bIsCrouched, Figure().bProne,
                      Figure().GetActorLocation().Z, GetHalfHeight(), Movement().CrouchedHalfHeight, Floor,
                      Figure().GetMesh()->GetRelativeLocation().Z);
    }

    void DrawLabel() const
    {
        const char* const Roles[] = {"Sim", "Auto", "Auth"};
        const bool bFalling = Movement().IsFalling();
        const char* Mode = bFalling                        ? "Falling"
                           : Movement().IsFlying()         ? "Flying"
                           : Movement().IsMovingOnGround() ? "Walking"
                                                           : "None";
        // The role names are indexed from ROLE_SimulatedProxy, so their order must follow the
        // engine's role enum.
        const std::string Text = Printf("%s %s%s\nZ %.0f  half %.0f  feet %.0f\nmodel %+.0f  vz %.0f",
                                        Roles[Figure().GetLocalRole() - ROLE_SimulatedProxy], Mode,
                                        bFalling ? " FALLING" : "", Figure().GetActorLocation().Z, GetHalfHeight(),
                                        Figure().GetFeetLocation().Z, GetModelOffset(), Movement().Velocity.Z);
        const FColor Color =
            bFalling || FMath::Abs(GetModelOffset()) > 15 ? FColor{243, 156, 18} : FColor{255, 255, 255};
        DrawWorldText(*GetWorld(), Figure().GetActorLocation() + FVector(0, 0, GetHalfHeight() + 40), Text, Color, 0,
                      1.6);
    }

private:
    // The cast is unchecked: this component must sit on an AVornCharacter, which Of ensures.
    const AVornCharacter& Figure() const { return *static_cast<const AVornCharacter*>(GetOwner()); }
    const UCharacterMovementComponent& Movement() const { return *Figure().GetCharacterMovement(); }
    double GetNow() const { return GetWorld()->GetTimeSeconds(); }
    double GetHalfHeight() const { return Figure().GetCapsuleComponent()->GetScaledCapsuleHalfHeight(); }
    double GetMeshZ() const { return Figure().GetMesh()->GetComponentLocation().Z; }
    // Near 0 when the model stands at the bottom of its capsule, negative when it has sunk below
    // it.
    double GetModelOffset() const { return GetMeshZ() - Figure().GetFeetLocation().Z; }
    static double GetHeightAbove(const FHitResult& Floor, double Z)
    {
        return Floor.bBlockingHit ? Z - Floor.ImpactPoint.Z : NoFloorCm;
    }

    std::string GetLabel() const
    {
        const APlayerState* Player = Figure().GetPlayerState();
        // Without spaces the label stays one word in a log line.
        return Printf("%s/%s", Figure().GetName(), Player ? Str::Replace(Player->GetPlayerName(), " ", "_") : "-");
    }

    FHitResult TraceFloor() const
    {
        FHitResult Hit;
        // Starts at the actor's centre instead of its feet, so that the floor is still found when
        // the feet are under it. With the floor at Z 100 and the feet at 92, the height comes out
        // as -8. The owner is ignored, or the trace would hit the figure itself.
        GetWorld()->LineTraceSingleByChannel(Hit, Figure().GetActorLocation(),
                                             Figure().GetFeetLocation() - FVector(0, 0, FloorSearchCm), ECC_Visibility,
                                             GetOwner());
        return Hit;
    }

    bool IsLogDue(double& NextTime, bool bFault) const
    {
        // NextTime lies 0.2 s after the last line, and a routine line waits 5 s more. After a line
        // at 10.0 a fault may be logged from 10.2, a routine line from 15.2, so a fault never
        // waits out the routine pause.
        if (GetNow() < NextTime + (bFault ? 0 : RoutineLogSeconds))
            return false;
        NextTime = GetNow() + FaultLogSeconds;
        return true;
    }

    void CheckForJump()
    {
        const FVector Location = Figure().GetActorLocation();
        // The exchanges run on every call, quiet ones too, so that the next call compares with
        // this sample and not an older one.
        const FVector Moved = Location - std::exchange(LastLocation, Location);
        // How far the mesh moved up or down on its own. If the actor rises 5 cm while the mesh
        // drops 25, the slip is -30 and is reported.
        const double MeshSlip = GetMeshZ() - std::exchange(LastMeshZ, GetMeshZ()) - Moved.Z;
        const double Seconds = FMath::Max(GetNow() - std::exchange(LastSampleTime, GetNow()), 0.001);
        // After 0.1 s or more a large move may be genuine, so it is not judged. The speed test
        // catches short steps: 30 cm up in 16 ms is 1875 cm/s, though well under 120 cm.
        if (Seconds < 0.1 && (Moved.Size() > 120 || FMath::Abs(MeshSlip) > 25 || FMath::Abs(Moved.Z) / Seconds > 1500))
            Log::Info("[proxyglitch] JUMP %s actor %.0f cm (dz %.0f) in %.0f ms, mesh-vs-capsule dz %.0f, mode=%d "
                      "crouch=%d prone=%d z=%.0f",
                      GetLabel(), Moved.Size(), Moved.Z, Seconds * 1000, MeshSlip, Movement().GetMovementMode(),
                      Figure().bIsCrouched, Figure().bProne, Location.Z);
    }

    void CheckVisibility()
    {
        const APlayerController* Viewer = GetWorld()->GetLocalPlayerController<APlayerController>();
        const USkeletalMeshComponent& Mesh = *Figure().GetMesh();
        // Without a local player there is no view to judge by, and a hidden actor is not meant to
        // be seen.
        if (!Viewer || Figure().IsHidden())
            return;
        if (!Mesh.IsVisible())
            return Log::Info("[proxyglitch] HIDDEN %s mesh not visible", GetLabel());

        const FViewInfo& View = Viewer->GetView();
        const FVector Offset = Figure().GetActorLocation() - View.Location;
        // Between 1.5 and 25 m away and within about 32 degrees of the view's centre, where the
        // mesh should be on screen.
        const bool bInFront =
            Offset.Size() > 150 && Offset.Size() < 2500 && Offset.GetSafeNormal().Dot(View.Rotation.Vector()) > 0.85;
        // The trace runs only for a figure in front that was not rendered lately. IsLogDue must be
        // last, because it claims the next log time whenever it says yes.
        if (!bInFront || Mesh.WasRecentlyRendered(0.3) ||
            !VornHasClearLine(*GetWorld(), View.Location, View.Location + Offset) || !IsLogDue(NextProxyLogTime, true))
            return;
        const FBox Bounds = Mesh.GetBounds();
        Log::Info("[proxyglitch] UNSEEN %s %.0f cm in front, clear line, mesh not rendered (bounds %s r %.0f, origin "
                  "%.0f cm from actor)",
                  GetLabel(), Offset.Size(), ToString(Bounds.GetCenter()), Bounds.GetExtent().Size(),
                  FVector::Dist(Bounds.GetCenter(), Figure().GetActorLocation()));
    }

    void CheckForSinking()
    {
        const FHitResult Hit = TraceFloor();
        const double Floor = GetHeightAbove(Hit, Figure().GetFeetLocation().Z);
        const double Feet = GetHeightAbove(Hit, GetMeshZ());
        const UVornAnimInstance* Animation = Cast<UVornAnimInstance>(Figure().GetMesh()->GetAnimInstance());
        // Without this animation class the pelvis counts as level, and its test below cannot fire.
        const double Pelvis = Animation ? Animation->GetPelvisOffset() : 0;
        // Any one sign is enough: mesh under the floor, capsule too high above it, mesh below the
        // capsule, or pelvis pulled down. The movement mode is not asked, so a figure in the air
        // counts too.
        const bool bSinks = Feet < -8 || Floor > MaxFloorGapCm || GetModelOffset() < -8 || Pelvis < -12;
        if (!IsLogDue(NextProxyLogTime, bSinks))
            return;
        const UPrimitiveComponent* Base = Figure().GetMovementBase();
        Log::Info("[proxy]%s %s mode=%d crouch=%d prone=%d z=%.0f half=%.0f floor=%.1f feet=%.1f mesh=%.1f pelvis=%.1f "
                  "vz=%.0f on=%s base=%s",
                  bSinks ? " ZAKT" : "", GetLabel(), Movement().GetMovementMode(), Figure().bIsCrouched,
                  Figure().bProne, Figure().GetActorLocation().Z, GetHalfHeight(), Floor, Feet, GetModelOffset(),
                  Pelvis, Movement().Velocity.Z, Hit.GetActor() ? Hit.GetActor()->GetName() : "-",
                  Base ? Base->GetName() : NAME_None);
    }

    FVector LastLocation;
    double LastMeshZ = 0;
    // Makes the first interval at least a second, so the first sample, measured from a zero
    // location, is not reported as a jump.
    double LastSampleTime = -1;
    double NextProxyLogTime = 0;
    double NextPoseLogTime = 0;
};
} // namespace

void VornCharacterDiagnostics::Tick(AVornCharacter& Character)
{
    STAT_SCOPE("VornChar_DebugLogs");
    const UVornDiagnosticSwitches& Switches = Character.GetWorld()->GetSubsystem<UVornDiagnosticSwitches>();
    // A puppet is placed from a record, so its jumps and gaps say nothing about live movement.
    if (Character.bKillcamPuppet)
        return;
    // These faults concern characters whose movement comes from the server; the pose log below
    // runs where the authority is.
    if ((LogProxy.GetBool() || Switches.bLogProxy) && Character.GetLocalRole() == ROLE_SimulatedProxy)
        UVornFigureWatch::Of(Character).LogProxyFaults();
    if (ProxyDebug.GetBool() && !Character.IsViewedInFirstPerson() && !Character.IsHidden())
        UVornFigureWatch::Of(Character).DrawLabel();
    if (Switches.bLogPose && Character.HasAuthority())
        UVornFigureWatch::Of(Character).LogPose();
}
