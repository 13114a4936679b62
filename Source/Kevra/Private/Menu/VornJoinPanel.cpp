/*
 * Shows the server browser above an address and a password field and joins with what these hold.
 * The address field is also the browser's selection: picking a server writes it, and the browser
 * reads it back. Enter, the Join button and the browser's OnJoin all end in JoinFromFields. The
 * last problem is kept in Failure, which the message line and the Download button read anew, so
 * ShowFailure only has to store it.
 */
#include "Menu/VornJoinPanel.h"

#include "Backend/VornUpdate.h"
#include "Backend/VornVersion.h"
#include "Engine/Core/Ini.h"
#include "Engine/Core/Text.h"
#include "Engine/Framework/LocalPlayer.h"
#include "Engine/Net/Url.h"
#include "Game/VornPlayerController.h"
#include "Menu/VornMenuBlocks.h"
#include "Menu/VornServerBrowser.h"
#include "Settings/VornPlayerSettings.h"

using namespace VornMenu;

namespace
{
// The password travels as an option of a URL.
constexpr const char* ForbiddenInPassword = " ?=#&";

// Width is in interface units.
FWidgetRef MakeLabeledField(std::string Label, double Width, const FWidgetRef& Field)
{
    const FWidgetRef Underline = VornUI::MakeColorBox(Width, 2, Palette::Text.WithAlpha(0.5)).AlignBottom();
    return UI::Column({
        VornUI::MakeText(std::move(Label), 12, Palette::TextFaint),
        UI::Overlay({Field, Underline}).Width(Width * VornUI::Scale).MarginTop(9.6),
    });
}

// Only the listed address is normalised here, so Address must come in that form already. The
// result is empty when no entry matches, for example before the list has arrived.
std::string FindListedVersion(const std::string& Address)
{
    for (const FVornServerEntry& Server : FVornServerList::GetEntries())
        if (Str::Equals(VornNormalizeServerAddress(Server.Address), Address))
            return Server.Version;
    return {};
}
} // namespace

void SVornJoinPanel::Construct(const FArguments& InArguments)
{
    Arguments = InArguments;
    const FWidgetRef Content = UI::Column({
        // The list gives way when a long message would push the buttons off the screen.
        MakeBrowser().Fill(),
        MakeDivider().Margin(0, 19.2),
        MakeFields(),
        MakeMessageLine().MarginTop(9.6),
        MakeButtons().MarginTop(21.6),
    });
    SetContent(MakePanel(0.82, Content.Margin(28.8, 21.6, 28.8, 28.8)).Width(720));
}

FWidgetRef SVornJoinPanel::MakeBrowser()
{
    // AddressBox is still null here, as MakeFields runs after this; the browser must not ask for
    // the selected address while it is being constructed.
    return SNew<SVornServerBrowser>({
        .GetSelectedAddress = [this] { return Str::Trim(GetAddress()); },
        .OnSelect = [this](const FVornServerEntry& Server) { SelectServer(Server); },
        .OnJoin = [this](const FVornServerEntry& Server) { JoinServer(Server); },
    });
}

FWidgetRef SVornJoinPanel::MakeFields()
{
    const auto Join = OnEnter([this] { JoinFromFields(); });
    // The last server is real text that a join uses. The hint is only shown, so an emptied field
    // gives an empty address.
    const auto Address = UI::EditBox(TextBoxStyle()).Text(FVornPlayerSettings::Get().LastServer).Hint("127.0.0.1");
    const auto Password = UI::EditBox(TextBoxStyle()).Password().Hint("Optional");
    return UI::Row({
        MakeLabeledField("Server address", 320, Address.OnCommitted(Join).Assign(AddressBox)),
        MakeLabeledField("Password", 208, Password.OnCommitted(Join).Assign(PasswordBox)).MarginLeft(28.8),
    });
}

FWidgetRef SVornJoinPanel::MakeMessageLine()
{
    const auto GetColor = [this] { return Failure.Message.empty() ? Palette::TextFaint : Palette::Amber; };
    // The note on the port holds its line while it is not true, so that the Join button stays where it is.
    const auto IsTrue = [this] { return !Failure.Message.empty() || Failure.bVersionFailure || AddsDefaultPort(); };
    return VornUI::MakeText([this] { return GetMessage(); }, 11, GetColor).Wrap().VisibleIf(IsTrue);
}

