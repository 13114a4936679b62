#pragma once

#include "Engine/Net/NetServer.h"

class FEngine;

// Ties a server's connections to the game mode and to the controllers that it makes for them.
class FPlayerLogins final : public ILoginHandler
{
public:
    explicit FPlayerLogins(FEngine& InEngine) : Engine(InEngine) {}

    // Once a frame: carries out kicks and publishes pings.
    void Update(const FNetServer& Server, float DeltaSeconds);

private:
    std::string ApproveLogin(const FNetConnection& Connection, const std::string& Options) override;
    void OnPlayerJoined(FNetConnection& Connection, const std::string& Options) override;
    void OnPlayerLeft(FNetConnection& Connection) override;

    FEngine& Engine;
    float SecondsSincePings = 0;
};
