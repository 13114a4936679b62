#pragma once

#include "Engine/Widgets/Widget.h"
#include "Engine/World/Object.h"

class AVornPlayerController;

// Pending: the class menu.
class SVornClassMenu : public SCompoundWidget
{
public:
    struct FArguments
    {
        TWeakObjectPtr<AVornPlayerController> Owner;
        float AutoCloseSeconds = 0;
    };

    void Construct(const FArguments&) {}
};
