#pragma once

#include "Engine/Widgets/Widget.h"
#include "Engine/World/Object.h"

class AVornPlayerController;

// Pending: the main menu and the Esc menu.
class SVornMenu : public SCompoundWidget
{
public:
    struct FArguments
    {
        TWeakObjectPtr<AVornPlayerController> Owner;
        bool bFrontEnd = false;
    };

    void Construct(const FArguments&) {}
};
