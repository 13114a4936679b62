/*
 * Turns keys, clicks and pointer moves into menu actions, and edits into saved classes. Keys go
 * through OnKeyDown and clicks through Guarded, and both ignore input that comes too soon after
 * opening. Picks on the pages end in Change or ConfirmRename, which fill a candidate copy and hand
 * it to ApplyEdit, and that asks the owner to save it. Several actions use Owner unchecked, so
 * they rely on the check made by the key handler or the guarded click.
 */
#include "Engine/Core/Log.h"
#include "Engine/Core/Text.h"
#include "Engine/Widgets/Viewport.h"
#include "Game/VornPlayerController.h"
#include "Overlays/VornClassMenu.h"
#include "Overlays/VornClassMenuTexts.h"
#include "Player/VornKeyBinds.h"
#include "Sound/VornSounds.h"

#include <utility>

using namespace VornClassMenu;

namespace
{
// The menu opens in the middle of a fight, over keys that are meant for the game.
constexpr double InputGuardSeconds = 0.3;
} // namespace

bool SVornClassMenu::IsPastInputGuard() const
{
    return FPlatformTime::Seconds() - OpenTime > InputGuardSeconds;
}

SVornClassMenu::FAction SVornClassMenu::Guarded(FAction Action, bool bStopsCountdown)
{
    return [=, this] {
        // Tested at the time of the click, not when the row is built. bInteracted is set by a
        // mouse move or an accepted key, so a click with neither before it runs nothing.
        if (!Owner || !bInteracted || !IsPastInputGuard())
            return;
        if (bStopsCountdown)
            AutoCloseDeadline.reset();
        Action();
    };
}

bool SVornClassMenu::OnMouseButtonDown(const FPointerEvent&)
{
    // Stops the countdown even within the input guard, but does not set bInteracted.
    AutoCloseDeadline.reset();
    return false;
}

bool SVornClassMenu::OnMouseMove(const FPointerEvent&)
{
    bInteracted = true;
    // The first move on a page runs the hover that was held back. It is taken out of the member
    // before the call, so it runs once and may itself store a new one.
    if (!std::exchange(bPointerMoved, true) && PendingHover)
        std::exchange(PendingHover, {})();
    return false;
}

bool SVornClassMenu::OnKeyDown(const FKeyEvent& Event)
{
    // Reported as handled, so that early and repeated keys do not travel on past the menu.
    if (!Owner || Event.bRepeat || !IsPastInputGuard())
        return true;
    AutoCloseDeadline.reset();
    bInteracted = true;

    // The order below settles conflicts: going back comes first, then the Choose keys, then chat.
    // A chat key that is also a slot key therefore picks the slot on the Choose page.
    if (Event.Key == EKeys::Escape || (Page == EPage::Choose && FVornKeyBinds::IsBound("classmenu", Event.Key)))
    {
        GoBack();
        return true;
    }
    if (Page == EPage::Choose && HandleChooseKey(Event.Key))
        return true;
    if (OpenChatFor(Event.Key))
        return true;
    // Unused keys are left to others here, since no numbered rows remain to be tried.
    if (Page == EPage::Choose)
        return false;
    const int32 Position = IndexOf(SlotKeys, Event.Key);
    return Position >= 0 && Position < NumberKeyCount && HandleNumberKey(Position);
}

bool SVornClassMenu::OpenChatFor(FKey Key)
{
    // A key bound to both chats opens the team chat.
    const bool bTeam = FVornKeyBinds::IsBound("teamchat", Key);
    if ((!bTeam && !FVornKeyBinds::IsBound("chat", Key)) || GetViewport()->IsTextFieldFocused())
        return false;
    // On the next frame: the character that this key types is not the chat line's first.
    AVornPlayerController* Player = Owner.Get();
    Player->GetWorldTimerManager().SetTimer(Player, 0, [Player, bTeam] { Player->OpenChat(bTeam); });
    return true;
}

bool SVornClassMenu::HandleChooseKey(FKey Key)
{
    if (Key == EKeys::Y || Key == EKeys::Z)
    {
        VornSound::PlayUi("UI_Click");
        Key == EKeys::Y ? UseKillstreak() : TakeKnife();
        return true;
    }
    const int32 Slot = IndexOf(SlotKeys, Key);
    if (Slot >= 0)
        SelectSlot(Slot, Key.GetDisplayName());
    return Slot >= 0;
}

bool SVornClassMenu::HandleNumberKey(int32 Position)
{
    // Position counts from 0, so the row numbered 3 is Position 2. A number beyond the list is
    // reported as unhandled.
    const auto PickFrom = [Position](const auto& Choices, const auto& Pick) {
        if (!IsValidIndex(Choices, Position))
            return false;
        Pick(Choices[Position]);
        return true;
    };

    switch (Page)
    {
    case EPage::Edit: return PickFrom(EditFields, [this](const FEditField& Field) { ClickTo(Field.Page); });
    case EPage::Category:
        return PickFrom(PrimaryCategories, [this](const FCategory& Category) { OpenCategory(Category.Id); });
    case EPage::Primary:
    case EPage::Secondary: return PickFrom(GetWeaponChoices(), [this](const auto& Card) { PickWeapon(Card); });
    case EPage::Perk: return PickFrom(GetPerkRows(), [this](const UVornPerkData* Perk) { PickPerk(*Perk); });
    case EPage::Character:
        return PickFrom(VornLoadouts::SkinIds(), [this](const FName& Id) { Change(&FVornClassDef::Character, Id); });
    // The Hat page has a single choice that changes nothing, so picking it just leads back.
    case EPage::Hat: return PickFrom(std::array{NAME_None}, [this](const FName&) { ClickTo(EPage::Edit); });
    default: return false;
    }
}

