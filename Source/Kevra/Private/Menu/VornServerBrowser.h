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
    FWidgetRef MakeRow(const FVornServerEntry& Server);
    FWidgetRef MakeFavoriteSquare(const std::string& Address);

    void Rebuild();
    std::string GetStateText() const;

    FArguments Arguments;
    std::vector<FVornServerEntry> Rows;
    std::shared_ptr<SListView> List;
    double SeenReplyTime = -1;
};
