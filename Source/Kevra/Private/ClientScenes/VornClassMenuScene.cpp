/*
 * Brings a class menu to a chosen state from the command line, so that a page can be looked at
 * without clicking there. The static initializer at the end hands the start function to the menu
 * class, and the delayed pick holds the menu only weakly.
 */
#include "Engine/Core/CommandLine.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Text.h"
#include "Engine/Core/Ticker.h"
#include "Overlays/VornClassMenu.h"

namespace
{
constexpr double PickDelaySeconds = 4;

constexpr std::pair<const char*, EVornClassMenuPage> PagesByName[] = {
    {"secondary", EVornClassMenuPage::Secondary},
    {"perk", EVornClassMenuPage::Perk},
    {"character", EVornClassMenuPage::Character},
    {"rename", EVornClassMenuPage::Rename},
};

void PickSkin(SVornClassMenu& Menu, const FName& Skin)
{
    Menu.Change(&FVornClassDef::Character, Skin);
    const std::string& Error = Menu.GetErrorText();
    Log::Info("[class] menu-test: skin %s kiezen: %s", Skin.ToString(), Error.empty() ? "opgeslagen" : Error);
    Menu.SetPage(EVornClassMenuPage::Edit);
}

// -VornClassMenuPage=PAGE opens the class menu on that page of the first custom class. On the page "character",
// -VornClassMenuPick=N then picks the Nth skin.
void StartClassMenuScene(const std::shared_ptr<SVornClassMenu>& Menu)
{
    const std::optional<std::string> Wanted = CommandLine::GetValue<"VornClassMenuPage">();
    // Slots count from 0 with the stock ones first, so their number is the index of the first
    // custom class.
    if (!Wanted || !Menu->BeginEdit(VornLoadouts::StockSlotCount))
        return;

    // This name is not in the table because it opens a weapon category instead of setting a page.
    if (Str::Equals(*Wanted, "primary"))
        Menu->OpenCategory(EVornWeaponCategory::SMG);
    for (const auto& [Name, Page] : PagesByName)
        if (Str::Equals(*Wanted, Name))
            Menu->SetPage(Page);

    // The switch counts from 1, so 3 means index 2. A missing switch or a 0 gives -1, which
    // IsValidIndex turns down.
    const int64 SkinIndex = int64(CommandLine::GetInt<"VornClassMenuPick">().value_or(0)) - 1;
    if (Menu->GetPage() == EVornClassMenuPage::Character && IsValidIndex(VornLoadouts::SkinIds(), SkinIndex))
        Ticker::CallAfter(PickDelaySeconds, [Weak = std::weak_ptr(Menu), Skin = VornLoadouts::SkinIds()[SkinIndex]] {
            // If the menu was destroyed during the delay, the pick is dropped.
            if (const std::shared_ptr<SVornClassMenu> Open = Weak.lock())
                PickSkin(*Open, Skin);
        });
}

[[maybe_unused]] const bool Installed = [] {
    SVornClassMenu::OnOpenedForScenes() = StartClassMenuScene;
    return true;
}();
} // namespace
