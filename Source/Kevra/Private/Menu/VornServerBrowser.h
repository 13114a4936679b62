#pragma once

#include "Engine/Widgets/WidgetBuilder.h"
#include "Menu/VornServerList.h"

class SListView;

// The list of servers with its search box and filters. It follows FVornServerList by itself.
class SVornServerBrowser : public SCompoundWidget
{
public:
    struct FArguments
    {
        // The selection is not stored: the row with this address is the selected one.
        std::function<std::string()> GetSelectedAddress;
        std::function<void(const FVornServerEntry&)> OnSelect, OnJoin;
    };

    void Construct(const FArguments& InArguments);
    void Tick(float DeltaSeconds) override;

private:
    FWidgetRef MakeHeader();
    FWidgetRef MakeFilters();
    FWidgetRef MakeFilterChip(const char* Label, bool FVornServerFilter::*Flag);
    FWidgetRef MakeList();
    FWidgetRef MakeServerRow(const FVornServerEntry& Server);
    FWidgetRef MakeFavoriteSquare(const std::string& Address);

    void RebuildServerList();
    std::string GetListStateText() const;

    // Bound to each row, which knows its server by address.
    bool IsServerRowSelected(const std::string& Address) const;
    FLinearColor GetServerRowBackground(const std::string& Address, bool bHovered) const;
    bool OnServerRowClicked(const FVornServerEntry& Server);
    bool OnServerRowDoubleClicked(const FVornServerEntry& Server);
    static FLinearColor GetFavoriteColor(const std::string& Address);
    static std::string GetFavoriteTooltip(const std::string& Address);
    void OnFavoriteClicked(const std::string& Address);

    FArguments Arguments;
    std::vector<FVornServerEntry> Rows;
    std::shared_ptr<SListView> List;
    double SeenReplyTime = -1;
};
