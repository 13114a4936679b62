#pragma once

#include "Engine/Core/Text.h"
#include "Game/VornCharacter.h"
#include "Game/VornGameMode.h"
#include "Game/VornGameState.h"
#include "Game/VornPlayerController.h"
#include "Game/VornPlayerState.h"
#include "Support/Engine/Sandbox.h"
#include "Support/Engine/TestSession.h"
#include "Support/Game/FreshProfile.h"

class FFakeBackend;

// One player's client in a test match. Everything is looked up afresh, so it holds through deaths and map changes.
struct FTestPlayer
{
    // On his own machine.
    AVornPlayerController& Controller() const { return *Machine.GetController<AVornPlayerController>(); }
    AVornCharacter* Character() const { return Machine.GetPawn<AVornCharacter>(); }
    AVornGameState& GameState() const { return *Machine.GetWorld().GetGameState<AVornGameState>(); }
    FViewport& Viewport() const { return *Controller().GetViewport(); }
    int32 Id() const { return Controller().GetPlayerId(); }
    bool HasChatLine(std::string_view Text) const;

    FTestMachine& Machine;
};

// The whole game in one process: a dedicated server and its clients, with the real content but on the map "arena", a
// flat floor at height 0 with a wall across X = WallX. A second map, "yard", is the same. There is no join overlay.
//
//     FTestMatch Match({"-VornTestNoSpread"});
//     Match.Start();
//     const FTestPlayer Anna = Match.Join("Anna", {.LagMs = 100});
//     const int32 Bot = Match.AddStandingBot();
//     Match.StartRound({Bot});
class FTestMatch : FNonCopyable
{
public:
    static constexpr double WallX = -2540;
    // Among the switches, it brings the join overlay back.
    static constexpr const char* WithJoinOverlay = "-WithJoinOverlay";

    explicit FTestMatch(std::vector<std::string> Switches = {}, const FFakeBackend* Backend = nullptr);

    // Options are those of a URL.
    FTestMachine& Start(const std::string& Options = "");
    FTestPlayer Join(const std::string& Name, FLinkConditions Link = {}, const std::string& Options = "");
    // A bot that does not think. Answers its player id.
    int32 AddStandingBot();
    // Runs until a round is under way with these zombies, everybody else a hunter, and all past their spawn guards.
    void StartRound(const std::vector<int32>& ZombieIds);
    // The same with a bystander for each side in a far corner: in a smaller round only bashes hurt.
    void StartFullRound(std::vector<int32> ZombieIds);
    // Stands a player on the floor, and gives his client the time to hear of it.
    void Place(int32 PlayerId, double X, double Y, double Yaw = 0);

    // On the server.
    AVornGameMode& Game() const { return *Server->GetGameMode<AVornGameMode>(); }
    FVornRulesPlayer& Record(int32 PlayerId) const { return *Game().Rules.FindPlayer(PlayerId); }
    AVornCharacter& Character(int32 PlayerId) const { return *Game().FindCharacterById(PlayerId); }

    // Of all the machines together.
    bool Logged(std::string_view Text) const { return Sandbox.GetLog().find(Text) != std::string::npos; }
    int32 CountLogged(std::string_view Text) const { return Num(Str::Split(Sandbox.GetLog(), Text, false)) - 1; }

    FSandbox Sandbox;
    FFreshProfile Profile;
    FTestSession Session{CreateGameModule()};
    FTestMachine* Server = nullptr;
};
