#pragma once

#include "Engine/World/Actor.h"
#include "Game/VornSceneHooks.h"

class AVornCharacter;
class AVornGameMode;

// Something that a developer switch stages on the server, to look at or to measure.
class FVornMatchScene : FNonCopyable
{
public:
    explicit FVornMatchScene(AVornGameMode& InGame) : Game(InGame) {}
    virtual ~FVornMatchScene() = default;

    // Once a frame, until it answers that it is over.
    virtual bool Tick() = 0;

protected:
    UWorld& GetWorld() const;
    double GetNow() const;
    bool IsRoundRunning() const;
    // The first, in joining order, that the test accepts.
    AVornCharacter* FindCharacter(const std::function<bool(const AVornCharacter&)>& Test) const;
    // Moves a character to stand that far in front of another, facing it.
    static void PlaceInFrontOf(AVornCharacter& Character, const AVornCharacter& Other, double DistanceCm);
    static void AimAt(AVornCharacter& Character, const FVector& Target);

    AVornGameMode& Game;
};

// The scenes that the command line asks for. Each runs once per process.
class FVornMatchScenes final : public IVornMatchScenes
{
public:
    static std::unique_ptr<FVornMatchScenes> CreateIfAskedFor(AVornGameMode& Game);

    void Tick() override;

private:
    struct FRunning
    {
        const char* Switch;
        std::unique_ptr<FVornMatchScene> Scene;
    };

    std::vector<FRunning> Running;
};

using FVornMakeScene = std::unique_ptr<FVornMatchScene>(AVornGameMode&);
FVornMakeScene VornMakeKillcamScene, VornMakeShootZonesScene, VornMakePropsScene, VornMakeShowcaseScene;
