/*
 * Builds the Choose, Edit and Category pages, whose rows lead to other pages or pick a class. Each
 * page is put together from the menu's current members and passed to MakePage. Pointing at a class
 * or category row swaps the contents of DetailBox, while clicking goes on to the actions of the
 * menu. Row numbers and key caps follow the same tables that the key handler indexes, so a change
 * of order in a table moves both together.
 */
#include "Engine/Core/Printf.h"
#include "Game/VornPlayerController.h"
#include "Game/VornPlayerState.h"
#include "Overlays/VornClassMenu.h"
#include "Overlays/VornClassMenuPanels.h"
#include "Overlays/VornClassMenuTexts.h"
#include "Sound/VornSounds.h"

#include <utility>

using namespace VornClassMenu;
using namespace VornUI;

namespace
{
std::string GetCustomSlotName(int32 Slot)
{
    // The slot right after the stock ones has Slot equal to StockSlotCount and becomes Custom 1.
    return Printf("Custom %d", Slot - VornLoadouts::StockSlotCount + 1);
}

std::string GetLockText(const FVornClassEntry& Entry)
{
    if (!Entry.bLocked)
        return {};
    // A prestige requirement hides the level, so a class that needs prestige 2 and level 10 reads
    // as Prestige 2.
    return Entry.PrestigeNeeded > 0 ? Printf("Prestige %d", Entry.PrestigeNeeded)
                                    : Printf("Level %d", Entry.UnlockLevel);
}

FWidgetRef MakeCategoryDetail(const FCategory& Category)
{
    return MakeTextDetail(Category.Title, Category.Description);
}
} // namespace

FWidgetRef SVornClassMenu::BuildChoosePage()
{
    const auto StockRows = UI::Column(), CustomRows = UI::Column();
    // Classes keep their list order within the two groups, whatever way stock and custom entries
    // are mixed.
    for (const FVornClassEntry& Entry : Classes)
        (Entry.bCustom ? CustomRows : StockRows).Add(MakeClassRow(Entry));

    // The player state may be missing even with an owner, and the page then speaks of the next
    // spawn.
    const AVornPlayerState* Player = Owner ? Owner->GetVornPlayerState() : nullptr;
    return MakePage({
        .Eyebrow = Player && Player->IsZombie() ? "Next round as hunter" : "Next spawn",
        .Title = "Choose Class",
        .List = UI::Column({
            StockRows,
            MakeDivider(),
            CustomRows,
            MakeDivider(),
            MakeOptionRow({.Key = "Y", .Label = "Killstreak", .OnClick = [this] { UseKillstreak(); }}),
            MakeOptionRow({.Key = "Z", .Label = "Zombie Knife", .OnClick = [this] { TakeKnife(); }}),
        }),
        .Detail = MakeShownClassDetail(),
        .Hints = MakeHints({{"1-5", "Stock"}, {"6-C", "Custom"}, {"Esc", "Close"}}),
    });
}

FWidgetRef SVornClassMenu::MakeClassRow(const FVornClassEntry& Entry)
{
    // Copied for the lambdas, because Entry belongs to Classes, which a refresh replaces while the
    // row may still exist.
    const int32 Slot = Entry.Slot;
    return MakeOptionRow({
        .Key = std::string(SlotKeys[Slot].GetDisplayName()),
        .Label = Entry.Def.Name.empty() ? GetCustomSlotName(Slot) : Entry.Def.Name,
        .Info = GetLockText(Entry),
        .bDimmed = Entry.bLocked,
        .IsSelected = [this, Slot] { return Owner && Owner->SelectedClass == Slot; },
        .OnClick = [this, Slot] { SelectSlot(Slot, "click"); },
        .OnHover = [this, Slot] { ShowSlot(Slot); },
        .Extra = Entry.bCustom ? MakeEditButton(Entry) : FWidgetRef(),
    });
}

