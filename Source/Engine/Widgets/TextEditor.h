#pragma once

#include "Engine/Core/Types.h"

#include <algorithm>
#include <string>

// One line of text with a caret and a selection. Positions count characters.
class FTextEditor
{
public:
    // Bounds what a paste can cost to lay out.
    static constexpr int32 MaxLength = 1024;

    std::string GetText() const;
    std::string GetSelectedText() const;
    int32 GetLength() const { return Num(Characters); }
    int32 GetCaret() const { return Caret; }
    int32 GetSelectionStart() const { return std::min(Caret, Anchor); }
    int32 GetSelectionEnd() const { return std::max(Caret, Anchor); }
    bool HasSelection() const { return Caret != Anchor; }

    void MoveCaret(int32 Position, bool bExtendSelection = false);
    void SelectAll();
    // Replaces the selection. Control characters are left out.
    void Insert(std::string_view Text);
    // The position one character or word before (-1) or after (+1) the caret.
    int32 FindStop(int32 Direction, bool bByWord) const;

private:
    std::u32string Characters;
    int32 Caret = 0;
    int32 Anchor = 0;
};
