#pragma once

#include "Engine/Widgets/Widget.h"
#include "Engine/World/Object.h"

class AVornPlayerController;

// Pending: the quick-message menu.
class SVornQuickMenu : public SCompoundWidget
{
public:
    struct FArguments
    {
        TWeakObjectPtr<AVornPlayerController> Owner;
    };

    void Construct(const FArguments&) {}
    void HandleKey(FKey) {}
};
