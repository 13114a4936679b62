#pragma once

#include "Engine/Core/Math.h"

#include <string>
#include <string_view>
#include <vector>

enum class EDefaultTypeface : uint8
{
    Regular,
    Bold,
    Mono,
};

// Fonts refer to their face by address: keep it for the life of the process.
struct FFontFace
{
    // Empty for the default typeface alone.
    std::string File;
    // Supplies the glyphs that the file lacks.
    EDefaultTypeface Fallback = EDefaultTypeface::Regular;
};

struct FFontInfo
{
    // Null is the regular default typeface.
    const FFontFace* Face = nullptr;
    // Points at 96 dpi.
    float Size = 14;
    // Thousandths of an em.
    int32 LetterSpacing = 0;

    float GetEmSize() const { return Size * 4 / 3; }
    FFontInfo Scaled(double Scale) const { return {Face, float(Size * Scale), LetterSpacing}; }
    bool operator==(const FFontInfo&) const = default;
};

// Drawn beneath a text. Both are off while their colour is transparent.
struct FTextEffects
{
    FVector2D ShadowOffset;
    FLinearColor ShadowColor{0, 0, 0, 0};
    double OutlineSize = 1;
    FLinearColor OutlineColor{0, 0, 0, 0};
};

// Measures one line of text, in pixels. The base class guesses from the character count, for programs without fonts.
class FTextMeasurer
{
public:
    virtual ~FTextMeasurer() = default;
    virtual double GetWidth(std::string_view Line, const FFontInfo& Font) const;
    virtual double GetLineHeight(const FFontInfo& Font) const;

    // Breaks at line ends, then at spaces, then inside words that are too wide. Gives at least one line.
    std::vector<std::string> Wrap(std::string_view Text, const FFontInfo& Font, double MaxWidth) const;
    std::string Ellipsize(std::string_view Line, const FFontInfo& Font, double MaxWidth) const;

private:
    size_t CountFittingBytes(std::string_view Line, const FFontInfo& Font, double MaxWidth) const;
};
