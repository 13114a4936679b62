/*
 * Puts a backdrop, a title and a footer around the list of key binds. Resetting and taking the
 * focus are passed on to List, which Build creates, so FocusList may be called only after Build
 * has run.
 */
#include "Menu/VornKeyBindsPage.h"

#include "Game/VornPlayerController.h"
#include "Menu/VornKeyBindsWidget.h"
#include "Menu/VornMenuBlocks.h"
#include "Player/VornKeyBinds.h"
#include "Sound/VornSounds.h"

using namespace VornMenu;

FWidgetRef SVornKeyBindsPage::Build()
{
    List = SNew<SVornKeyBinds>({GetOwner()});
    return UI::Overlay({
        MakeBackdrop(),
        MakeSavingPageTitle("KEY BINDINGS", &FVornKeyBinds::GetSaveError),
        FWidgetRef(List).Width(984).Margin(PageMargin, 252, 0, 156).AlignLeft(),
        MakePageFooter({MakeBackButton(), MakeKeyButton("Reset to defaults", "", [this] { List->ResetToDefaults(); })}),
    });
}

void SVornKeyBindsPage::FocusList()
{
    List->TakeKeyboardFocus();
}

void SVornKeyBindsPage::GoBack()
{
    VornSound::PlayUi("UI_Back");
    Menu->SetPage(EVornMenuPage::Settings);
}
