/*
 * Builds the front page, where the player names himself and hosts or joins a match. The widget
 * tree is made once in Build; what changes later is mostly read back through functions that the
 * widgets ask, so the handlers just change bJoinPanel or the stored settings. The map and bot
 * selectors write to the settings at once, while the name and the server address stay in their
 * text boxes until SaveFields copies them over. Build has to run before SaveFields,
 * RefreshPlayerName or ShowFailure, because it fills JoinPanel and NameBox.
 */
#include "Menu/VornMainPage.h"

#include "Backend/VornUpdate.h"
#include "Backend/VornVersion.h"
#include "Engine/Core/CommandLine.h"
#include "Engine/Core/Files.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Text.h"
#include "Engine/Framework/Engine.h"
#include "Engine/Framework/LocalPlayer.h"
#include "Engine/Net/Url.h"
#include "Engine/World/World.h"
#include "Game/VornPlayerController.h"
#include "Map/VornMapFolders.h"
#include "Match/VornPlayerNames.h"
#include "Menu/VornFailureMessages.h"
#include "Menu/VornJoinPanel.h"
#include "Menu/VornMenuBlocks.h"
#include "Menu/VornServerList.h"
#include "Settings/VornPlayerSettings.h"
#include "Sound/VornSounds.h"
#include "Text/VornColorCodes.h"

using namespace VornMenu;

