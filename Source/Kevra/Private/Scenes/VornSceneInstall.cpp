/*
 * Fills in the scene hooks during static initialisation, so that code which knows only
 * FVornSceneHooks can start the scenes without including their headers.
 */
#include "Game/VornSceneHooks.h"
#include "Scenes/VornBotNavScene.h"
#include "Scenes/VornCharacterDiagnostics.h"
#include "Scenes/VornCharacterScenes.h"
#include "Scenes/VornMapScenes.h"
#include "Scenes/VornMatchScenes.h"

namespace
{
[[maybe_unused]] const bool Installed = [] {
    FVornSceneHooks& Hooks = FVornSceneHooks::Get();
    Hooks.StartScreenshotMode = StartScreenshotMode;
    Hooks.StartTriggerScenes = StartTriggerScenes;
    Hooks.StartCrowdScene = StartCrowdScene;
    Hooks.StartPlacementScenes = StartPlacementScenes;
    Hooks.StartBotNavScene = StartBotNavScene;
    Hooks.AddCharacterScenes = UVornCharacterScenes::AddIfAskedFor;
    Hooks.TickCharacterDiagnostics = VornCharacterDiagnostics::Tick;
    // The lambda converts the pointer to the interface that the hook returns; a null result, for
    // no scenes, stays null.
    Hooks.CreateMatchScenes = [](AVornGameMode& Game) -> std::unique_ptr<IVornMatchScenes> {
        return FVornMatchScenes::CreateIfAskedFor(Game);
    };
    return true;
}();
} // namespace
