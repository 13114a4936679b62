/*
 * Makes a smoke cloud whose thickness follows from its age alone. GetDensity feeds both the
 * opacity of the puffs and the sight test in BlocksLine, so what is seen and what blocks fade
 * together. The puffs are built once in BeginPlay, so Seed must be set by then; Tick only moves,
 * scales and fades them.
 */
#include "Combat/VornSmoke.h"

#include "Engine/Assets/Mesh.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Random.h"
#include "Engine/Framework/GameStateBase.h"
#include "Engine/Scene/StaticMeshComponent.h"
#include "Engine/World/World.h"

namespace
{
constexpr double ThickenSeconds = 3;
constexpr double ThinSeconds = 6;
constexpr double GoneSeconds = 35;

constexpr double BlockingHeightCm = 152;
constexpr double BlockingRadiusCm = 380;
constexpr float MinBlockingDensity = 0.5f;

constexpr int32 PuffCount = 16;
constexpr double PuffSpreadCm = 304;
constexpr double RiseCmPerSecond = 3;
constexpr double PuffFlattening = 0.75;
constexpr double FullOpacity = 0.8;
} // namespace

AVornSmoke::AVornSmoke()
{
    bCanEverTick = true;
    TickInterval = 0.05f;
    bReplicates = true;
    // One second longer than the fade, so the actor goes when nothing is left to see.
    InitialLifeSpan = GoneSeconds + 1;
    RootComponent = CreateComponent<USceneComponent>("Root");
}

void AVornSmoke::DeclareReplication(FReplicationList& Net)
{
    AActor::DeclareReplication(Net);
    Net.Properties(Seed, StartServerTime);
}

// Uses the server's clock where there is a game state, so that machines agree on the age. It can
// be negative for a moment if that clock lags behind the start.
double AVornSmoke::GetAge() const
{
    const AGameStateBase* GameState = GetWorld()->GetGameState<AGameStateBase>();
    return (GameState ? GameState->GetServerWorldTimeSeconds() : GetWorld()->GetTimeSeconds()) - StartServerTime;
}

// Rises over 3 seconds, stays full until 29, and is gone at 35. At 1.5 seconds and again at 32 it
// is 0.5.
float AVornSmoke::GetDensity() const
{
    const double Age = GetAge();
    return static_cast<float>(
        FMath::Clamp(FMath::Min(Age / ThickenSeconds, (GoneSeconds - Age) / ThinSeconds), 0.0, 1.0));
}

// The blocking ball shrinks with the density: 380 cm at full, 190 at 0.5, and below that nothing
// blocks. The distance is to the segment, so a cloud well behind either point does not count.
bool AVornSmoke::BlocksLine(const UWorld* World, const FVector& From, const FVector& To)
{
    return std::ranges::any_of(World->GetActors<AVornSmoke>(), [&](const AVornSmoke* Cloud) {
        const float Density = Cloud->GetDensity();
        const FVector Centre = Cloud->GetActorLocation() + FVector(0, 0, BlockingHeightCm);
        return Density >= MinBlockingDensity &&
               FVector::Dist(FMath::ClosestPointOnSegment(Centre, From, To), Centre) < BlockingRadiusCm * Density;
    });
}

void AVornSmoke::BeginPlay()
{
    // A dedicated server draws nothing, but BlocksLine works there without puffs.
    if (GetNetMode() != NM_DedicatedServer)
        BuildPuffs();
}

void AVornSmoke::BuildPuffs()
{
    const UStaticMesh* Sphere = LoadAsset<UStaticMesh>("/Engine/BasicShapes/Sphere.Sphere");
    const UMaterial* Material = LoadAsset<UMaterial>("/Game/Art/Materials/M_KVR_Smoke.M_KVR_Smoke");
    if (!Sphere || !Material)
        return Log::Warning("[smoke] M_KVR_Smoke ontbreekt (Tools/ue_smoke.py): rook alleen voor bots");

    // Every machine must draw the same numbers in the same order; an added or moved draw changes
    // all puffs after it.
    FRandomStream Random(Seed);
    for (int32 Index = 0; Index < PuffCount; ++Index)
    {
        // The square root spreads puffs evenly over the disc; without it they would crowd the
        // middle.
        const double Outwards = std::sqrt(Random.FRand());
        const double Angle = Random.FRandRange(0, 2 * Pi);
        const FVector Offset(Outwards * PuffSpreadCm * std::cos(Angle), Outwards * PuffSpreadCm * std::sin(Angle),
                             Random.FRandRange(40, 260));
        // Larger towards the middle.
        const double Scale = Random.FRandRange(2.6, 4.2) * (1 - 0.28 * Outwards);

        UStaticMeshComponent* Mesh = CreateComponent<UStaticMeshComponent>("Puff", RootComponent);
        Mesh->SetCollisionEnabled(false);
        Mesh->SetCastShadow(false);
        Mesh->SetStaticMesh(Sphere);
        // Almost invisible until the first tick gives the puff its real size.
        Mesh->SetRelativeTransform({FQuat(), Offset, FVector(0.01)});
        Mesh->CreateDynamicMaterialInstance(0, Material)->SetScalarParameterValue("Seed", Random.FRand());
        Puffs.push_back({Mesh, Offset, Scale});
    }
}

void AVornSmoke::Tick(float)
{
    // It swells quickly at first, and then keeps growing slowly.
    const double Age = FMath::Max(GetAge(), 0.0);
    const double Swell = std::sqrt(FMath::Min(Age / ThickenSeconds, 1.0));
    // Starts at 0.25, reaches about 1.01 at 3 seconds, and creeps to 1.14 at 35.
    const double Growth = 0.25 + 0.75 * Swell + Age * (0.001 + 0.003 * Swell);
    for (const FPuff& Puff : Puffs)
    {
        Puff.Mesh->SetRelativeTransform({FQuat(), Puff.Offset + FVector(0, 0, RiseCmPerSecond * Age),
                                         FVector(1, 1, PuffFlattening) * (Growth * Puff.Scale)});
        Puff.Mesh->GetDynamicMaterial(0)->SetScalarParameterValue("Opacity", GetDensity() * FullOpacity);
    }
}
