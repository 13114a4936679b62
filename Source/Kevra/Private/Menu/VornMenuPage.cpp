#include "Menu/VornMenuPage.h"

#include "Menu/VornMenuBlocks.h"
#include "Player/VornPlayerController.h"

void SVornMenuPage::Construct(const FArguments& Arguments)
{
    Menu = Arguments.Menu;
    SetContent(Build());
}

FWidgetRef SVornMenuPage::MakeBackButton()
{
    return VornMenu::MakeKeyButton("Back", "Esc", [this] { GoBack(); });
}

const AVornPlayerState* SVornMenuPage::GetPlayerState() const
{
    return GetOwner() ? GetOwner()->GetVornPlayerState() : nullptr;
}
