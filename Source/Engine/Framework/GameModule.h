#pragma once

#include "Engine/World/Object.h"

#include <string>
#include <vector>

class AGameModeBase;
class FEngine;
class UWorld;

// One line of --help.
struct FOptionHelp
{
    std::string Usage; // "-Port=N"
    std::string Text;
};

// What the engine asks of the game.
class IGameModule
{
public:
    virtual ~IGameModule() = default;

    // Once per engine, before its first level: the place to subscribe to its events.
    virtual void StartupModule(FEngine&) {}

    // The game's one level: where a program starts without a URL, and where a client returns after a failure.
    virtual std::string GetLevelName() const = 0;
    // Programs of different versions refuse each other.
    virtual std::string GetVersion() const = 0;

    // A client makes one too, without spawning it, to learn the HUD and spectator classes.
    virtual TSubclassOf<AGameModeBase> GetGameModeClass() const = 0;
    // On every machine, after the game mode's StartLevel and before play begins: what the level itself holds, such as
    // subsystems and unreplicated actors.
    virtual void PopulateLevel(UWorld&) {}

    virtual std::vector<FOptionHelp> GetOptions([[maybe_unused]] bool bDedicatedServer) const { return {}; }

    // "?Key=Value" options that a client started with a bare server address gives that server, such as the player's
    // own name. An option of the address itself wins.
    virtual std::string GetClientOptions() const { return {}; }
};

// Defined by the game.
std::unique_ptr<IGameModule> CreateGameModule();