namespace
{
constexpr double TopMargin = 88.8;
constexpr double BottomMargin = 52.8;
constexpr double BadgeWidth = 396;
constexpr int32 BotFillChoices[] = {0, 2, 4, 6, 8, 12, 16};
constexpr const char* NameRules =
    "Max 20 characters. Colour codes like in Brant: ^1 red, ^2 green, ^3 yellow, ^4 blue, ^5 cyan, ^6 pink, ^7 white, "
    "^8 allies, ^9 axis, ^0 black. The KV clan tags are for members only.";

FVornPlayerSettings& Settings()
{
    return FVornPlayerSettings::Get();
}

// Wraps at both ends. A value that is none of the choices counts as the first.
template <class FChoices, class FIsCurrent>
auto StepThrough(const FChoices& Choices, FIsCurrent IsCurrent, int32 Step)
{
    const auto Count = std::ssize(Choices);
    // find_if gives the end when nothing matches, and the modulo turns that into 0. With the seven
    // bot choices a stored 5 is not found: 7 % 7 is 0, so a step of +1 gives 2.
    const auto Index = (std::ranges::find_if(Choices, IsCurrent) - std::begin(Choices)) % Count;
    // Count is added because % keeps the sign of a negative number. From index 0 a step of -1
    // gives (0 - 1 + 7) % 7 = 6, the choice 16. Choices must not be empty, and Step must not go
    // below -Count.
    return Choices[(Index + Step + Count) % Count];
}

void StepMap(int32 Step)
{
    const std::vector<std::string> Maps = VornMapData::ListInstalledMaps();
    // StepThrough divides by the number of choices, so an empty list must end here. The stored map
    // then stays as it is.
    if (Maps.empty())
        return;
    Settings().LastMap = StepThrough(
        Maps, [](const auto& Map) { return Str::Equals(Map, Settings().LastMap); }, Step);
    Settings().Save();
}

void StepBots(int32 Step)
{
    Settings().BotFill = StepThrough(
        BotFillChoices, [](int32 Fill) { return Fill == Settings().BotFill; }, Step);
    Settings().Save();
}

std::string GetMapText()
{
    return FormatMapName(Settings().LastMap);
}

std::string FormatBotFill(int32 BotFill)
{
    return BotFill == 0 ? "Off" : Printf("Fill to %d players", BotFill);
}

std::string GetBotsText()
{
    return FormatBotFill(Settings().BotFill);
}

// Whatever either selector may show: the choices, and stored values that are none of them. Both take the width of
// the widest, so that their arrows stand one above the other and stay there.
std::vector<std::string> GetSelectorValues()
{
    std::vector<std::string> Values = VornMapData::ListInstalledMaps();
    Values.push_back(Settings().LastMap);
    // Formatted in place while the list holds only maps: the bot texts added below are ready to
    // show and must not pass through FormatMapName.
    std::ranges::transform(Values, Values.begin(), FormatMapName);
    std::ranges::transform(BotFillChoices, std::back_inserter(Values), FormatBotFill);
    Values.push_back(GetBotsText());
    return Values;
}

FWidgetRef MakeTitle()
{
    return UI::Row({
        UI::Image(VornUI::ImageBrush("KV_Logo.png", {132, 113})).AlignMiddle(),
        VornUI::MakeColorBox(5, 84, Palette::Red).Margin(31.2, 0).AlignMiddle(),
        UI::Column({
                       MakeStyledText("KEVRA", EVornFont::Display, 62, Palette::Text, 10),
                       MakeStyledText("UNTIL PERISHED", EVornFont::Mono, 13, Palette::Amber, 320).MarginTop(4.8),
                   })
            .AlignMiddle(),
    });
}

FWidgetRef MakeFooter(const AVornPlayerController* Owner)
{
    // The map count and the port are read once, when the page is built. The map name at the right
    // is passed as a function and follows the selector.
    const int32 MapCount = Num(VornMapData::ListInstalledMaps());
    // The port that a hosted match listens on, which friends must reach.
    const FEngine* Engine = Owner ? Owner->GetWorld()->GetEngine() : nullptr;
    // Without an owner there is no engine to ask, so the port comes from the command line, or from
    // the URL default if none is given there.
    const int32 Port = Engine ? Engine->GetListenPort() : CommandLine::GetInt<"Port">().value_or(FURL::DefaultPort);
    const std::string PortText = Port > 0 ? Printf("Port %d", Port) : "Any free port";
    return UI::Row({
        VornUI::MakeText(Printf("Vuzozador · %d maps · %s", MapCount, PortText), 11, Palette::TextFaint).AlignBottom(),
        UI::Spacer(),
        VornUI::MakeColorBox(60, 1, Palette::TextFaint).MarginRight(16.8).AlignMiddle(),
        MakeCapsText(GetMapText, 12, Palette::TextSoft),
    });
}
// A damaged file of the player's own was put aside at the start, and what it held is gone from the game.
std::string GetSetAsideNote()
{
    std::vector<std::string> Lines;
    for (const Files::FSetAsideFile& File : Files::GetSetAsideFiles())
    {
        // Only the file name is shown. Without a slash rfind gives npos, and npos + 1 wraps to 0,
        // so the whole path counts as the name.
        const std::string Name = File.Path.substr(File.Path.rfind('/') + 1);
        Lines.push_back(
            Printf("%s could not be read (%s): kept as %s.bad, the defaults are in use.", Name, File.Reason, Name));
    }
    return Str::Join(Lines, "\n");
}
} // namespace

FWidgetRef SVornMainPage::Build()
{
    // Made before the overlay that places it, and kept because ShowFailure, Confirm and SaveFields
    // use it later. The panel gets SaveFields as a callback, as the name box is not its own.
    JoinPanel = SNew<SVornJoinPanel>({.Owner = GetOwner(), .SaveFields = [this] { SaveFields(); }});
    return UI::Overlay({
        MakeBackdrop({0.97, 0.93, 0.72, 0.35, 0.55}),
        MakeTitle().Margin(PageMargin, TopMargin, 0, 0).AlignLeft().AlignTop(),
        MakeButtons().Margin(PageMargin, 336, 0, 0).AlignLeft().AlignTop(),
        FWidgetRef(JoinPanel).Margin(564, 348, 0, 12).AlignLeft().AlignTop().ShownIf([this] { return bJoinPanel; }),
        MakeNameColumn().Margin(0, TopMargin, PageMargin, 0).AlignRight().AlignTop(),
        MakeFooter(GetOwner()).Margin(PageMargin, 0, PageMargin, BottomMargin).AlignBottom(),
    });
}

