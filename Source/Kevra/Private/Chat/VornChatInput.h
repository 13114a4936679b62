/*
 * A chat box widget that ignores its arguments and any text set on it, and hands out itself as its
 * input box.
 */
#pragma once

#include "Engine/Widgets/Widget.h"
#include "Engine/World/Object.h"

class AVornPlayerController;

// Pending: the chat box.
class SVornChatInput : public SCompoundWidget
{
public:
    struct FArguments
    {
        TWeakObjectPtr<AVornPlayerController> Owner;
        bool bTeam = false;
    };

    void Construct(const FArguments&) {}
    std::shared_ptr<SWidget> GetInputBox() { return shared_from_this(); }
    void SetInputText(const std::string&) {}
};
