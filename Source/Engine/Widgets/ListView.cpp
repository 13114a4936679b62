/*
 * Builds a scrolling list that makes row widgets only for the visible range. Construct must run
 * before SetRowCount, since it creates the SRows content. SRows claims the height of the full
 * list, and each layout pass compares its own position with the parent's geometry to decide which
 * rows to keep, make or drop.
 */
#include "Engine/Widgets/ListView.h"

#include <map>

// As high as all rows together; its children are the rows that the scroll box shows.
class SListView::SRows : public SOverlay
{
public:
    explicit SRows(FArguments InArguments) : Arguments(std::move(InArguments)) {}

    void Reset(int32 NewCount)
    {
        Count = NewCount;
        // Rows are held both here and as children; clearing both makes the next layout ask MakeRow
        // again, even for the same indices.
        InView.clear();
        ClearChildren();
    }

protected:
    FVector2D ComputeDesiredSize(const FViewport&, double) override { return {0, Count * Arguments.RowHeight}; }

    void ArrangeChildren(const FRect& Rect) override
    {
        const double Height = Arguments.RowHeight;
        const FRect& Window = GetParent()->GetGeometry();
        // With rows 20 high and a window of 100 scrolled by 50, this keeps rows 2 to 7: the floor
        // of 2.5 and the ceiling of 7.5, whose end is exclusive. RowHeight must be above zero.
        KeepRows(FMath::Max(FMath::FloorToInt((Window.Y - Rect.Y) / Height), 0),
                 FMath::Min(FMath::CeilToInt((Window.GetBottom() - Rect.Y) / Height), Count));
        for (const auto& [Index, Row] : InView)
        {
            Row->Measure(*GetViewport(), Rect.Width);
            Row->Arrange({Rect.X, Rect.Y + Index * Height, Rect.Width, Height});
        }
    }

private:
    // A row that stays in view stays the same widget, so that it keeps the mouse.
    void KeepRows(int32 First, int32 End)
    {
        std::erase_if(InView, [&](const auto& Entry) { return Entry.first < First || Entry.first >= End; });
        // InView still owns the kept rows, so the children can be cleared and added again in index
        // order.
        ClearChildren();
        for (int32 Index = First; Index < End; ++Index)
        {
            std::shared_ptr<SWidget>& Row = InView[Index];
            if (!Row)
                Row = Arguments.MakeRow(Index);
            AddChild(Row);
        }
    }

    const FArguments Arguments;
    int32 Count = 0;
    std::map<int32, std::shared_ptr<SWidget>> InView;
};

void SListView::Construct(const FArguments& Arguments)
{
    Rows = std::make_shared<SRows>(Arguments);
    SetContent(Rows);
}

void SListView::SetRowCount(int32 Count)
{
    Rows->Reset(Count);
}