FWidgetRef SVornMainPage::MakeButtons()
{
    // Both follow the one flag, so exactly one of the two buttons is marked and one of the two
    // panels shown.
    const auto IsHosting = [this] { return !bJoinPanel; };
    const auto IsJoining = [this] { return bJoinPanel; };
    // The host panel's left margin of 36 is the width that MakeMenuButton keeps for its stripe,
    // which puts the panel under the label.
    return UI::Column({
        MakeMenuButton({.Label = "Host game", .Selected = IsHosting, .OnClick = [this] { bJoinPanel = false; }}),
        MakeHostPanel().Margin(36, 9.6, 0, 26.4).ShownIf(IsHosting),
        MakeMenuButton({.Label = "Join game", .Selected = IsJoining, .OnClick = [this] { OnJoinClicked(); }}),
        MakeMenuButton({.Label = "Settings", .OnClick = [this] { OnSettingsClicked(); }}),
        MakeMenuButton({.Label = "Quit", .OnClick = [this] { OnQuitClicked(); }}),
    });
}

FWidgetRef SVornMainPage::MakeHostPanel()
{
    return UI::Column({
        MakeSelector("Map", GetMapText, GetSelectorValues(), StepMap),
        MakeSelector("Bots", GetBotsText, GetSelectorValues(), StepBots).MarginTop(4.8),
        MakePrimaryButton("Start game", [this] { HostFromFields(); }).MarginTop(21.6).AlignLeft(),
    });
}

FWidgetRef SVornMainPage::MakeNameColumn()
{
    // Whether the update notice shows cannot be decided here, only asked later:
    // SVornMenu::Construct builds the pages first and calls CheckLatest after that.
    return UI::Column({
        MakeNameBadge().Size(BadgeWidth, 187.2),
        VornUI::MakeText("Click your name to change it", 11, Palette::TextFaint).MarginTop(12).AlignRight(),
        MakeUpdateNotice().Width(BadgeWidth).MarginTop(31.2).ShownIf(FVornUpdate::IsUpdateAvailable),
        MakeWrappedText(GetSetAsideNote, 12, Palette::Amber).Width(BadgeWidth).MarginTop(31.2).ShownIf([] {
            return !Files::GetSetAsideFiles().empty();
        }),
    });
}

// A dog tag, with its hole.
FWidgetRef SVornMainPage::MakeNameBadge()
{
    const FBrush Tag = FBrush::RoundedBox(FLinearColor::FromHex(0x3B3D3A), 36, FLinearColor::FromHex(0x6A6C66), 1.2);
    const FBrush Hole = FBrush::RoundedBox(FLinearColor::FromHex(0x101010), 15.6, FLinearColor::FromHex(0x555752), 1.2);
    const FLinearColor Stamped = FLinearColor::FromHex(0xD9D6CE);

    return UI::Border(Tag).Padding(28.8, 22.15, 28.8, 21.6)[UI::Row({
        UI::Border(Hole).Size(31.2, 31.2).MarginRight(28.8).AlignMiddle(),
        UI::Column({
                       MakeNameField(),
                       VornUI::MakeText("Blood type Z", 15, Stamped).MarginTop(7.2),
                       VornUI::MakeText("Kevra · T43", 15, Stamped).MarginTop(2.4),
                   })
            .Fill()
            .AlignMiddle(),
    })];
}

// The name as typed, colour codes and all: the name that travels is cleaned by the controller.
FWidgetRef SVornMainPage::MakeNameField()
{
    // Every commit saves the name; only Enter also hands the keyboard back to the menu.
    const auto OnCommitted = [this](const std::string&, ETextCommit Cause) {
        OnNameCommitted(Cause == ETextCommit::OnEnter);
    };
    // The text set here is just the starting value, so a name changed elsewhere reaches the box
    // only through RefreshPlayerName.
    return UI::EditBox(PlainTextBoxStyle())
        .Text(Settings().PlayerName)
        .Hint("YOUR NAME")
        .Tooltip(NameRules)
        .OnCommitted(OnCommitted)
        .Assign(NameBox);
}

