/*
 * Shows the entries of FVornServerList as rows that can be searched, filtered, marked as
 * favorites, selected and joined. A change of search, filter or favorites ends in
 * RebuildServerList, which fills Rows and tells the list widget their number; Tick calls it when a
 * new reply has arrived. Filter and favorites live in FVornBrowserSettings and the selection with
 * the owner of the arguments, so a row looks them up by address. Only the Refresh button starts a
 * request here.
 */
#include "Menu/VornServerBrowser.h"

#include "Backend/VornVersion.h"
#include "Engine/Core/Text.h"
#include "Engine/Widgets/ListView.h"
#include "Map/VornMapFolders.h"
#include "Menu/VornBrowserSettings.h"
#include "Menu/VornMenuBlocks.h"
#include "Sound/VornSounds.h"

using namespace VornMenu;

namespace
{
constexpr double RowHeight = 52.8;
// Room for five full rows and about a third of a sixth: 5 x 52.8 is 264, which leaves 19.2.
constexpr double ListHeight = 283.2;

FVornBrowserSettings& Settings()
{
    return FVornBrowserSettings::Get();
}

std::string GetEmptyListText()
{
    // The filters are blamed only when there are entries for them to hide; otherwise the state of
    // the list explains why it is empty. Entries survive a failed request, so with 12 of them all
    // filtered out the text speaks of the filters even in the Failed state.
    if (FVornBrowserSettings::IsFilterActive(Settings().GetFilter()) && !FVornServerList::GetEntries().empty())
        return Settings().GetFilter().bFavoritesOnly && Settings().GetFavorites().empty()
                   ? "No favorites yet. Click the square in front of a server to add it."
                   : "No servers match your search or filters.";

    switch (FVornServerList::GetState())
    {
    case EVornServerListState::Ready: return "No servers online right now. Enter an address below.";
    case EVornServerListState::Failed: return "Can't reach the server list. Enter an address below.";
    case EVornServerListState::NoBackend: return "No server list in this build. Enter an address below.";
    default: return "Looking for servers...";
    }
}

FWidgetRef MakePasswordTag(const FVornServerEntry& Server)
{
    if (!Server.bPassworded)
        return {};
    const FWidgetRef Text = MakeStyledText("PW", EVornFont::Mono, 10, Palette::TextSoft, 120);
    return UI::Border(Palette::Hairline).Padding(6, 2.4).MarginRight(12).AlignMiddle()[Text];
}

// As the server sends them: the list shows a colour code as the two characters it is.
FWidgetRef MakeName(const FVornServerEntry& Server)
{
    // A server without a name, such as a favorite that is offline, goes by its address.
    const std::string& Name = Server.Name.empty() ? Server.Address : Server.Name;
    const FWidgetRef Text = MakeStyledText(Name, EVornFont::SemiBold, 19, Palette::Text).Ellipsis();
    return Text.Tooltip(Server.Motd.empty() ? Server.Address : Server.Motd + "\n" + Server.Address);
}

FWidgetRef MakeVersionBadge(const std::string& Version)
{
    // A version that is not valid counts as equal and gets no badge, since nothing can be said
    // about it. A negative order means that the server is older than this build.
    const int32 Order = VornIsValidVersion(Version) ? VornCompareVersions(Version, VornGetProjectVersion()) : 0;
    if (Order == 0)
        return {};
    const std::string Text = (Order < 0 ? "Old " : "Needs ") + Version;
    return VornUI::MakeText(Text, 10, Palette::Amber).MarginRight(12).AlignMiddle();
}

FWidgetRef MakePlayerCount(const FVornServerEntry& Server)
{
    // With 7 of 16 players this reads 7/16. An offline row has no counts to show, and a full
    // server is drawn as faint as an offline one.
    const std::string Text = Server.bOffline ? "OFFLINE" : Printf("%d/%d", Server.Players, Server.MaxPlayers);
    const FLinearColor Color = Server.bOffline || Server.IsFull() ? Palette::TextFaint : Palette::Text;
    return MakeStyledText(Text, EVornFont::Mono, Server.bOffline ? 11 : 14, Color).Justify(EAlign::End);
}
} // namespace

