/*
 * Edits a line as UTF-32, so that a position is a plain index, and converts to and from UTF-8 at
 * its edges. The selection lies between caret and anchor, in either order.
 */
#include "Engine/Widgets/TextEditor.h"

#include "Engine/Core/Text.h"

std::string FTextEditor::GetText() const
{
    return Str::FromUtf32(Characters);
}

std::string FTextEditor::GetSelectedText() const
{
    return Str::FromUtf32(Characters.substr(GetSelectionStart(), GetSelectionEnd() - GetSelectionStart()));
}

void FTextEditor::MoveCaret(int32 Position, bool bExtendSelection)
{
    Caret = std::clamp(Position, 0, GetLength());
    if (!bExtendSelection)
        Anchor = Caret;
}

void FTextEditor::SelectAll()
{
    Anchor = 0;
    Caret = GetLength();
}

void FTextEditor::Insert(std::string_view Text)
{
    const int32 Start = GetSelectionStart();
    Characters.erase(Start, GetSelectionEnd() - Start);

    std::u32string Added = Str::ToUtf32(Text);
    // Tabs and line breaks are among these, so a pasted paragraph stays one line.
    std::erase_if(Added,
                  [](char32_t Character) { return Character < 0x20 || (Character >= 0x7F && Character < 0xA0); });
    // Counted after the selection is gone, so replacing text in a full line works.
    Added.resize(std::min(Num(Added), MaxLength - GetLength()));
    Characters.insert(Start, Added);
    MoveCaret(Start + Num(Added));
}

int32 FTextEditor::FindStop(int32 Direction, bool bByWord) const
{
    if (!bByWord)
        return std::clamp(Caret + Direction, 0, GetLength());

    int32 Position = Caret;
    for (const bool bSkipSpaces : {true, false})
    {
        // Going back, the character to test is the one before the position. From 2 in "ab  cd" a
        // forward step skips the spaces to 4, then the word to 6; back from 6 it stops at 4.
        const int32 Ahead = Direction < 0 ? -1 : 0;
        while (IsValidIndex(Characters, Position + Ahead) &&
               Str::IsWhitespace(Characters[Position + Ahead]) == bSkipSpaces)
            Position += Direction;
    }
    return Position;
}
