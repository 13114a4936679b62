#pragma once

#include "Engine/World/Actor.h"

class AController;
class AGameStateBase;
class AHUD;
class APawn;
class APlayerController;
class APlayerState;
class ASpectatorPawn;
class ULocalPlayer;

// The rules of a level. It exists on servers only and is the level's first actor.
class AGameModeBase : public AActor
{
public:
    AGameModeBase();

    // The level: InitGame, then the game state is spawned and InitGameState runs, and later BeginPlay.
    void StartLevel(const std::string& MapName, const std::string& Options);

    // A player: PreLogin (remote players only; a text in ErrorMessage refuses), then Login, which runs InitNewPlayer
    // and PostLogin. Logout runs when any controller with a player state is destroyed, a bot's too.
    virtual void PreLogin(const std::string& Options, const std::string& Address, std::string& ErrorMessage);
    APlayerController* Login(FNetConnection& Connection, const std::string& Options);
    APlayerController* Login(ULocalPlayer& Player, const std::string& Options);
    virtual void Logout(AController* /*Exiting*/) {}

    // The player hears the reason, and is logged out at the end of the frame. False for the local player.
    bool KickPlayer(APlayerController* Player, const std::string& Reason);
    void ChangeName(AController* Controller, const std::string& NewName);
    virtual void RestartPlayer(AController* Controller);
    virtual bool CanSpectate(APlayerController* /*Viewer*/, APlayerState* /*Target*/) { return true; }

    int32 GetNumPlayers() const;

    TSubclassOf<AGameStateBase> GameStateClass;
    TSubclassOf<APlayerController> PlayerControllerClass;
    TSubclassOf<APlayerState> PlayerStateClass;
    TSubclassOf<AHUD> HUDClass;
    TSubclassOf<APawn> DefaultPawnClass;
    TSubclassOf<ASpectatorPawn> SpectatorClass;

    std::string OptionsString;
    int32 MaxPlayers = 24;

protected:
    virtual void InitGame(const std::string& /*MapName*/, const std::string& /*Options*/) {}
    virtual void InitGameState() {}
    // The player has an id already.
    virtual void InitNewPlayer(APlayerController* NewPlayer, const std::string& Options);
    virtual void PostLogin(APlayerController* NewPlayer);

private:
    APlayerController* SpawnPlayerController();
    APlayerController* FinishLogin(APlayerController& NewPlayer, const std::string& Options);

    int32 LastPlayerId = 0;
};
