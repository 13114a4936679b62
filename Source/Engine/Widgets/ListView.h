#pragma once

#include "Engine/Widgets/ScrollBox.h"

// A scroll box of equally high rows, of which only those in view exist: a long list costs no more than a short one.
class SListView : public SScrollBox
{
public:
    struct FArguments
    {
        double RowHeight = 1;
        // Called during layout, whenever a row comes into view.
        std::function<std::shared_ptr<SWidget>(int32 Index)> MakeRow;
    };

    void Construct(const FArguments& Arguments);
    // Makes the rows anew. The scroll position stays, as far as the list still reaches.
    void SetRowCount(int32 Count);

private:
    class SRows;
    std::shared_ptr<SRows> Rows;
};
