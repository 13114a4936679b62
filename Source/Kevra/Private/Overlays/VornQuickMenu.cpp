/*
 * Runs a two-step menu of fixed lines: one number key picks a group, a second sends one of its
 * messages to the team. HandleKey steps back, opens a group or sends, depending on whether Group
 * holds the list value or an index into the table. SetGroup changes that state and rebuilds the
 * list each time. The time of the last message is shared by successive menus, so reopening one
 * does not shorten the pause.
 */
#include "Overlays/VornQuickMenu.h"

#include "Engine/Core/CommandLine.h"
#include "Engine/Widgets/Viewport.h"
#include "Game/VornPlayerController.h"
#include "Game/VornPlayerState.h"
#include "Sound/VornSounds.h"
#include "Ui/VornUI.h"

using namespace VornUI;

namespace
{
// Under the list, inside the panel.
constexpr double ListMarginBottom = 21.6;
constexpr double InputGuardSeconds = 0.1;
constexpr double MinSecondsBetweenMessages = 2;

constexpr FKey NumberKeys[] = {EKeys::One, EKeys::Two,   EKeys::Three, EKeys::Four, EKeys::Five,
                               EKeys::Six, EKeys::Seven, EKeys::Eight, EKeys::Nine};

constexpr struct FGroup
{
    const char* Title;
    // One message for each number key, so an index from KeyToIndex is valid in every group. A row
    // with fewer would leave null pointers at its end.
    const char* Messages[Num(NumberKeys)];
} Groups[] = {
    {"Commands",
     {"Follow me!", "Move in!", "Fall back!", "Suppressing fire!", "Attack left flank!", "Attack right flank!",
      "Hold this position!", "Regroup!", "Defend this position!"}},
    {"Statements",
     {"Enemy spotted!", "Enemy down!", "I'm in position.", "Area secure!", "Grenade!", "Sniper!",
      "Need reinforcements!", "Hold your fire!", "Man down!"}},
    {"Responses",
     {"Yes sir!", "No sir!", "I'm on my way.", "Sorry.", "Great shot!", "Took long enough!", "Are you crazy?",
      "No problem.", "Thank you."}},
};

// It outlasts the menu, which is made anew at every opening.
double LastQuickMessageTime = -100;

FWidgetRef MakeItem(int32 Index, const std::string& Label, const FFontInfo& LabelFont)
{
    const FWidgetRef Key = MakeKeyCap(std::to_string(Index + 1), true).MarginRight(14.4);
    return UI::Row({Key, UI::Text(Label, LabelFont, Palette::Text).AlignMiddle()}).Margin(0, 3.6);
}

FWidgetRef MakeList(const char* Title, const FWidgetRef& Items, const char* EscapeLabel)
{
    const FWidgetRef EscapeRow = UI::Row({
        MakeKeyCap("Esc", true).MarginRight(9.6),
        MakeText(EscapeLabel, 11, Palette::TextSoft).AlignMiddle(),
    });
    return UI::Column({
        MakeText("Quick message", 11, Palette::TextFaint),
        UI::Text(Title, Font(EVornFont::Display, 30, 20), Palette::Text).Margin(0, 4.8, 0, 14.4),
        Items,
        EscapeRow.MarginTop(16.8),
    });
}

} // namespace

std::vector<std::string> SVornQuickMenu::GetGroupNames()
{
    std::vector<std::string> Names;
    for (const FGroup& Each : Groups)
        Names.push_back(Each.Title);
    return Names;
}

std::vector<std::string> SVornQuickMenu::GetGroupMessages(int32 Group)
{
    if (!IsValidIndex(Groups, Group))
        return {};
    return {std::begin(Groups[Group].Messages), std::end(Groups[Group].Messages)};
}

int32 SVornQuickMenu::KeyToIndex(FKey Key)
{
    return IndexOf(NumberKeys, Key);
}

FWidgetRef SVornQuickMenu::BuildList() const
{
    const bool bGroups = Group == GroupList;
    const std::vector<std::string> Labels = bGroups ? GetGroupNames() : GetGroupMessages(Group);
    const FFontInfo LabelFont = bGroups ? Font(EVornFont::Display, 24, 20) : Font(EVornFont::SemiBold, 19);
    const auto Items = UI::Column();
    for (int32 Index = 0; Index < Num(Labels); ++Index)
        Items.Add(MakeItem(Index, Labels[Index], LabelFont));
    // The title may be read in the second case only, because GroupList is -1 and no index into the
    // table.
    return bGroups ? MakeList("Say to your team", Items, "Exit") : MakeList(Groups[Group].Title, Items, "Back");
}

