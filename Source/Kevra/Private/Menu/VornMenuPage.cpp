/*
 * Gives the pages of the menu their common construction, Back button and player lookup.
 */
#include "Menu/VornMenuPage.h"

#include "Game/VornPlayerController.h"
#include "Menu/VornMenuBlocks.h"

void SVornMenuPage::Construct(const FArguments& Arguments)
{
    // Menu comes first because Build may already reach the owner through it.
    Menu = Arguments.Menu;
    SetContent(Build());
}

FWidgetRef SVornMenuPage::MakeBackButton()
{
    return VornMenu::MakeKeyButton("Back", "Esc", [this] { GoBack(); });
}

const AVornPlayerState* SVornMenuPage::GetOwnerPlayerState() const
{
    return GetOwner() ? GetOwner()->GetVornPlayerState() : nullptr;
}
