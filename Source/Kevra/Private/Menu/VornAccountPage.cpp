/*
 * Shows the one view that fits the state of the player's account and swaps it when that state
 * changes. Build lays out a frame around an empty ContentBox, and Refresh fills the box with what
 * MakeContent picks. Tick compares the live state with SeenState and SeenLoginName and refreshes
 * when they differ. Open must come after Build, since Refresh writes into ContentBox.
 */
#include "Menu/VornAccountPage.h"

#include "Engine/Core/Text.h"
#include "Menu/VornMenuBlocks.h"
#include "Sound/VornSounds.h"

using namespace VornMenu;

namespace
{
// Three forms side by side reach a little into the page's right margin.
constexpr double RightMargin = 86.4;

FWidgetRef MakeNotice(const char* Text)
{
    return MakeWrappedText(Text, 18, Palette::TextSoft);
}
} // namespace

std::string SVornAccountPage::GetAccountStatusText()
{
    const std::string LoginName = FVornAccountState::GetLoginName();
    switch (FVornAccountState::GetState())
    {
    case EVornAccountState::Checking: return "Checking...";
    // An account without a login name is signed in but not secured, the same test by which
    // MakeContent picks the forms.
    case EVornAccountState::SignedIn: return LoginName.empty() ? "Not secured" : "Signed in as " + LoginName;
    case EVornAccountState::NoAccount: return "No account on this PC";
    default: return "Offline";
    }
}

FWidgetRef SVornAccountPage::Build()
{
    const auto StatusColor = [this] { return bStatusError ? Palette::Red : Palette::Amber; };
    // Text and colour are read through lambdas, so a new Status shows without a Refresh, which
    // would empty the forms.
    const FWidgetRef StatusLine = MakeStyledText([this] { return Status; }, EVornFont::Mono, 15, StatusColor).Wrap();
    return UI::Overlay({
        MakeBackdrop(),
        MakePageTitle("ACCOUNT"),
        UI::Box().Margin(PageMargin, 228, RightMargin, 156).Assign(ContentBox),
        StatusLine.Margin(PageMargin, 0, PageMargin, 124.8).AlignBottom(),
        MakePageFooter({MakeBackButton()}).MarginBottom(48),
    });
}

void SVornAccountPage::Open(EVornMenuPage InReturnPage)
{
    ReturnPage = InReturnPage;
    Status.clear();
    // Dropping the old list makes Refresh ask for a new one if the content shows devices.
    Devices.reset();
    Refresh();
}

void SVornAccountPage::GoBack()
{
    VornSound::PlayUi("UI_Back");
    Menu->SetPage(ReturnPage);
}

// Not once anything has been tried: one Enter too many after a refused login must not start a new account.
bool SVornAccountPage::DoesEnterCreateAccount() const
{
    return SeenState == EVornAccountState::NoAccount && RecoveryCodeToShow.empty() && !bBusy && Status.empty();
}

bool SVornAccountPage::Confirm()
{
    if (!DoesEnterCreateAccount())
        return false;
    VornSound::PlayUi("UI_Confirm");
    SubmitNewAccount();
    return true;
}

void SVornAccountPage::Tick(float)
{
    // A change during a request is not lost: the seen values still differ once bBusy clears, and
    // the next tick refreshes.
    if (!bBusy &&
        (SeenState != FVornAccountState::GetState() || !Str::Equals(SeenLoginName, FVornAccountState::GetLoginName())))
        Refresh();
}

void SVornAccountPage::Refresh()
{
    // Taken before MakeContent, which chooses by these two. They also keep Tick from refreshing
    // again on the next frame.
    SeenState = FVornAccountState::GetState();
    SeenLoginName = FVornAccountState::GetLoginName();
    // Cleared first, so that a list found below belongs to the content just made.
    DeviceList.reset();
    ContentBox->SetContent(MakeContent());
    if (DeviceList && !Devices && !bDevicesRequested)
        LoadDevices();
}

FWidgetRef SVornAccountPage::MakeContent()
{
    // Comes before the state, so that a change of state cannot replace a code that the player has
    // yet to write down.
    if (!RecoveryCodeToShow.empty())
        return MakeCodeView();

    switch (SeenState)
    {
    case EVornAccountState::NoServer:
        return MakeNotice("No account server is set up. You can play, but progress is not saved.");
    case EVornAccountState::Checking: return MakeNotice("Checking your account...");
    case EVornAccountState::Offline:
        return MakeNotice("Can't reach the account server. You can play, but progress is not saved until it is back.");
    case EVornAccountState::NoAccount: return MakeNoAccountForms();
    case EVornAccountState::SignedIn: break;
    }
    return SeenLoginName.empty() ? MakeUnsecuredForms() : MakeSecuredForms();
}

FWidgetRef SVornAccountPage::MakeCodeView()
{
    const FWidgetRef Note = MakeNotice(
        "Write this down and keep it somewhere safe. If you forget your password, this code gets you back in "
        "and lets you set a new one. It works once; you then get a new code. It will not be shown again.");
    const auto Dismiss = [this] {
        // Must be empty before Refresh, or MakeContent would return this same view.
        RecoveryCodeToShow.clear();
        Refresh();
    };
    return UI::Column({
        MakeSectionLabel("Your recovery code"),
        MakeStyledText(RecoveryCodeToShow, EVornFont::Mono, 44, Palette::Text).MarginTop(19.2),
        Note.Width(912).AlignLeft(),
        MakeButton("I wrote it down", true, Dismiss).MarginTop(28.8),
    });
}
