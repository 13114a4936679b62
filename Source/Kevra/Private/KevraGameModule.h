#pragma once

#include "Engine/Framework/GameModule.h"

// The game as both programs start it: its level, its version, its game mode and its options. The client's module adds
// what only a client has.
class FKevraGameModule : public IGameModule
{
public:
    void StartupModule(FEngine& Engine) override;
    std::string GetLevelName() const override;
    std::string GetVersion() const override;
    TSubclassOf<AGameModeBase> GetGameModeClass() const override;
    void PopulateLevel(UWorld& World) override;
    std::string GetClientOptions() const override;
    std::vector<FOptionHelp> GetOptions(bool bDedicatedServer) const override;
};