void SVornClassMenu::GoBack()
{
    VornSound::PlayUi("UI_Back");
    if (Page == EPage::Choose)
        return CloseMenu();
    // The Choose page draws its rows from Classes, which must hold the saved edits before it is
    // built.
    if (Page == EPage::Edit)
        RefreshClasses();
    // Primary goes back to Category, Category to Edit, and Edit to Choose; Secondary skips the
    // categories, as it was opened from Edit.
    SetPage(Page == EPage::Edit ? EPage::Choose : Page == EPage::Primary ? EPage::Category : EPage::Edit);
}

void SVornClassMenu::ClickTo(EPage NewPage)
{
    VornSound::PlayUi("UI_Click");
    SetPage(NewPage);
}

void SVornClassMenu::SelectSlot(int32 Slot, std::string_view Via)
{
    Log::Info("[class] menu: slot %d gekozen via %s (%.1f s na openen)", Slot, Via,
              FPlatformTime::Seconds() - OpenTime);
    const FVornClassEntry* Entry = VornLoadouts::FindClass(Classes, Slot);
    // A locked or unknown slot keeps the menu open and shows what there is to tell about it.
    if (!Entry || Entry->bLocked)
    {
        VornSound::PlayUi("UI_Error");
        return ShowSlot(Slot);
    }
    VornSound::PlayUi("UI_Confirm");
    Owner->SelectClassSlot(Slot);
    CloseMenu();
}

void SVornClassMenu::UseKillstreak()
{
    Owner->ServerUseKillstreak();
    CloseMenu();
}

void SVornClassMenu::TakeKnife()
{
    Owner->SelectKnife();
    CloseMenu();
}

bool SVornClassMenu::BeginEdit(int32 Slot)
{
    const FVornClassEntry* Entry = VornLoadouts::FindClass(Classes, Slot);
    if (!Entry || Entry->bLocked || !Entry->bCustom)
    {
        VornSound::PlayUi("UI_Error");
        return false;
    }
    EditingSlot = Slot;
    EditedClass = Entry->Def;
    ErrorText.clear();
    ClickTo(EPage::Edit);
    return true;
}

void SVornClassMenu::OpenCategory(EVornWeaponCategory Category)
{
    CategoryChoice = Category;
    ClickTo(EPage::Primary);
}

void SVornClassMenu::PickWeapon(const FVornWeaponCard& Card)
{
    if (!Card.bHasMesh || !VornLoadouts::CanUseWeapon(Card.Id, GetProgress()))
        return VornSound::PlayUi("UI_Error");
    Change(Page == EPage::Secondary ? &FVornClassDef::Secondary : &FVornClassDef::Primary, Card.Id);
}

bool SVornClassMenu::IsPerkLocked(const UVornPerkData& Perk) const
{
    // RankIndex counts from 0 and UnlockRank from 1: with index 3 a perk of rank 4 is open and one
    // of rank 5 is locked.
    return GetProgress().RankIndex + 1 < Perk.UnlockRank;
}

void SVornClassMenu::PickPerk(const UVornPerkData& Perk)
{
    IsPerkLocked(Perk) ? VornSound::PlayUi("UI_Error") : SetPerkAndApply(Perk.Id);
}

void SVornClassMenu::SetPerkAndApply(const FName& Perk)
{
    Change(&FVornClassDef::Perk, Perk);
}

void SVornClassMenu::SetCharacterAndApply(const FName& Skin)
{
    Change(&FVornClassDef::Character, Skin);
}

// Skins that look the same read as one.
bool SVornClassMenu::IsCharacterRowSelected(const FName& Skin) const
{
    return SkinLabel(Skin) == SkinLabel(EditedClass.Character);
}

void SVornClassMenu::Change(FName FVornClassDef::*Field, const FName& Id)
{
    // Works on a copy, so a refused change leaves EditedClass as it is stored.
    FVornClassDef Candidate = EditedClass;
    Candidate.*Field = Id;
    ApplyEdit(Candidate);
}

void SVornClassMenu::ConfirmRename()
{
    FVornClassDef Candidate = EditedClass;
    // Trimmed before it is cut, so leading spaces use up none of the length, and a name of spaces
    // alone counts as empty.
    Candidate.Name = Str::Left(Str::Trim(RenameBox->GetText()), VornLoadouts::MaxTypedNameLength);
    if (Candidate.Name.empty())
        ErrorText = "A class needs a name";
    else
        ApplyEdit(Candidate);
}

void SVornClassMenu::ApplyEdit(const FVornClassDef& Candidate)
{
    if (!Owner)
        return;
    // On refusal ErrorText carries the reason, and the same page is built again from the unchanged
    // class.
    if (!Owner->SaveCustomClass(EditingSlot, Candidate, ErrorText))
    {
        VornSound::PlayUi("UI_Error");
        return SetPage(Page);
    }
    // Read back, since saving trims the name and takes away a second primary weapon that has lost its perk.
    RefreshClasses();
    // Loads the stored class from the refreshed list, clears the error and returns to the Edit
    // page, so it has to follow the refresh.
    BeginEdit(EditingSlot);
}
