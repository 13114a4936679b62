/*
 * Drives a viewport through its input handlers and reads it by painting into a fresh draw list.
 * Nothing is cached, so each query sees the widgets as they are at that moment. Pointing at a text
 * goes from FindLine through Find to a pixel, which Hover and Click pass on as mouse events.
 */
#include "Support/Engine/Screen.h"

#include "Engine/Core/Text.h"
#include "Engine/Widgets/DrawList.h"
#include "Engine/Widgets/Viewport.h"

#include <gtest/gtest.h>

std::vector<std::string> FScreen::GetTexts() const
{
    FDrawList DrawList;
    Viewport.Paint(DrawList);
    return DrawList.GetTexts();
}

bool FScreen::Shows(std::string_view Text) const
{
    return Contains(GetTexts(), Text);
}

// Occurrence counts from 0 and drops only on lines equal to Text, so 1 gives the second such line.
// Without a match the test is marked as failed but runs on, with a line at (-1, -1).
FDrawText FScreen::FindLine(std::string_view Text, int32 Occurrence) const
{
    FDrawList DrawList;
    Viewport.Paint(DrawList);
    for (const FDrawElement& Element : DrawList.Elements)
        if (const FDrawText* Line = std::get_if<FDrawText>(&Element.Shape);
            Line && Line->Text == Text && Occurrence-- == 0)
            return *Line;

    ADD_FAILURE() << '"' << Text << "\" is not among: " << Str::Join(DrawList.GetTexts(), " | ");
    return {.Position = {-1, -1}};
}

FVector2D FScreen::Find(std::string_view Text, int32 Occurrence) const
{
    const FDrawText Line = FindLine(Text, Occurrence);
    const FTextMeasurer& Measurer = Viewport.GetTextMeasurer();
    // Half the first character's width and half the line height: a line at (100, 50) with a first
    // character 8 wide and a line height of 20 gives (104, 60).
    return Line.Position +
           FVector2D(Measurer.GetWidth(Str::Left(Text, 1), Line.Font), Measurer.GetLineHeight(Line.Font)) / 2;
}

FRect FScreen::GetBounds(std::string_view Text, int32 Occurrence) const
{
    const FDrawText Line = FindLine(Text, Occurrence);
    const FTextMeasurer& Measurer = Viewport.GetTextMeasurer();
    return {Line.Position.X, Line.Position.Y, Measurer.GetWidth(Text, Line.Font), Measurer.GetLineHeight(Line.Font)};
}

void FScreen::Hover(std::string_view Text, int32 Occurrence) const
{
    Viewport.HandleMouseMove(Find(Text, Occurrence));
}

void FScreen::Click(std::string_view Text, int32 Occurrence) const
{
    ClickAt(Find(Text, Occurrence));
}

void FScreen::ClickAt(FVector2D Pixel, FKey Button) const
{
    // The button events carry no position, so the pointer has to be moved there first.
    Viewport.HandleMouseMove(Pixel);
    Viewport.HandleMouseButtonDown(Button);
    Viewport.HandleMouseButtonUp(Button);
}

void FScreen::Press(const FKeyEvent& Event) const
{
    Viewport.HandleKeyDown(Event);
    Viewport.HandleKeyUp(Event.Key);
}

void FScreen::Type(std::string_view Text) const
{
    for (int32 Index = 0; Index < Str::Len(Text); ++Index)
        Viewport.HandleTextInput(Str::Mid(Text, Index, 1));
}
