#include "Engine/Core/Ini.h"
#include "Engine/Framework/GameModeBase.h"
#include "Engine/Framework/GameModule.h"

namespace
{
class FKevraModule final : public IGameModule
{
public:
    // Pending: start-up sets the crash context and installs the loading screen and the failure handlers.
    // Pending: the game's own game mode, the level's subsystems, and the options for --help.

    std::string GetLevelName() const override { return "/Game/Maps/VornBase"; }

    std::string GetVersion() const override
    {
        return Config::Game().GetString("/Script/EngineSettings.GeneralProjectSettings", "ProjectVersion").value_or("");
    }

    TSubclassOf<AGameModeBase> GetGameModeClass() const override { return ClassOf<AGameModeBase>; }
};
} // namespace

std::unique_ptr<IGameModule> CreateGameModule()
{
    return std::make_unique<FKevraModule>();
}
