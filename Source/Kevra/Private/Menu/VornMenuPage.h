#pragma once

#include "Engine/Widgets/WidgetBuilder.h"
#include "Menu/VornMenu.h"

class AVornPlayerState;

// One page of the menu, which owns it.
class SVornMenuPage : public SCompoundWidget
{
public:
    struct FArguments
    {
        SVornMenu* Menu = nullptr;
    };

    void Construct(const FArguments& Arguments);
    // What Esc does.
    virtual void GoBack() {}
    // What Enter does outside a text box; false when that is nothing.
    virtual bool Confirm() { return false; }

protected:
    virtual FWidgetRef Build() = 0;
    FWidgetRef MakeBackButton();

    // Either may be null.
    AVornPlayerController* GetOwner() const { return Menu->GetOwner(); }
    const AVornPlayerState* GetOwnerPlayerState() const;

    SVornMenu* Menu = nullptr;
};
