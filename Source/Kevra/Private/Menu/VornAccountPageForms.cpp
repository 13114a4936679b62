/*
 * Builds the sections of the account page for its three states: no account on this PC, an account
 * without a login, and an account with one. A form is a column of text boxes and a button whose
 * handler reads the boxes at the click and passes plain strings to a Submit method, which checks
 * them and starts the request. Buttons from MakeButton look at bBusy whenever they are asked, so a
 * running request disables them without a rebuild. The device section starts with a placeholder
 * that ShowDevices replaces.
 */
#include "Engine/Core/DateTime.h"
#include "Engine/Core/Text.h"
#include "Menu/VornAccountPage.h"
#include "Menu/VornMenuBlocks.h"
#include "Sound/VornSounds.h"

using namespace VornMenu;

namespace
{
constexpr double SectionWidth = 528;
constexpr double SectionGap = 67.2;
constexpr double FieldGap = 12;
constexpr double ButtonGap = 16.8;
// Names for the bool of MakeButton, so that a call tells which look it asks for.
constexpr bool Primary = true, Secondary = false;

// A text box. Handlers read it through a copy, which does not keep it alive.
class FField
{
public:
    explicit FField(const UI::FEditBoxBuilder& Box) : Weak(Box.Get()) {}
    // A box that is gone reads as empty text, so a late handler touches no dead widget.
    std::string operator()() const { return Weak.expired() ? "" : Weak.lock()->GetText(); }

private:
    std::weak_ptr<SEditableTextBox> Weak;
};

// The text boxes of one form, from the top.
class FFields
{
public:
    FField AddText(const char* Hint) { return Add(UI::EditBox(TextBoxStyle()).Hint(Hint)); }
    FField AddPassword(const char* Hint) { return Add(UI::EditBox(TextBoxStyle()).Hint(Hint).Password()); }

    // Puts the stored builders into a column in the order they were added. Call it after the last
    // Add: a box added later would have a handle but show nowhere.
    FWidgetRef Finish() const
    {
        const auto Column = UI::Column().Gap(FieldGap);
        for (const UI::FEditBoxBuilder& Box : Boxes)
            Column.Add(Box);
        return Column;
    }

private:
    // The handle is taken from the stored builder, the one that Finish shows, so a handler reads
    // the box that the player types in. The vector may move its builders as it grows; the handle
    // points to the widget and does not mind.
    FField Add(const UI::FEditBoxBuilder& Box) { return FField(Boxes.emplace_back(Box)); }

    std::vector<UI::FEditBoxBuilder> Boxes;
};

FWidgetRef MakeSection(const char* Title, const char* Note, UI::FChildren Content)
{
    return UI::Column({
        MakeSectionLabel(Title),
        MakeWrappedText(Note, 17, Palette::TextSoft).Margin(0, 12, 0, 14.4),
        UI::Column(Content),
    });
}

// On a narrow screen the sections shrink alike.
FWidgetRef MakeSectionsUnder(const FWidgetRef& Intro, UI::FChildren Sections)
{
    // Each section counts with a gap, and the gap after the last one is taken off: three sections
    // give 3 * 595.2 - 67.2 = 1718.4, two give 1123.2. At least one section is needed, or the
    // width would be negative.
    const double Width = double(Sections.size()) * (SectionWidth + SectionGap) - SectionGap;
    const auto Row = UI::Row().Gap(SectionGap).MinWidth(Width).MaxWidth(Width);
    for (const FWidgetRef& Section : Sections)
        Row.Add(Section.Fill());
    return UI::Column({Intro.AlignLeft(), Row.MarginTop(40.8).AlignLeft()});
}

FWidgetRef MakeIntro(std::string Text)
{
    return MakeWrappedText(std::move(Text), 20, Palette::Text).MaxWidth(1200);
}

// Shows the time of an ISO 8601 text in local time. A text that does not parse is shown as it
// came, so the row still says something.
std::string FormatLastSeen(const std::string& LastSeen)
{
    const std::optional<int64> Time = DateTime::ParseIso8601(LastSeen);
    return Time ? DateTime::FormatLocal(*Time) : LastSeen;
}
} // namespace

// The enabled state and the fill are functions that capture this, so a button must not outlive its
// page.
FWidgetRef SVornAccountPage::MakeButton(const char* Label, bool bPrimary, FAction OnClick)
{
    const auto Button =
        MakeSoundingButton(VornUI::FlatButtonStyle(), "UI_Toggle", std::move(OnClick)).EnabledIf([this] {
            return !bBusy;
        });
    const auto Fill = [this, bPrimary] {
        // A primary button has alpha 1, or 0.4 while a request runs; a secondary one has 0.16, or
        // 0.08.
        return Palette::Text.WithAlpha(bPrimary ? (bBusy ? 0.4 : 1) : (bBusy ? 0.08 : 0.16));
    };
    // A primary face is filled with the text colour, so its label takes the background's colour to
    // stay readable.
    const FWidgetRef Face = MakeChipFace(Label, Fill, bPrimary ? Palette::Background : Palette::Text);
    return Button[Face];
}

