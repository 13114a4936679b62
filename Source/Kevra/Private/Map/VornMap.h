#pragma once

#include "Engine/Core/Text.h"
#include "Engine/World/Actor.h"
#include "LagComp/VornSmoothClock.h"
#include "Map/VornMapMechanisms.h"

#include <map>
#include <optional>

class ACameraActor;
class AVornCharacter;
class UVornMapMeshComponent;
class UVornWeatherComponent;
struct FHitResult;
struct FVornMapLooks;

// What a damage trigger is hit with. The values are bits of the trigger's mask of excluded kinds.
enum class EVornShotKind : uint8
{
    Pistol = 1,
    Bullet = 2,
    Melee = 32
};

// The map's world. Every machine builds its own from the map's folder, as soon as the game state names it. Only the
// start times of triggered movers travel over the network.
class AVornMap : public AActor
{
public:
    AVornMap();
    static AVornMap* FindInWorld(const UWorld* World);

    void Tick(float DeltaSeconds) override;

    // Null until the map is loaded.
    const FVornMapData* GetData() const { return Data; }
    UVornMapMeshComponent& GetWorldMesh() const { return *Mesh; }
    // From 0, dry, to 1. Always 0 on a dedicated server.
    float GetWetness() const;

    // VornMapSurfaces.cpp
    // "Concrete", "Wood", "Grass", "Dirt", "Gravel" or "Metal": of what a trace hit, and of what lies under a point.
    FName GetSectionSurface(const FHitResult& Hit) const;
    FName TraceSurface(const FVector& Location, const AActor* Ignored) const;

    // VornMapMovers.cpp
    const std::vector<FVornMapMover>& GetMovers() const { return Movers; }
    // Seconds since it was last started; very many for a loop, and for one that never ran.
    float GetMoverElapsed(int32 MoverIndex) const;

    // VornMapTriggers.cpp, on the server
    const std::vector<FVornMapTrigger>& GetTriggers() const { return Triggers; }
    void HandleShotSegment(AVornCharacter& Attacker, const FVector& From, const FVector& To, EVornShotKind Kind);
    void HandleUse(AVornCharacter& Character);

    // The camera that follows a bot in the screenshot mode, once that mode has made it.
    TWeakObjectPtr<ACameraActor> ShotCamera;

protected:
    void BeginPlay() override;

private:
    using FBrushesByName = std::map<std::string, std::vector<TWeakObjectPtr<AVornBrush>>, Str::FLess>;

    // World times before which triggers leave a character alone.
    struct FTriggerGuards
    {
        double Teleport = 0;
        double Hurt = 0;
        // The last frame in which he was in a hurt volume.
        std::optional<uint64> HurtFrame;
        // He stepped in, and the log has yet to say what it cost him.
        bool bHurtUnlogged = false;
    };

    // This actor is every machine's own, so HasAuthority is true on clients too.
    bool IsServer() const { return GetNetMode() != NM_Client; }
    void LoadMap(const std::string& MapName);
    void LoadMapWeather();
    FBrushesByName SpawnBrushes(const FVornMapLooks& Looks);

    // VornMapSurfaces.cpp
    void LoadSurfacesAndAmbience();
    void StartFires() const;

    void BuildMovers(const FBrushesByName& Brushes);
    void UpdateMovers(float DeltaSeconds);

    void TickTouchTriggers();
    void ActivateUnlessGuarded(const FVornMapTrigger& Trigger, AVornCharacter& Character);
    void ActivateTrigger(const FVornMapTrigger& Trigger, AVornCharacter& Character);
    void Teleport(const FVornMapTrigger& Trigger, AVornCharacter& Character);
    void Hurt(const FVornMapTrigger& Trigger, AVornCharacter& Character);
    void StartMover(const FVornMapTrigger& Trigger);

    UVornMapMeshComponent* Mesh = nullptr;
    UVornWeatherComponent* Weather = nullptr;
    const FVornMapData* Data = nullptr;

    std::map<std::string, FName, Str::FLess> SectionSurfaces;
    FName DefaultSurface = "Concrete";

    std::vector<FVornMapMover> Movers;
    FVornSmoothClock MoverClock;
    std::vector<FVornMapTrigger> Triggers;
    std::map<TWeakObjectPtr<AVornCharacter>, FTriggerGuards> Guards;
};
