#pragma once

#include "Engine/Core/Types.h"

#include <functional>
#include <list>
#include <memory>
#include <string>

class IGameModule;

// Headless players on real sockets, who run, jump and shoot at each other in the town. Each is the game's own client
// with its own prediction; to fit 64 into one thread they share the town's collision, and do not animate each other.
class FLoadClients : FNonCopyable
{
public:
    FLoadClients(const std::string& Address, int32 Count);
    ~FLoadClients();

    // Plays at 60 frames a second. False when a client is dropped or the time is up first.
    bool PlayUntil(const std::function<bool()>& IsDone);
    bool HaveAllJoined() const;
    // During the last PlayUntil. On a busy machine it falls short, and the server then has fewer packets to read.
    double GetFrameRate() const { return FrameRate; }

private:
    struct FClient;

    // A few at a time, as the server lets them in.
    void StartMore();
    void Tick(float DeltaSeconds);

    const std::unique_ptr<IGameModule> Module;
    const std::string Address;
    std::list<FClient> Clients;
    double FrameRate = 0;
    bool bFailed = false;
};
