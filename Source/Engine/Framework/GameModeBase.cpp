/*
 * Starts a level and lets its players in. StartLevel registers the mode with the world and spawns
 * the game state between two hooks for subclasses. Both forms of Login share one path: a
 * controller is spawned unfinished, tied to its connection or local player, given a player state
 * and an id, and only then finished, named and, through PostLogin, given a pawn.
 */
#include "Engine/Framework/GameModeBase.h"

#include "Engine/Framework/GameStateBase.h"
#include "Engine/Framework/HUD.h"
#include "Engine/Framework/PlayerController.h"
#include "Engine/Framework/PlayerState.h"
#include "Engine/Framework/SpectatorPawn.h"
#include "Engine/World/World.h"

namespace
{
// Ids from here on are left to the game, for its bots.
constexpr int32 PlayerIdLimit = 1000000;
} // namespace

AGameModeBase::AGameModeBase()
    : GameStateClass(ClassOf<AGameStateBase>), PlayerControllerClass(ClassOf<APlayerController>),
      PlayerStateClass(ClassOf<APlayerState>), HUDClass(ClassOf<AHUD>), DefaultPawnClass(ClassOf<APawn>),
      SpectatorClass(ClassOf<ASpectatorPawn>)
{
}

void AGameModeBase::StartLevel(const std::string& MapName, const std::string& Options)
{
    // Set first, so that the hooks and the actors spawned below can reach the mode through the
    // world. InitGame runs before the spawn and may still change GameStateClass.
    GetWorld()->GameMode = this;
    OptionsString = Options;
    InitGame(MapName, Options);
    GetWorld()->SpawnActor(GameStateClass);
    InitGameState();
}

void AGameModeBase::PreLogin(const std::string&, const std::string&, std::string& ErrorMessage)
{
    // LastPlayerId + 1 is the id of the next login, so 999999 is the highest that passes this
    // check. Ids are not reused when a player leaves.
    if (GetNumPlayers() >= MaxPlayers || LastPlayerId + 1 >= PlayerIdLimit)
        ErrorMessage = "Server full.";
}

APlayerController* AGameModeBase::Login(FNetConnection& Connection, const std::string& Options)
{
    APlayerController* NewPlayer = SpawnPlayerController();
    NewPlayer->NetConnection = &Connection;
    return FinishLogin(*NewPlayer, Options);
}

APlayerController* AGameModeBase::Login(ULocalPlayer& Player, const std::string& Options)
{
    APlayerController* NewPlayer = SpawnPlayerController();
    NewPlayer->SetLocalPlayer(Player, *this);
    return FinishLogin(*NewPlayer, Options);
}

APlayerController* AGameModeBase::SpawnPlayerController()
{
    // Construction is deferred because the connection or local player, the player state and the id
    // must be in place before FinishSpawning.
    return GetWorld()->SpawnActor(PlayerControllerClass, {}, {.bDeferConstruction = true});
}

APlayerController* AGameModeBase::FinishLogin(APlayerController& NewPlayer, const std::string& Options)
{
    NewPlayer.InitPlayerState();
    NewPlayer.PlayerState->SetPlayerId(++LastPlayerId);
    NewPlayer.FinishSpawning();
    InitNewPlayer(&NewPlayer, Options);
    PostLogin(&NewPlayer);
    return &NewPlayer;
}

void AGameModeBase::InitNewPlayer(APlayerController* NewPlayer, const std::string&)
{
    ChangeName(NewPlayer, "Player");
}

void AGameModeBase::PostLogin(APlayerController* NewPlayer)
{
    RestartPlayer(NewPlayer);
}

void AGameModeBase::RestartPlayer(AController* Controller)
{
    // A controller that still has a pawn keeps it, so a second call spawns nothing.
    if (!Controller->GetPawn())
        Controller->Possess(GetWorld()->SpawnActor(DefaultPawnClass));
}

bool AGameModeBase::KickPlayer(APlayerController* Player, const std::string& Reason)
{
    if (!IsValid(Player) || Player->IsLocalController())
        return false;
    // The first reason stands: a repeated kick still returns true, but sends the player nothing
    // more.
    if (!Player->PendingKickReason)
    {
        Player->ClientWasKicked(Reason);
        Player->PendingKickReason = Reason;
    }
    return true;
}

void AGameModeBase::ChangeName(AController* Controller, const std::string& NewName)
{
    if (Controller && Controller->PlayerState && !NewName.empty())
        Controller->PlayerState->SetPlayerName(NewName);
}

int32 AGameModeBase::GetNumPlayers() const
{
    // Counts player controllers, the local player's included; controllers of other classes take up
    // none of the MaxPlayers places.
    return Num(GetWorld()->GetActors<APlayerController>());
}
