#pragma once

#include "Engine/Core/Name.h"
#include "Menu/VornMenuPage.h"

struct FVornWeaponCard;

// Prestiging, and picking the weapon that stays unlocked: with it, or afterwards for an earlier prestige.
class SVornPrestigePage : public SVornMenuPage
{
public:
    void GoBack() override;

private:
    FWidgetRef Build() override;
    FWidgetRef MakeTiles();
    FWidgetRef MakeTile(const FVornWeaponCard& Card);

    std::string GetPrestigeHelpText() const;
    bool IsKept(const FName& Weapon) const;
    bool IsPickOwed() const;
    // The none name leaves the pick for later.
    void OnPrestigeWeaponClicked(const FName& Weapon);
    void OnPrestigeLaterClicked();
    void KeepWeapon(const FName& Weapon);
    static void OnKeepWeaponDone(const TWeakObjectPtr<AVornPlayerController>& Owner,
                                 const std::weak_ptr<SVornPrestigePage>& Page, bool bSuccess,
                                 const std::string& Message);

    bool bSaving = false;
    std::string Status;
};

namespace VornMenu
{
// As far as the client can tell; the server checks again.
bool CanPrestige(const AVornPlayerState* Player);
} // namespace VornMenu
