/*
 * Shows small widget trees through the fixture and compares what comes out: geometry asked of a
 * widget, texts read from the screen, or the elements of a draw list. Sizes can be worked out by
 * hand, as a Label's character is 10 wide and 25 high and the viewport is unscaled unless a test
 * resizes it.
 */
#include "WidgetFixture.h"

using WidgetLayout = FWidgetFixture;
using FTexts = std::vector<std::string>;

TEST_F(WidgetLayout, ARowSharesWhatItsAutoChildrenLeave)
{
    // AlignMiddle puts its 20 units in the row's 100 at Y (100 - 20) / 2 = 40.
    const FWidgetRef Fixed = UI::Box().Size(100, 20).MarginLeft(10).AlignMiddle();
    // Unlike the collapsed box below, a hidden one keeps its width and its gap.
    const FWidgetRef Hidden = UI::Box().Width(50).VisibleIf(false);
    const FWidgetRef Collapsed = UI::Box().Width(500).Fill().ShownIf(false);
    const FWidgetRef One = UI::Box().Fill(), Three = UI::Box().Fill(3).Width(40).AlignRight();
    // The empty reference takes neither room nor a gap. What is left to fill is 590 - 110 - 50 - 3
    // * 10 = 400, shared 1 to 3, so One starts at 110 + 10 + 50 + 10 = 180.
    Show(UI::Row({Fixed, Hidden, Collapsed, FWidgetRef(), One, Three}).Gap(10).Size(590, 100).AlignLeft().AlignTop());

    EXPECT_EQ(Fixed->GetGeometry(), (FRect{10, 40, 100, 20}));
    EXPECT_EQ(One->GetGeometry(), (FRect{180, 0, 100, 100}));
    // Its share runs from 290 to 590, and its own width of 40 sits at the right end of that.
    EXPECT_EQ(Three->GetGeometry(), (FRect{550, 0, 40, 100}));
}

TEST_F(WidgetLayout, TextFitsTheWidthItReallyGetsInTheFirstFrame)
{
    const FWidgetRef Below = Label("a long name").Ellipsis().MaxWidth(60);
    // The row leaves it 200 - 120 = 80, or 8 characters, so the word of eleven letters breaks into
    // 8 and 3.
    const FWidgetRef Wrapped = Label("one two three ééééééééééé\n\nend").Wrap().Fill();
    Show(UI::Column({UI::Row({Wrapped, UI::Box().Width(120)}), Below}).Width(200).AlignLeft());

    EXPECT_EQ(Screen.GetTexts(), (FTexts{"one two", "three", "éééééééé", "ééé", "end", "a lon…"}));
    // The empty line is not among the texts but still takes its height, which makes six lines.
    EXPECT_EQ(Below->GetGeometry().Y, 6 * 25);
}

TEST_F(WidgetLayout, TilesWrapAndAPictureCoversItsBox)
{
    const auto Tiles = UI::WrapBox().Gap(10).Width(210).AlignLeft();
    for (int32 Count = 0; Count < 3; ++Count)
        Tiles.Add(UI::Box().Size(100, 40));
    const FBrush Square = FBrush::Solid(FLinearColor::White, {10, 10});
    const FWidgetRef Picture = UI::Image(&Square);
    Show(UI::Column({Tiles, UI::ScaleBox().Size(400, 100).AlignLeft()[Picture]}));

    EXPECT_EQ(Tiles->GetChildren()[1]->GetGeometry(), (FRect{110, 0, 100, 40}));
    // Two tiles and a gap fill the 210 exactly, so the third goes to Y 40 + 10.
    EXPECT_EQ(Tiles->GetChildren()[2]->GetGeometry(), (FRect{0, 50, 100, 40}));
    // The square grows to 400 to cover the width and is centred in the height of 100: the tiles'
    // 90 plus (100 - 400) / 2 gives -60.
    EXPECT_EQ(Picture->GetGeometry(), (FRect{0, -60, 400, 400}));
}

TEST_F(WidgetLayout, OpacityAndOffsetAreInheritedAndTheShorterSideSetsTheScale)
{
    Show(UI::Box().Opacity(0.5).Offset(FVector2D(30, 60))[Label("x").Opacity(0.5)]);
    // The scale is the smaller of 2560 / 1920 and 720 / 1080, that is 2 / 3: the font goes from 15
    // to 10 and the offset from (30, 60) to (20, 40).
    Viewport.SetSize({2560, 720});
    FDrawList DrawList;
    Viewport.Paint(DrawList);

    const FDrawText& Text = std::get<FDrawText>(DrawList.Elements.at(0).Shape);
    EXPECT_FLOAT_EQ(Text.Color.A, 0.25);
    EXPECT_FLOAT_EQ(Text.Font.Size, 10);
    EXPECT_NEAR((Text.Position - FVector2D(20, 40)).Size(), 0, 1e-6);
}

TEST_F(WidgetLayout, LayersAreDrawnByZOrderAndASwitcherShowsOnePage)
{
    int32 Page = 0;
    // Shown first but with the higher order, so that the order of the calls cannot pass for the Z
    // order.
    Show(Label("top"), 200);
    Show(UI::Switcher([&] { return Page; }, {Label("first"), Label([&] { return std::to_string(Page); })}), 100);
    EXPECT_EQ(Screen.GetTexts(), (FTexts{"first", "top"}));
    Page = 1;
    EXPECT_EQ(Screen.GetTexts(), (FTexts{"1", "top"}));
}

TEST_F(WidgetLayout, AScrollBoxFollowsTheWheelTheBarAndItsEnd)
{
    const auto Rows = UI::Column();
    for (int32 Row = 0; Row < 100; ++Row)
        Rows.Add(Label(std::to_string(Row)));
    const auto Scroll = UI::ScrollBox().Width(200).MaxHeight(50).AlignLeft().AlignTop()[Rows];
    Show(Scroll);
    EXPECT_EQ(Screen.GetTexts(), (FTexts{"0", "1"}));

    Screen.Hover("0");
    Viewport.HandleMouseWheel(-1);
    // Three rows in a height of two mean that the wheel stopped partway through row 2.
    EXPECT_EQ(Screen.GetTexts(), (FTexts{"2", "3", "4"}));

    Rows.Add(Label("new"));
    // The end has to include the row added just before, which no frame has laid out yet.
    Scroll->ScrollToEnd();
    EXPECT_EQ(Screen.GetTexts(), (FTexts{"99", "new"}));

    // X 197 is in the bar at the right edge of the 200, and Y 1 is at its top, so the list goes
    // back to its start.
    Screen.ClickAt({197, 1});
    EXPECT_EQ(Screen.GetTexts(), (FTexts{"0", "1"}));
}