FWidgetRef SVornMainPage::MakeUpdateNotice()
{
    const auto GetVersion = [] { return "Version " + FVornUpdate::GetLatest().Version; };
    const auto GetNote = [] { return FVornUpdate::GetLatest().Message; };
    const FWidgetRef Lines = UI::Column({
        MakeSectionLabel("Update available"),
        MakeStyledText(GetVersion, EVornFont::Display, 30, Palette::Text, 40).Ellipsis().MarginTop(7.2),
        MakeCapsText("You have " + VornGetProjectVersion(), 11, Palette::TextFaint).MarginTop(2.4),
        MakeWrappedText(GetNote, 16, Palette::TextSoft).MarginTop(12).ShownIf([=] { return !GetNote().empty(); }),
        MakeKeyButton("Download", "", [this] { OnDownloadClicked(); }).MarginTop(16.8).AlignLeft().ShownIf([] {
            return FVornUpdate::CanOpenDownload();
        }),
    });
    return MakePanel(0.86, Lines.Margin(24, 16.8, 24, 21.6));
}

void SVornMainPage::ShowJoinPanel()
{
    bJoinPanel = true;
    // Fetched on each call, so a click on "Join game" while the panel is already open asks again.
    FVornServerList::Fetch();
}

void SVornMainPage::ShowFailure(const FVornPendingMenuMessage& Failure)
{
    // The menu passes on whatever is pending whenever the front end is built, so an empty message
    // must not open the join panel or play the error sound.
    if (Failure.Message.empty())
        return;
    Log::Info("[menu] message: %s", Failure.Message);
    JoinPanel->ShowFailure(Failure);
    ShowJoinPanel();
    VornSound::PlayUi("UI_Error");
}

bool SVornMainPage::Confirm()
{
    // MakePrimaryButton uses the same sound, so Enter sounds like a click on "Start game".
    VornSound::PlayUi("UI_Confirm");
    bJoinPanel ? JoinPanel->JoinFromFields() : HostFromFields();
    return true;
}

void SVornMainPage::RefreshPlayerName()
{
    // Replaces whatever stands in the box, text that is not yet committed included.
    NameBox->SetText(Settings().PlayerName);
}

void SVornMainPage::SaveFields()
{
    // The cut applies to the stored name only; the box keeps the longer text until
    // RefreshPlayerName. The address is stored too, whichever panel is open.
    Settings().PlayerName = VornUI::LeftVisible(NameBox->GetText(), VornMaxVisibleNameLength);
    Settings().LastServer = JoinPanel->GetAddress();
    Settings().Save();
}

void SVornMainPage::HostFromFields()
{
    // Text still being typed has not been committed, so it is stored here before the match starts.
    SaveFields();
    if (GetOwner())
        GetOwner()->HostGame();
}

void SVornMainPage::OnNameCommitted(bool bByEnter)
{
    SaveFields();
    // After SaveFields, so that the box shows the name as stored, cut to its length. The other way
    // round, the old name would overwrite what was typed.
    RefreshPlayerName();
    // With the focus on the menu, the next Enter reaches SVornMenu::OnKeyDown and confirms the
    // page.
    if (bByEnter)
        Menu->TakeKeyboardFocus();
}

void SVornMainPage::OnJoinClicked()
{
    // The panel is hidden until bJoinPanel is set, so it is shown before its address box takes the
    // focus.
    ShowJoinPanel();
    JoinPanel->FocusAddress();
}

void SVornMainPage::OnSettingsClicked()
{
    // Stores a name or address still being typed before another page takes over.
    SaveFields();
    Menu->SetPage(EVornMenuPage::Settings);
}

void SVornMainPage::OnQuitClicked()
{
    if (GetOwner())
        Settings().SaveAndQuit(*GetOwner());
}

void SVornMainPage::OnDownloadClicked()
{
    if (GetOwner())
        FVornUpdate::OpenDownload(*GetOwner()->GetLocalPlayer()->Platform);
}
