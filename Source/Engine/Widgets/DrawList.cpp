/*
 * Copies the string out of each element whose variant holds text, skipping other shapes.
 */
#include "Engine/Widgets/DrawList.h"

std::vector<std::string> FDrawList::GetTexts() const
{
    std::vector<std::string> Texts;
    for (const FDrawElement& Element : Elements)
        if (const FDrawText* Text = std::get_if<FDrawText>(&Element.Shape))
            Texts.push_back(Text->Text);
    return Texts;
}
