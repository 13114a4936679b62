/*
 * Lets a player prestige with a weapon to keep, or make a pick still owed from an earlier
 * prestige. Both use the same tiles: OnPrestigeWeaponClicked looks at the player state and either
 * asks the game server to prestige and closes the menu, or has the backend store the pick. Texts
 * and colours are bound to functions that read the current state, so nothing has to refresh them.
 * While a pick is being stored, bSaving makes clicks do nothing.
 */
#include "Menu/VornPrestigePage.h"

#include "Armory/VornArmory.h"
#include "Backend/VornBackend.h"
#include "Engine/Core/Text.h"
#include "Game/VornPlayerController.h"
#include "Game/VornPlayerState.h"
#include "Menu/VornMenuBlocks.h"
#include "Sound/VornSounds.h"

using namespace VornMenu;

// False without a player, so a caller that got true may dereference the same pointer.
bool VornMenu::CanPrestige(const AVornPlayerState* Player)
{
    return Player && Player->bHasAccount && Player->Xp >= VornRank::PrestigeXp &&
           Player->Prestige < VornRank::MaxPrestige;
}

FWidgetRef SVornPrestigePage::Build()
{
    const FWidgetRef Content = UI::Column({
        MakeWrappedText([this] { return GetPrestigeHelpText(); }, 19, Palette::TextSoft),
        MakeStyledText([this] { return Status; }, EVornFont::Mono, 13, Palette::Amber).Wrap().MarginTop(12),
        MakeTiles().MarginTop(24),
    });
    const FWidgetRef Later = MakeKeyButton("Prestige, pick a weapon later", "", [this] { OnPrestigeLaterClicked(); });
    return UI::Overlay({
        MakeBackdrop(),
        MakePageTitle("PRESTIGE"),
        Content.MaxWidth(1440).Margin(PageMargin, 228, PageMargin, 156).AlignLeft().AlignTop(),
        MakePageFooter({MakeBackButton(), Later.ShownIf([this] { return CanPrestige(GetOwnerPlayerState()); })}),
    });
}

FWidgetRef SVornPrestigePage::MakeTiles()
{
    const auto Tiles = UI::WrapBox().Gap(12);
    // The none name means picking later, so a tile for a card with that id would prestige without
    // a pick.
    for (const FVornWeaponCard& Card : UVornArmory::GetSelectableWeapons())
        if (Card.bHasMesh && !Card.Id.IsNone())
            Tiles.Add(MakeTile(Card));
    return Tiles;
}

FWidgetRef SVornPrestigePage::MakeTile(const FVornWeaponCard& Card)
{
    // Copied, since the bound functions outlive the reference to Card.
    const FName Id = Card.Id;
    const auto Fill = [this, Id] { return IsKept(Id) ? Palette::Amber.WithAlpha(0.9) : Palette::Text.WithAlpha(0.08); };
    const auto Ink = [this, Id] { return IsKept(Id) ? Palette::Background : Palette::Text; };
    const FWidgetRef Name = MakeStyledText(Str::ToUpper(Card.DisplayName), EVornFont::Display, 20, Ink, 40);
    return UI::Button().OnClick(
        [this, Id] { OnPrestigeWeaponClicked(Id); })[UI::Border(Fill).Padding(19.2, 10.8, 19.2, 8.4)[Name]];
}

// Tests in the same order as OnPrestigeWeaponClicked, so the text tells what a click will do. With
// Prestige at 2 it announces Prestige 3.
std::string SVornPrestigePage::GetPrestigeHelpText() const
{
    if (CanPrestige(GetOwnerPlayerState()))
        return Printf(
            "Prestige %d: your rank, XP and custom classes reset and weapons lock again. Pick one weapon that "
            "stays unlocked from level 4.",
            GetOwnerPlayerState()->Prestige + 1);
    return IsPickOwed() ? "You have not picked a weapon for an earlier prestige yet. It stays unlocked from level 4."
                        : "Prestige opens at 175,000 XP.";
}

bool SVornPrestigePage::IsKept(const FName& Weapon) const
{
    return !Weapon.IsNone() && GetOwnerPlayerState() && Contains(GetOwnerPlayerState()->KeptWeapons, Weapon);
}

bool SVornPrestigePage::IsPickOwed() const
{
    return GetOwnerPlayerState() && GetOwnerPlayerState()->KeptWeaponsLeft > 0;
}

void SVornPrestigePage::OnPrestigeWeaponClicked(const FName& Weapon)
{
    AVornPlayerController* Owner = GetOwner();
    if (!Owner || bSaving)
        return;
    // A weapon that is already kept must not use up a prestige or an owed pick.
    if (IsKept(Weapon))
        return VornSound::PlayUi("UI_Toggle");

    VornSound::PlayUi("UI_Click");
    // A possible prestige goes before an owed pick. The none name is accepted by this branch only
    // and never reaches KeepWeapon.
    if (CanPrestige(GetOwnerPlayerState()))
    {
        Owner->ServerPrestige(Weapon);
        Owner->CloseMenu();
    }
    else if (IsPickOwed() && !Weapon.IsNone())
        KeepWeapon(Weapon);
}

void SVornPrestigePage::OnPrestigeLaterClicked()
{
    OnPrestigeWeaponClicked({});
}

void SVornPrestigePage::KeepWeapon(const FName& Weapon)
{
    bSaving = true;
    Status = "Saving your choice...";
    // The reply may come after the page or the controller is gone, so the callback holds both
    // weakly and calls a static function.
    FVornBackend::KeepPrestigeWeapon(
        Weapon, [Owner = TWeakObjectPtr(GetOwner()), Weak = WeakThis(this)](bool bSuccess, const std::string& Message) {
            OnKeepWeaponDone(Owner, Weak, bSuccess, Message);
        });
}

// The server must hear of the pick even when the menu has been closed meanwhile.
void SVornPrestigePage::OnKeepWeaponDone(const TWeakObjectPtr<AVornPlayerController>& Owner,
                                         const std::weak_ptr<SVornPrestigePage>& Page, bool bSuccess,
                                         const std::string& Message)
{
    if (bSuccess && Owner)
        Owner->ServerReloadLoadouts();
    // bSaving is cleared after a failure too, so that the player can try again, with the message
    // shown as Status.
    if (const auto Self = Page.lock())
    {
        Self->bSaving = false;
        Self->Status = bSuccess ? "Done: this weapon stays unlocked from level 4" : Message;
    }
}

void SVornPrestigePage::GoBack()
{
    Menu->SetPage(EVornMenuPage::ThisMatch);
}
