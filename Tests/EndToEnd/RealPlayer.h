#pragma once

#include "Support/Engine/Program.h"
#include "Support/Engine/VirtualDisplay.h"

#include <gtest/gtest.h>

// In pixels of a real player's window.
struct FSpot
{
    int32 X = 0, Y = 0;
};

// As actions of xdotool.
std::string ClickOn(FSpot Spot);

namespace MainMenu
{
constexpr FSpot Name{540, 52}, MoreBots{162, 157}, StartGame{96, 185}, JoinGame{84, 221}, Settings{80, 243},
    Quit{64, 267};
// After a failure the host's options are folded away.
constexpr FSpot JoinGameAgain{84, 147};
} // namespace MainMenu

// Somebody at the keyboard and mouse of a real client, on a display of his own. The test follows him by the client's
// log, in order (see FProgram::ReadUntil). What does not come about throws, which fails the test with the log's end.
class FRealPlayer
{
public:
    explicit FRealPlayer(std::vector<std::string> Arguments = {});

    // Actions are those of xdotool.
    void Do(const std::string& Actions) const;
    void Click(FSpot Spot) const { Do(ClickOn(Spot)); }
    // Over what the focused field holds.
    void Type(const std::string& Text) const;

    std::string Await(const std::string& Pattern);
    // Why he is back in the main menu.
    std::string AwaitMenuMessage();
    // For what the game ignores for a moment, as a screen that has just opened does a key.
    std::string RepeatUntil(const std::string& Actions, const std::string& Pattern);

    // These begin in the main menu.
    void SetName(const std::string& Name) const;
    void JoinServer(FSpot JoinButton, const std::string& Address, const std::string& Password = "") const;

    void PassJoinOverlay();
    // As a Heavy Gunner if he is asked for a class: of the class keys, only this one does nothing in play.
    void EnterField();
    void Say(const std::string& Line, bool bTeam = false);
    // Leaves the console open.
    void RunInConsole(const std::string& Line);

    const FVirtualDisplay Display;
    FProgram Client;
};

// As FRealPlayer::Await, for any program.
std::string Await(FProgram& Program, const std::string& Pattern);
