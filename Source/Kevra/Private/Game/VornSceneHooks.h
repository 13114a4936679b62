#pragma once

#include <functional>
#include <memory>

class AVornCharacter;
class AVornGameMode;
class AVornMap;
class AVornMapRules;
class AVornPlayerController;
class UWorld;

// The developer scenes that a game mode runs, once a frame.
class IVornMatchScenes
{
public:
    virtual ~IVornMatchScenes() = default;
    virtual void Tick() = 0;
};

// Where the developer scenes join the game. They fill these in as the program starts (the game is built as object
// libraries, so the linker drops none of them); a hook left empty does nothing.
struct FVornSceneHooks
{
    std::function<void(AVornMap&)> StartScreenshotMode, StartTriggerScenes;
    std::function<void(AVornMapRules&)> StartCrowdScene, StartPlacementScenes;
    std::function<void(UWorld&)> StartBotNavScene;
    std::function<void(AVornCharacter&)> AddCharacterScenes, TickCharacterDiagnostics;
    std::function<std::unique_ptr<IVornMatchScenes>(AVornGameMode&)> CreateMatchScenes;
    // Only for the player at this machine.
    std::function<void(AVornPlayerController&)> StartControllerScenes, OnClassMenuRequested;

    static FVornSceneHooks& Get();
};