void SVornQuickMenu::Construct(const FArguments& Arguments)
{
    Owner = Arguments.Owner;
    const FWidgetRef Panel = UI::Border(Palette::Background.WithAlpha(0.9))[UI::Column({
        MakeAccentBar(4),
        UI::Box().Assign(ListBox).Margin(26.4, 19.2, 26.4, ListMarginBottom),
    })];
    SetContent(Panel.Width(456).Margin(48, 0, 0, 48).AlignLeft().AlignMiddle());

    // The switch counts from 1, as the keys do: 2 opens "Statements" at index 1, while a missing
    // value, 0 or 4 opens the group list. This has to follow the building of the panel, which
    // assigns the ListBox that SetGroup fills.
    const int32 Number = CommandLine::GetInt<"VornQuickMenuGroup">().value_or(0);
    SetGroup(Number >= 1 && Number <= Num(Groups) ? Number - 1 : GroupList);
}

std::optional<double> SVornQuickMenu::GetPanelBottomPixels() const
{
    const FViewport* Viewport = GetViewport();
    if (!Viewport || !ListBox || ListBox->GetGeometry().Height <= 0)
        return std::nullopt;
    // The list's geometry ends above the panel's lower margin, so that is added before scaling. A
    // list that ends at 500 with a scale of 1.5 gives (500 + 21.6) * 1.5 = 782.4 pixels.
    return (ListBox->GetGeometry().GetBottom() + ListMarginBottom) * Viewport->GetScale();
}

void SVornQuickMenu::SetGroup(int32 NewGroup)
{
    Group = NewGroup;
    ListBox->SetContent(BuildList());
    // The list has a clock of its own, so a change of group animates the list again but not the
    // whole panel.
    ListOpenTime = FPlatformTime::Seconds();
}

void SVornQuickMenu::Tick(float)
{
    const double Now = FPlatformTime::Seconds();
    PlayOpenAnimation(*this, Now - OpenTime, 10);
    PlayOpenAnimation(*ListBox, Now - ListOpenTime, 6);
}

void SVornQuickMenu::HandleKey(FKey Key)
{
    // The owner lets go of the menu when a key closes it.
    const std::shared_ptr<SWidget> KeepAlive = shared_from_this();
    // Escape is held back by the guard as well. The owner is a weak pointer, and this is the check
    // that GoBack and Send rely on when they use it.
    if (!Owner || FPlatformTime::Seconds() - OpenTime < InputGuardSeconds)
        return;
    if (Key == EKeys::Escape)
        return GoBack();
    // A key that is no digit gives -1 and does nothing. The key 2 gives 1, which opens
    // "Statements" from the group list and sends "Enemy down!" inside that group.
    if (const int32 Index = KeyToIndex(Key); Index >= 0)
        Group == GroupList ? PickGroup(Index) : Send(Groups[Group].Messages[Index]);
}

void SVornQuickMenu::GoBack()
{
    if (Group == GroupList)
        return Owner->CloseQuickMenu(true);
    VornSound::PlayUi("UI_Back");
    SetGroup(GroupList);
}

void SVornQuickMenu::PickGroup(int32 Index)
{
    // There are nine keys but three groups, so 4 to 9 end here and leave the list open.
    if (!IsValidIndex(Groups, Index))
        return VornSound::PlayUi("UI_Error");
    VornSound::PlayUi("UI_Click");
    SetGroup(Index);
}

void SVornQuickMenu::Send(const char* Message)
{
    const double Now = FPlatformTime::Seconds();
    const AVornPlayerState* Player = Owner->GetVornPlayerState();
    // The player state can be missing, and then nothing is sent. After a message at 10.0 seconds,
    // one at 11.5 is refused and one at 12.0 goes out.
    const bool bMaySpeak = Player && Player->bAlive && Now - LastQuickMessageTime >= MinSecondsBetweenMessages;
    VornSound::PlayUi(bMaySpeak ? "UI_Confirm" : "UI_Error");
    if (bMaySpeak)
    {
        // Stamped for a sent message only, so refused tries do not lengthen the wait.
        LastQuickMessageTime = Now;
        Owner->Say(Message, true);
    }
    // A refusal closes the menu too; another try starts from a new one.
    Owner->CloseQuickMenu(false);
}
