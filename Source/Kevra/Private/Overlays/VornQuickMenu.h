#pragma once

#include "Engine/Core/Clock.h"
#include "Engine/Widgets/Panels.h"
#include "Engine/Widgets/WidgetBuilder.h"
#include "Engine/World/Object.h"

#include <optional>
#include <string>
#include <vector>

class AVornPlayerController;

// Sends a fixed line to the team with two number keys: one for the group, one for the message. The game keeps the
// input meanwhile, so the controller hands the menu its keys.
class SVornQuickMenu : public SCompoundWidget
{
public:
    struct FArguments
    {
        TWeakObjectPtr<AVornPlayerController> Owner;
    };

    void Construct(const FArguments& Arguments);
    void HandleKey(FKey Key);
    void Tick(float DeltaSeconds) override;
    // The panel's lower edge in pixels, as last laid out; nothing before that.
    std::optional<double> GetPanelBottomPixels() const;

    static std::vector<std::string> GetGroupNames();
    // Nothing for a group that does not exist.
    static std::vector<std::string> GetGroupMessages(int32 Group);
    // 0 to 8 for the digits 1 to 9 of the top row, else -1.
    static int32 KeyToIndex(FKey Key);

private:
    static constexpr int32 GroupList = -1;

    void SetGroup(int32 NewGroup);
    FWidgetRef BuildList() const;
    void GoBack();
    void PickGroup(int32 Index);
    void Send(const char* Message);

    TWeakObjectPtr<AVornPlayerController> Owner;
    std::shared_ptr<SBox> ListBox;
    int32 Group = GroupList;
    const double OpenTime = FPlatformTime::Seconds();
    double ListOpenTime = 0;
};
