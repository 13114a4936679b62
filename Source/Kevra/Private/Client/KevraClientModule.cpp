#include "KevraGameModule.h"
#include "Menu/VornFailureMessages.h"
#include "Overlays/VornLoadingScreen.h"

namespace
{
// The game with its screens: the loading screen between levels and the menu's account of a failed connection.
class FKevraClientModule final : public FKevraGameModule
{
public:
    void StartupModule(FEngine& Engine) override
    {
        FKevraGameModule::StartupModule(Engine);
        VornLoadingScreen::Install(Engine);
        VornMenu::InstallNetworkFailureHandlers(Engine);
    }
};
} // namespace

std::unique_ptr<IGameModule> CreateGameModule()
{
    return std::make_unique<FKevraClientModule>();
}