FWidgetRef SVornJoinPanel::MakeButtons()
{
    const FWidgetRef Download = MakeKeyButton("Download", "", [this] { OpenDownload(); });
    return UI::Row({
        MakePrimaryButton("Join", [this] { JoinFromFields(); }),
        Download.MarginLeft(16.8).AlignMiddle().ShownIf([this] {
            // Shown for a version mismatch only, and only if there is somewhere to go: a download
            // that FVornUpdate can open by itself, or the page from the ini. It is asked anew, as
            // that may change while the panel is open.
            return Failure.bVersionFailure &&
                   (FVornUpdate::CanOpenDownload() || FVornUpdate::CanOpenDownload(GetDownloadPage()));
        }),
    });
}

// A version mismatch goes before the stored message. With no failure this is the note on the port,
// even when an address has one; MakeMessageLine decides whether it is seen.
std::string SVornJoinPanel::GetMessage() const
{
    // The text gains the two versions as soon as the list has arrived.
    if (Failure.bVersionFailure)
        return VornVersionMismatchText(FindListedVersion(Failure.FailedServer), VornGetProjectVersion(),
                                       FVornUpdate::IsUpdateAvailable());
    return Failure.Message.empty() ? Printf("PORT %d IS ADDED FOR YOU", FURL::DefaultPort) : Failure.Message;
}

std::string SVornJoinPanel::GetAddress() const
{
    return AddressBox->GetText();
}

// Also true for an empty field, so the note shows there too.
bool SVornJoinPanel::AddsDefaultPort() const
{
    return !Str::Contains(GetAddress(), ":");
}

void SVornJoinPanel::FocusAddress()
{
    AddressBox->SelectAllText();
    AddressBox->TakeKeyboardFocus();
}

void SVornJoinPanel::SelectServer(const FVornServerEntry& Server)
{
    AddressBox->SetText(Server.Address);
    // The focus moves only when a password is needed. One typed before stays in its box.
    if (Server.bPassworded)
        PasswordBox->TakeKeyboardFocus();
}

// Goes through the field, so that a join from the list gets the same checks and saving, and the
// password typed below.
void SVornJoinPanel::JoinServer(const FVornServerEntry& Server)
{
    AddressBox->SetText(Server.Address);
    JoinFromFields();
}

void SVornJoinPanel::ShowFailure(const FVornPendingMenuMessage& NewFailure)
{
    Failure = NewFailure;
}

void SVornJoinPanel::JoinFromFields()
{
    const std::string Password = PasswordBox->GetText();
    // Tested before anything is saved: such a character could end the option early or start
    // another part of the URL.
    if (Password.find_first_of(ForbiddenInPassword) != Password.npos)
        return ShowFailure({"A password can't contain spaces or ? = # &"});

    // An old message must not outlast a new attempt. The fields are saved before the join, because
    // a join that starts leaves the menu.
    Failure = {};
    Arguments.SaveFields();
    if (Arguments.Owner && !Arguments.Owner->JoinServer(GetAddress(), Password))
        ShowFailure({"A server address is host or host:port"});
}

void SVornJoinPanel::OpenDownload() const
{
    if (!Arguments.Owner)
        return;
    FPlatform& Platform = *Arguments.Owner->GetLocalPlayer()->Platform;
    // The page from the ini is tried only after FVornUpdate could not open a download by itself,
    // and only if there is one.
    if (const std::string Page = GetDownloadPage(); !FVornUpdate::OpenDownload(Platform) && !Page.empty())
        FVornUpdate::OpenDownload(Platform, Page);
}

std::string SVornJoinPanel::GetDownloadPage()
{
    // The ini gives just the host; the scheme, port and path are fixed here. No host means no
    // page, which callers see as empty text.
    const std::string Host = Config::Game().GetString("Kevra", "DownloadPageHost").value_or("");
    return Host.empty() ? "" : Printf("https://%s:8443/#/play", Host);
}