// A rejected key and a missing one lead to the same three forms; only the intro tells them apart.
FWidgetRef SVornAccountPage::MakeNoAccountForms()
{
    const char* Intro = FVornAccountState::WasTokenRejected()
                            ? "The account key on this PC no longer works (an admin may have reset it, or you signed "
                              "out everywhere). Log in, use a recovery code, or start over with a new account."
                            : "Welcome. New here? Start a new account. Played before on another PC or lost your "
                              "settings? Log in or use your recovery code.";
    return MakeSectionsUnder(MakeIntro(Intro), {MakeNewPlayerForm(), MakeLoginForm(), MakeRecoverForm()});
}

FWidgetRef SVornAccountPage::MakeUnsecuredForms()
{
    const char* Intro = "Your account only lives on this PC. If you lose your game settings or play on another PC, you "
                        "can't get it back. Add a login name and password to keep it.";
    return MakeSectionsUnder(MakeIntro(Intro), {MakeSecureForm(), MakeAdminCodeForm()});
}

FWidgetRef SVornAccountPage::MakeSecuredForms()
{
    // The login name is put into the text here, once, so a changed name shows only when these
    // forms are made again.
    const FWidgetRef Intro = UI::Row({
        MakeIntro(Printf("Signed in as %s. Log in with this name and your password on any PC.", SeenLoginName))
            .AlignMiddle(),
        MakeButton("Log out on this PC", Secondary, [this] { LogOut(); }).MarginLeft(28.8).AlignMiddle(),
    });
    return MakeSectionsUnder(Intro, {MakePasswordForm(), MakeDevicesForm(), MakeNewCodeForm()});
}

FWidgetRef SVornAccountPage::MakeNewPlayerForm()
{
    const auto Submit = [this] { SubmitNewAccount(); };
    // A function and not a value, so the button can ask again after the build whether Enter
    // belongs to it.
    const auto HasEnter = [this] { return DoesEnterCreateAccount(); };
    return MakeSection("New player",
                       "Start with a fresh account on this PC. You can add a login name and password later under "
                       "Settings, Account.",
                       {MakePrimaryButton("New account", Submit, HasEnter).AlignLeft()});
}

FWidgetRef SVornAccountPage::MakeLoginForm()
{
    FFields Fields;
    const FField Name = Fields.AddText("Login name"), Password = Fields.AddPassword("Password");
    // The lambda copies the handles, because Fields and the locals end with this method. The name
    // is trimmed, so a blank pasted along with it does no harm; the password goes as typed, since
    // a blank may be part of it.
    const auto Submit = [=, this] { SubmitLogin(Str::Trim(Name()), Password()); };
    return MakeSection("Log in", "Use the login name and password you set for your account.",
                       {Fields.Finish(), MakeButton("Log in", Primary, Submit).MarginTop(ButtonGap)});
}

FWidgetRef SVornAccountPage::MakeRecoverForm()
{
    FFields Fields;
    const FField Code = Fields.AddText("XXXX-XXXX-XXXX-XXXX"), Password = Fields.AddPassword("New password (optional)");
    // The password may stay empty, as SubmitRecover insists only on the code.
    const auto Submit = [=, this] { SubmitRecover(Str::Trim(Code()), Password()); };
    return MakeSection("Recovery code",
                       "Your own code (XXXX-XXXX-XXXX-XXXX) or one from an admin. With a new password you can log in "
                       "with it afterwards.",
                       {Fields.Finish(), MakeButton("Recover", Primary, Submit).MarginTop(ButtonGap)});
}

FWidgetRef SVornAccountPage::MakeSecureForm()
{
    FFields Fields;
    const FField Name = Fields.AddText("Login name");
    const FField Password = Fields.AddPassword("Password"), Repeat = Fields.AddPassword("Repeat password");
    // Repeat gets no further than SubmitSecure, which compares it with the password; the request
    // carries the password once.
    const auto Submit = [=, this] { SubmitSecure(Str::Trim(Name()), Password(), Repeat()); };
    return MakeSection(
        "Secure your account",
        "Login name: 3 to 20 letters, digits, dots, dashes or underscores. Nobody else sees it. "
        "Password: at least 8 characters.",
        {Fields.Finish(), MakeButton("Secure account", Primary, Submit).MarginTop(ButtonGap).AlignLeft()});
}

