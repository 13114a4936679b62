#pragma once

#include "Engine/Widgets/Widget.h"
#include "Engine/World/Object.h"

class AVornPlayerController;

// Pending: the join overlay.
class SVornJoinOverlay : public SCompoundWidget
{
public:
    struct FArguments
    {
        TWeakObjectPtr<AVornPlayerController> Owner;
        std::string ServerName;
        std::string Motd;
    };

    void Construct(const FArguments&) {}
};
