/*
 * Holds the menu's pages and decides which one is shown and which one gets Esc and Enter. Both
 * follow Page: the switcher asks for it as the index of its child, and OnKeyDown uses it as the
 * index into Pages. SetPage changes it and restarts the clock by which Tick plays the opening
 * slide. The pages are all built up front and reach the menu through the pointer they are given.
 */
#include "Menu/VornMenu.h"

#include "Backend/VornAccountState.h"
#include "Backend/VornUpdate.h"
#include "Engine/Core/Clock.h"
#include "Engine/Core/CommandLine.h"
#include "Engine/Core/Text.h"
#include "Game/VornPlayerController.h"
#include "Menu/VornAccountPage.h"
#include "Menu/VornFailureMessages.h"
#include "Menu/VornKeyBindsPage.h"
#include "Menu/VornMainPage.h"
#include "Menu/VornMatchPage.h"
#include "Menu/VornPrestigePage.h"
#include "Menu/VornSettingsPage.h"
#include "Ui/VornUI.h"

namespace
{
constexpr double SlideDistance = 10;
}

void SVornMenu::Construct(const FArguments& Arguments)
{
    Owner = Arguments.Owner;
    bFrontEnd = Arguments.bFrontEnd;
    BuildPages();
    ShowFirstPage();
    if (bFrontEnd)
    {
        FVornUpdate::CheckLatest();
        MainPage->ShowFailure(FVornPendingMenuMessage::Take());
    }
    // Last, so that a page named on the command line wins over the first page.
    ShowPageFromCommandLine();
}

void SVornMenu::BuildPages()
{
    MainPage = SNew<SVornMainPage>({this});
    AccountPage = SNew<SVornAccountPage>({this});
    KeyBindsPage = SNew<SVornKeyBindsPage>({this});
    Pages = {MainPage,
             SNew<SVornMatchPage>({this}),
             SNew<SVornSettingsPage>({this}),
             SNew<SVornPrestigePage>({this}),
             AccountPage,
             KeyBindsPage};

    SetContent(UI::Switcher([this] { return int32(Page); }, {}).Assign(Switcher));
    for (const auto& Each : Pages)
        Switcher->AddChild(Each);
}

void SVornMenu::ShowPageFromCommandLine()
{
    const std::string Wanted = Str::ToLower(CommandLine::GetValue<"VornMenuPage">().value_or(""));
    // The key binds may open in a match too; the other two words need the front end, and any other
    // word changes nothing.
    if (Wanted == "keys")
        SetPage(EVornMenuPage::KeyBinds);
    else if (Wanted == "settings" && bFrontEnd)
        SetPage(EVornMenuPage::Settings);
    else if (Wanted == "join" && bFrontEnd)
        MainPage->ShowJoinPanel();
}

AVornPlayerController* SVornMenu::GetOwner() const
{
    return Owner.Get();
}

void SVornMenu::RefreshPlayerName()
{
    MainPage->RefreshPlayerName();
}

void SVornMenu::SetPage(EVornMenuPage NewPage)
{
    Page = NewPage;
    SwitchTime = FPlatformTime::Seconds();
}

void SVornMenu::ShowFirstPage()
{
    SetPage(bFrontEnd ? EVornMenuPage::Main : EVornMenuPage::ThisMatch);
}

void SVornMenu::OpenAccountPage(EVornMenuPage ReturnPage)
{
    AccountPage->Open(ReturnPage);
    SetPage(EVornMenuPage::Account);
}

void SVornMenu::OpenKeyBindsPage()
{
    // Switched first, so that the list is on the shown page when it takes the focus.
    SetPage(EVornMenuPage::KeyBinds);
    KeyBindsPage->FocusList();
}

void SVornMenu::Tick(float)
{
    // Before the animation, so that an account page opened here starts its slide in the same tick.
    OfferAccountOnce();
    VornUI::PlayOpenAnimation(*Switcher, FPlatformTime::Seconds() - SwitchTime, SlideDistance);
}

void SVornMenu::OfferAccountOnce()
{
    // The offer is taken last in the chain, and so only when the account page can open at once.
    if (bFrontEnd && Page == EVornMenuPage::Main && FVornAccountState::GetState() == EVornAccountState::NoAccount &&
        FVornAccountState::TakeAccountPageOffer())
        OpenAccountPage(EVornMenuPage::Main);
}

bool SVornMenu::OnKeyDown(const FKeyEvent& Event)
{
    // The Esc that opened the menu may still be down.
    if (Event.bRepeat)
        return false;

    if (Event.Key == EKeys::Escape)
    {
        Pages[size_t(Page)]->GoBack();
        return true;
    }
    return Event.Key == EKeys::Enter && Pages[size_t(Page)]->Confirm();
}