// Goes through the same SubmitRecover as MakeRecoverForm, but has no box for a new password.
FWidgetRef SVornAccountPage::MakeAdminCodeForm()
{
    FFields Fields;
    const FField Code = Fields.AddText("XXXX-XXXX-XXXX");
    const auto Submit = [=, this] { SubmitRecover(Str::Trim(Code()), ""); };
    return MakeSection(
        "Recovery code",
        "Got a code from an admin (XXXX-XXXX-XXXX)? Enter it to get your account back on this PC. A code "
        "works once, for 7 days.",
        {Fields.Finish(), MakeButton("Recover", Primary, Submit).MarginTop(ButtonGap).AlignLeft()});
}

FWidgetRef SVornAccountPage::MakePasswordForm()
{
    FFields Fields;
    const FField Current = Fields.AddPassword("Current password");
    const FField Password = Fields.AddPassword("New password"), Repeat = Fields.AddPassword("Repeat password");
    // None of the three is trimmed. The toggle's choice is not passed here: SubmitChangePassword
    // reads bSignOutOthers itself.
    const auto Submit = [=, this] { SubmitChangePassword(Current(), Password(), Repeat()); };
    return MakeSection("Change password", "At least 8 characters.",
                       {Fields.Finish(), MakeSignOutOthersToggle().MarginTop(7.2),
                        MakeButton("Change password", Primary, Submit).MarginTop(ButtonGap).AlignLeft()});
}

// A plain text button that serves as a check box, "[x]" or "[ ]". The state is kept in the page
// and not in the widget, and the text reads it anew, so a click has nothing to redraw by hand.
FWidgetRef SVornAccountPage::MakeSignOutOthersToggle()
{
    const auto GetText = [this] { return Printf("[%s] Sign out my other devices", bSignOutOthers ? "x" : " "); };
    const auto Toggle = [this] {
        bSignOutOthers = !bSignOutOthers;
        // Played by hand, because this button is not made by MakeSoundingButton as those of
        // MakeButton are.
        VornSound::PlayUi("UI_Toggle");
    };
    return UI::Button().OnClick(Toggle).AlignLeft()[MakeStyledText(GetText, EVornFont::Mono, 14, Palette::TextSoft)];
}

FWidgetRef SVornAccountPage::MakeNewCodeForm()
{
    FFields Fields;
    const FField Password = Fields.AddPassword("Password");
    const auto Submit = [=, this] { SubmitNewCode(Password()); };
    return MakeSection("Recovery code", "Lost your recovery code? Get a new one. The old code stops working.",
                       {Fields.Finish(), MakeButton("New code", Primary, Submit).MarginTop(ButtonGap).AlignLeft()});
}

FWidgetRef SVornAccountPage::MakeDevicesForm()
{
    // Assign keeps the column in DeviceList. The reply in LoadDevices takes that pointer as the
    // sign that there is a list to fill.
    const auto List = UI::Column({MakeWrappedText("Loading devices...", 16, Palette::TextSoft)}).Assign(DeviceList);
    const FWidgetRef SignOutOthers = MakeButton("Sign out other devices", Secondary, [this] { SignOutOtherDevices(); });
    // The button stands outside the scroll box, so it stays in reach however long the list gets.
    return MakeSection(
        "Devices", "PCs that are signed in to your account. Sign out one you don't know, then change your password.",
        {UI::ScrollBox().MaxHeight(360)[List], SignOutOthers.MarginTop(12)});
}

// Clears the column first, since it holds the placeholder or an earlier list. DeviceList must be
// set, which LoadDevices tests before the call. No devices leave the column empty, and a failed
// load looks the same.
void SVornAccountPage::ShowDevices(const std::vector<FVornDevice>& Devices)
{
    DeviceList->ClearChildren();
    for (const FVornDevice& Device : Devices)
        DeviceList->AddChild(MakeDeviceRow(Device).MarginBottom(9.6));
}

FWidgetRef SVornAccountPage::MakeDeviceRow(const FVornDevice& Device)
{
    const std::string Label = Device.bCurrent ? Device.Label + " (this PC)" : Device.Label;
    const FWidgetRef Texts = UI::Column({
        MakeStyledText(Label, EVornFont::SemiBold, 19, Palette::Text).Ellipsis(),
        MakeStyledText("Last used " + FormatLastSeen(Device.LastSeen), EVornFont::Mono, 13, Palette::TextFaint)
            .Ellipsis(),
    });
    // The texts take the width that the button leaves, and their ellipsis cuts a long label
    // instead of pushing the button out.
    const auto Row = UI::Row({Texts.Fill().AlignMiddle()});
    // This PC gets no button here; the one for it calls LogOut. The handler copies the id, because
    // Device belongs to a list that may be freed while the button still exists.
    if (!Device.bCurrent)
        Row.Add(MakeButton("Sign out", Secondary, [this, Id = Device.Id] { SignOutDevice(Id); })
                    .MarginLeft(12)
                    .AlignMiddle());
    return Row;
}
