#pragma once

#include "Engine/Widgets/Panels.h"
#include "Engine/World/Object.h"

class AVornPlayerController;
class SVornAccountPage;
class SVornKeyBindsPage;
class SVornMainPage;
class SVornMenuPage;

enum class EVornMenuPage : uint8
{
    Main,
    ThisMatch,
    Settings,
    Prestige,
    Account,
    KeyBinds,
};

// The full-screen menu: the front end in which the game starts, and the Esc menu of a match. It shows one page at a
// time; a page keeps its state for as long as the menu lives.
class SVornMenu : public SCompoundWidget
{
public:
    struct FArguments
    {
        TWeakObjectPtr<AVornPlayerController> Owner;
        bool bFrontEnd = false;
    };

    void Construct(const FArguments& Arguments);

    AVornPlayerController* GetOwner() const;
    bool IsFrontEnd() const { return bFrontEnd; }
    // After the name in the settings was changed from elsewhere.
    void RefreshPlayerName();

    EVornMenuPage GetPage() const { return Page; }
    void SetPage(EVornMenuPage NewPage);
    // Main in the front end, ThisMatch in a match.
    void ShowFirstPage();
    void OpenAccountPage(EVornMenuPage ReturnPage);
    void OpenKeyBindsPage();

    void Tick(float DeltaSeconds) override;
    bool SupportsKeyboardFocus() const override { return true; }
    bool OnKeyDown(const FKeyEvent& Event) override;

private:
    void BuildPages();
    void ShowPageFromCommandLine();
    void OfferAccountOnce();

    TWeakObjectPtr<AVornPlayerController> Owner;
    bool bFrontEnd = false;

    EVornMenuPage Page = EVornMenuPage::Main;
    double SwitchTime = 0;
    std::shared_ptr<SWidgetSwitcher> Switcher;
    // In the order of EVornMenuPage.
    std::vector<std::shared_ptr<SVornMenuPage>> Pages;
    std::shared_ptr<SVornMainPage> MainPage;
    std::shared_ptr<SVornAccountPage> AccountPage;
    std::shared_ptr<SVornKeyBindsPage> KeyBindsPage;
};