void SVornServerBrowser::Construct(const FArguments& InArguments)
{
    // There is no fallback for the three functions: calling an empty std::function throws, so the
    // owner must supply them all.
    Arguments = InArguments;
    SetContent(UI::Column({MakeHeader(), MakeFilters(), MakeList().Height(ListHeight).Fill()}).Gap(14.4));
    // Must follow SetContent, because MakeList creates the list widget that this uses.
    RebuildServerList();
}

void SVornServerBrowser::Tick(float)
{
    // The reply time changes with failed replies too. RebuildServerList stores the time it has
    // seen, so a reply causes one rebuild and not one on each tick.
    if (SeenReplyTime != FVornServerList::GetReplyTime())
        RebuildServerList();
}

void SVornServerBrowser::RebuildServerList()
{
    SeenReplyTime = FVornServerList::GetReplyTime();
    Rows = FVornServerList::Filter(FVornServerList::GetEntries(), Settings().GetFilter(), Settings().GetFavorites());
    // Comes after Rows is replaced: the widget asks for rows by index, and each index below this
    // count must exist in Rows.
    List->SetRowCount(Num(Rows));
}

std::string SVornServerBrowser::GetListStateText() const
{
    const int32 Online = Num(FVornServerList::GetEntries());
    switch (FVornServerList::GetState())
    {
    case EVornServerListState::Loading: return "Updating";
    case EVornServerListState::Failed: return "List unavailable";
    case EVornServerListState::Ready:
        return FVornBrowserSettings::IsFilterActive(Settings().GetFilter())
                   ? Printf("%d of %d online", Num(Rows), Online)
                   : Printf("%d online", Online);
    default: return {};
    }
}

FWidgetRef SVornServerBrowser::MakeHeader()
{
    // Fetch itself ignores clicks that come too soon, so the button needs no disabled state.
    const auto Refresh = MakeSoundingButton(VornUI::TextTintButtonStyle(), "UI_Click", FVornServerList::Fetch);
    return UI::Row({
        MakeSectionLabel("Servers").Fill().AlignMiddle(),
        MakeCapsText([this] { return GetListStateText(); }, 11, Palette::TextFaint).MarginRight(16.8).AlignMiddle(),
        Refresh.Padding(12, 4.8)[VornUI::MakeText("Refresh", 11, Palette::Text)],
    });
}

FWidgetRef SVornServerBrowser::MakeFilters()
{
    // Runs on each change of the text, so the rows follow the typing. Unlike a chip it does not
    // call Save, but the search stays in the shared filter, from which the box is filled when it
    // is built.
    const auto OnSearch = [this](const std::string& Text) {
        Settings().GetFilter().Search = Text;
        RebuildServerList();
    };
    const auto Search =
        UI::EditBox(TextBoxStyle()).Text(Settings().GetFilter().Search).Hint("Search").OnChanged(OnSearch);
    const auto Chips = UI::Row({
        MakeFilterChip("Favorites", &FVornServerFilter::bFavoritesOnly),
        MakeFilterChip("Not full", &FVornServerFilter::bNotFull),
        MakeFilterChip("Not empty", &FVornServerFilter::bNotEmpty),
        MakeFilterChip("No password", &FVornServerFilter::bNoPassword),
    });
    return UI::Row({Search.Fill().MarginRight(16.8), Chips.Gap(7.2).AlignMiddle()});
}

// Flag is a pointer to a member, so one function serves all the chips. The colours read the flag
// through it each time, so a click shows without building the chip again.
FWidgetRef SVornServerBrowser::MakeFilterChip(const char* Label, bool FVornServerFilter::*Flag)
{
    const auto Fill = [Flag] { return Palette::Text.WithAlpha(Settings().GetFilter().*Flag ? 1 : 0.08); };
    const auto Ink = [Flag] { return Settings().GetFilter().*Flag ? Palette::Background : Palette::TextSoft; };
    const auto Toggle = [this, Flag] {
        bool& bSet = Settings().GetFilter().*Flag;
        bSet = !bSet;
        VornSound::PlayUi("UI_Toggle");
        Settings().Save();
        RebuildServerList();
    };
    return UI::Button().OnClick(Toggle)[UI::Border(Fill).Padding(10.8, 6, 10.8, 4.8)[MakeCapsText(Label, 10, Ink)]];
}