FWidgetRef SVornClassMenu::MakeEditButton(const FVornClassEntry& Entry)
{
    const auto Button = UI::Button(TextTintButtonStyle())
                            .EnabledIf(!Entry.bLocked)
                            .OnHover([] { VornSound::PlayUi("UI_Hover"); })
                            .OnClick(Guarded([this, Slot = Entry.Slot] { BeginEdit(Slot); }));
    return Button.Padding(12, 3.6)[MakeText("Edit", 11, Entry.bLocked ? Palette::TextFaint : Palette::Text)];
}

FWidgetRef SVornClassMenu::MakeShownClassDetail() const
{
    const FVornClassEntry* Entry = VornLoadouts::FindClass(Classes, ShownSlot);
    // Slot -1 finds no class, which leaves the detail side empty.
    if (!Entry)
        return {};
    return Entry->bLocked ? MakeLockedClassDetail(*Entry) : MakeClassDetail(Entry->Def, IsNarrowScreen());
}

void SVornClassMenu::ShowSlot(int32 Slot)
{
    // Rebuilds the details just when the slot changes, so coming back to the row already shown
    // costs nothing.
    if (std::exchange(ShownSlot, Slot) != Slot)
        DetailBox->SetContent(MakeShownClassDetail());
}

FWidgetRef SVornClassMenu::BuildEditPage()
{
    const auto Rows = UI::Column();
    int32 Number = 0;
    // Field is captured by reference below, which works because it refers to an entry of
    // EditFields and not to a copy in the loop.
    for (const FEditField& Field : EditFields)
        Rows.Add(MakeOptionRow({.Key = std::to_string(++Number),
                                .Label = Field.Label,
                                .Info = Field.GetValue(EditedClass),
                                .OnClick = [this, &Field] { ClickTo(Field.Page); }}));
    return MakePage({
        .Eyebrow = "Edit class · " + GetCustomSlotName(EditingSlot),
        .Title = EditedClass.Name,
        .List = Rows,
        .Detail = MakeClassDetail(EditedClass, IsNarrowScreen()),
        .Hints = MakeHints({{"1-6", "Change"}, {"Esc", "Back"}}),
    });
}

FWidgetRef SVornClassMenu::BuildCategoryPage()
{
    const auto Rows = UI::Column();
    for (int32 Position = 0; Position < Num(PrimaryCategories); ++Position)
        Rows.Add(MakeCategoryRow(Position));
    return MakePage({
        .Eyebrow = EditedClass.Name,
        .Title = "Primary Weapon",
        .List = Rows,
        .Detail = MakeCategoryDetail(GetCategory(CategoryChoice)),
        .Hints = MakeHints({{"1-6", "Category"}, {"Esc", "Back"}}),
    });
}

FWidgetRef SVornClassMenu::MakeCategoryRow(int32 Position)
{
    const FCategory& Category = PrimaryCategories[Position];
    const int32 Count = Num(VornLoadouts::GetPrimaryChoices(Category.Id));
    const auto Show = [this, &Category] {
        // Pointing at a row also selects it, since CategoryChoice drives the selection mark as
        // well as the details. The exchange skips a rebuild when the category stays the same.
        if (std::exchange(CategoryChoice, Category.Id) != Category.Id)
            DetailBox->SetContent(MakeCategoryDetail(Category));
    };
    // A category without weapons stays in the list, dimmed, so the numbers of the rows after it do
    // not shift.
    return MakeOptionRow({
        .Key = std::to_string(Position + 1),
        .Label = Category.Title,
        .Info = Count > 0 ? Printf("%d weapons", Count) : "Empty",
        .bDimmed = Count == 0,
        .IsSelected = [this, &Category] { return CategoryChoice == Category.Id; },
        .OnClick = [this, &Category, Count] { Count > 0 ? OpenCategory(Category.Id) : VornSound::PlayUi("UI_Error"); },
        .OnHover = Show,
    });
}
