#pragma once

#include "Engine/Framework/Engine.h"
#include "Engine/Framework/GameModule.h"
#include "Support/Engine/TemporaryFolder.h"

#include <functional>

// The game's client inside this process, on a real socket.
class FUdpClient : FNonCopyable
{
public:
    explicit FUdpClient(const std::string& Url);

    void Tick();
    // False when the connection fails first.
    bool TickUntil(const std::function<bool()>& IsDone);
    bool Join();
    bool HearsFromServer();

    UWorld& World() const { return *Engine.GetWorld(); }

    std::string Failure;

private:
    const FTemporaryFolder Saved;
    const std::unique_ptr<IGameModule> Module = CreateGameModule();
    FEngine Engine{*Module, {}};
};