FWidgetRef SVornServerBrowser::MakeList()
{
    List = SNew<SListView>({RowHeight, [this](int32 Index) { return MakeServerRow(Rows[Index]); }});
    const FWidgetRef EmptyText = MakeWrappedText(GetEmptyListText, 17, Palette::TextSoft);
    return UI::Overlay({List, EmptyText.Margin(14.4).ShownIf([this] { return Rows.empty(); })});
}

FWidgetRef SVornServerBrowser::MakeServerRow(const FVornServerEntry& Server)
{
    const auto IsSelected = [this, Address = Server.Address] { return IsServerRowSelected(Address); };
    // The handlers keep a copy of the server, because Server refers into Rows and the next rebuild
    // replaces those.
    const auto Row =
        UI::Overlay()
            .OnMouseDown([this, Server](const FPointerEvent&) { return OnServerRowClicked(Server); })
            .OnDoubleClick([this, Server](const FPointerEvent&) { return OnServerRowDoubleClicked(Server); })
            .Clip();
    const auto Fill = [this, Address = Server.Address, IsHovered = Row.HoverQuery()] {
        return GetServerRowBackground(Address, IsHovered());
    };
    const FWidgetRef Cells = UI::Row({
        MakeFavoriteSquare(Server.Address).MarginRight(9.6).AlignMiddle(),
        MakePasswordTag(Server),
        MakeName(Server).Fill().MarginRight(9.6).AlignMiddle(),
        MakeVersionBadge(Server.Version),
        VornUI::MakeText(FormatMapName(Server.Map), 12, Palette::TextSoft).Ellipsis().Width(156).AlignMiddle(),
        MakePlayerCount(Server).Width(76.8).AlignMiddle(),
    });
    return Row.Add(UI::Border(Fill).Padding(14.4, 0)[Cells])
        .Add(VornUI::MakeAccentStripe(5, 30).AlignLeft().AlignMiddle().VisibleIf(IsSelected));
}

FWidgetRef SVornServerBrowser::MakeFavoriteSquare(const std::string& Address)
{
    const auto Square = UI::Button()
                            .OnClick([this, Address] { OnFavoriteClicked(Address); })
                            .Tooltip([Address] { return GetFavoriteTooltip(Address); })
                            .Padding(4.8);
    return Square[UI::Rectangle([Address] { return GetFavoriteColor(Address); }).Size(14.4, 14.4)];
}

bool SVornServerBrowser::IsServerRowSelected(const std::string& Address) const
{
    return Str::Equals(Arguments.GetSelectedAddress(), Address);
}

FLinearColor SVornServerBrowser::GetServerRowBackground(const std::string& Address, bool bHovered) const
{
    // Selection wins over hovering: a selected row stays at 0.09 while it is pointed at, another
    // goes from 0 to 0.04.
    return Palette::Text.WithAlpha(IsServerRowSelected(Address) ? 0.09 : bHovered ? 0.04 : 0);
}

bool SVornServerBrowser::OnServerRowClicked(const FVornServerEntry& Server)
{
    VornSound::PlayUi("UI_Click");
    Arguments.OnSelect(Server);
    return true;
}

bool SVornServerBrowser::OnServerRowDoubleClicked(const FVornServerEntry& Server)
{
    Arguments.OnJoin(Server);
    return true;
}

FLinearColor SVornServerBrowser::GetFavoriteColor(const std::string& Address)
{
    return Settings().IsFavorite(Address) ? Palette::Amber : Palette::Text.WithAlpha(0.22);
}

std::string SVornServerBrowser::GetFavoriteTooltip(const std::string& Address)
{
    return Settings().IsFavorite(Address) ? "Remove from favorites" : "Add to favorites";
}

void SVornServerBrowser::OnFavoriteClicked(const std::string& Address)
{
    VornSound::PlayUi("UI_Toggle");
    Settings().ToggleFavorite(Address);
    // Favorites decide the order of the rows and, with the favorites filter on, which rows there
    // are. A server just added moves up among the favorites; one just removed moves down or
    // disappears.
    RebuildServerList();
}
