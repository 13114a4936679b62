#pragma once

#include "Engine/Widgets/Widget.h"
#include "Engine/World/Object.h"

class AVornPlayerController;

// Pending: the message of the day.
class SVornMotd : public SCompoundWidget
{
public:
    struct FArguments
    {
        std::string ServerName;
        std::string Text;
    };

    void Construct(const FArguments&) {}
};
