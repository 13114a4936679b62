#pragma once

#include "Engine/Core/Clock.h"
#include "Engine/Widgets/Panels.h"
#include "Engine/Widgets/WidgetBuilder.h"

#include <string>
#include <string_view>

class FEngine;
struct FBrush;
class UWorld;

namespace VornLoadingScreen
{
// From then on the screen comes up with every level in which a map is hosted or joined.
void Install(FEngine& Engine);
// The map that the server is about to change to, so that the next loading screen can name it from its first frame.
void SetPendingMapName(std::string MapName);
// The map's picture at its own size, or null when it has none.
const FBrush* GetMapPreview(std::string_view MapName);
} // namespace VornLoadingScreen

// Covers a new level while its map is built, then fades and removes itself.
class SVornLoadingScreen : public SCompoundWidget
{
public:
    struct FArguments
    {
        // The viewport drops its widgets before their world ends.
        const UWorld* World = nullptr;
        // Empty on a client that has yet to hear of it.
        std::string MapName;
    };

    void Construct(const FArguments& Arguments);
    void Tick(float DeltaSeconds) override;

private:
    FWidgetRef MakeHeader() const;
    FWidgetRef MakeMapName() const;
    FWidgetRef MakeProgress() const;
    std::string GetTitleText() const;
    std::string GetStatusText() const;
    // Where the sweep's segment stands on its track now.
    FVector2D GetSweepTransform() const;
    void SetMap(std::string Name);
    void FollowGameState(double Now);
    void Fade(double Now);

    const UWorld* World = nullptr;
    std::string MapName;
    std::shared_ptr<SBox> PictureBox;

    // In platform time.
    const double OpenTime = FPlatformTime::Seconds();
    std::optional<double> HideAt, FadeStart;
};
