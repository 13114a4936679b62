/*
 * Computes the noise texture and one texture for each surface pattern, from nothing but hashed
 * numbers, so each run gives the same pictures. Random feeds ValueNoise, and Mottle layers that
 * twice. The pattern functions combine these with rows of stones into a brightness and a height
 * for each texel, which MakePattern packs into four channels together with the slopes. Everything
 * has to wrap at the edge of the tile, or seams would show where the textures repeat.
 */
#include "Engine/Devices/Renderer/SurfaceTextures.h"

namespace
{
// A pattern's texel is one centimetre.
constexpr int32 Side = 256;
constexpr FPixelSize TextureSize{Side, Side};
constexpr float MaxAnisotropy = 8;

// From 0 to 1.
double Random(int32 X, int32 Y, int32 Seed)
{
    // Unsigned arithmetic may overflow and simply wraps, so negative seeds work too.
    uint32 Bits = uint32(X) * 0x8DA6B343u + uint32(Y) * 0xD8163841u + uint32(Seed) * 0xCB1AB31Fu;
    Bits = (Bits ^ (Bits >> 15)) * 0x2C1B3C6Du;
    Bits = (Bits ^ (Bits >> 12)) * 0x297A2D39u;
    return (Bits ^ (Bits >> 15)) / double(UINT32_MAX);
}

// Smooth noise from 0 to 1 at a texel, with that many cells across the tile.
double ValueNoise(double X, double Y, int32 Columns, int32 Rows, int32 Seed)
{
    // With 4 columns, X = 100.5 gives U = 1.57. That lies in column 1 and, once eased, is 0.60 of
    // the way to column 2. The casts round towards zero, so X and Y must not be negative.
    const double U = X * Columns / Side, V = Y * Rows / Side;
    const int32 Column = static_cast<int32>(U), Row = static_cast<int32>(V);
    // Flat at both ends, so that no creases show between cells.
    const auto Ease = [](double T) { return T * T * (3 - 2 * T); };
    const auto Along = [&](int32 AtRow) {
        // The remainders make the last cell blend into the first, which closes the tile.
        return FMath::Lerp(Random(Column % Columns, AtRow % Rows, Seed),
                           Random((Column + 1) % Columns, AtRow % Rows, Seed), Ease(U - Column));
    };
    return FMath::Lerp(Along(Row), Along(Row + 1), Ease(V - Row));
}

// Two octaves, around 0.
double Mottle(double X, double Y, int32 Cells, int32 Seed)
{
    // The weights add up to 1, so the result lies between -0.5 and 0.5. The odd number of finer
    // cells keeps most of their borders off those of the coarse ones.
    return 0.65 * ValueNoise(X, Y, Cells, Cells, Seed) + 0.35 * ValueNoise(X, Y, Cells * 2 + 1, Cells * 2 + 1, ~Seed) -
           0.5;
}

struct FTexel
{
    // Around 1.
    double Brightness = 1;
    // In centimetres, from 0 to about 1.
    double Height = 0;
};

// Rows of stones, each row shifted against the one below it.
struct FCourses
{
    int32 Columns, Rows;
    double JointCm, BevelCm, JointBrightness, Variation;
    bool bRegular;

    FTexel At(double X, double Y) const
    {
        const double V = Y * Rows / Side;
        const int32 Row = static_cast<int32>(V);
        // Regular rows move by half a stone each, which closes at the tile's edge only if the
        // number of rows is even. Other rows each get a shift of their own.
        const double U = X * Columns / Side + (bRegular ? Row * 0.5 : Random(Row, Rows, 1));
        // Centimetres to the middle of the nearest joint. With 8 columns a stone is 32 cm long,
        // and a quarter of the way along it this is 8.
        const double FromSide = (0.5 - FMath::Abs(FMath::Frac(U) - 0.5)) * Side / Columns;
        const double FromTop = (0.5 - FMath::Abs(FMath::Frac(V) - 0.5)) * Side / Rows;
        // Depth into the stone with rounded corners, at most BevelCm. With a bevel of 2, a point 1
        // cm from the side and far from the top gives 1, and the very corner gives -0.83.
        const double Inside = BevelCm - std::hypot(FMath::Max(BevelCm - FromSide, 0), FMath::Max(BevelCm - FromTop, 0));

        // The shift can push U past the last column. The remainder gives both halves of a stone
        // that crosses the tile's edge the same shade.
        const double Face = 1 + (Random(static_cast<int32>(U) % Columns, Row, 2) - 0.5) * Variation;
        return {FMath::Lerp(JointBrightness, Face, FMath::SmoothStep(JointCm / 2 - 0.6, JointCm / 2 + 0.6, Inside)),
                FMath::SmoothStep(0, BevelCm, Inside)};
    }
};

FTexel Weathered(FTexel Texel, double X, double Y)
{
    return {Texel.Brightness + Mottle(X, Y, 22, 3) * 0.2, Texel.Height + Mottle(X, Y, 30, 4) * 0.4};
}

FTexel MakePlanks(double X, double Y)
{
    FTexel Texel = FCourses{1, 13, 1.2, 1.6, 0.45, 0.34, false}.At(X, Y);
    // Cells about 85 cm long and 2.6 cm wide make a grain that runs along the planks.
    Texel.Brightness += (ValueNoise(X, Y, 3, 100, 5) - 0.5) * 0.26;
    return Texel;
}

FTexel MakeTiles(double X, double Y)
{
    constexpr int32 Rows = 10;
    const FTexel Tile = FCourses{12, Rows, 1, 2, 0.6, 0.3, true}.At(X, Y);
    const double Overlapped = FMath::Frac(Y * Rows / Side);
    // Along Y, each row darkens from 1.14 to 0.72 of its brightness and sinks to a height of 0,
    // where the next row begins.
    return {Tile.Brightness * (1.14 - 0.42 * Overlapped * Overlapped), Tile.Height * (1 - Overlapped)};
}

FTexel MakeTurf(double X, double Y)
{
    const double Tufts = Mottle(X, Y, 44, 6);
    return {1 + Mottle(X, Y, 6, 7) * 0.3 + Tufts * 0.5, 0.5 + Tufts * 1.6};
}

FTexel MakeSoil(double X, double Y)
{
    // Mottle reaches 0.5 at most, so only its peaks above 0.3 become pebbles.
    const double Pebble = FMath::SmoothStep(0.3, 0.36, Mottle(X, Y, 36, 8));
    const double Lumps = Mottle(X, Y, 9, 9);
    return {1 + Lumps * 0.3 + Mottle(X, Y, 50, 10) * 0.2 + Pebble * 0.3, 0.4 + Lumps * 2 + Pebble * 0.6};
}

FTexel MakeTexel(ESurfacePattern Pattern, double X, double Y)
{
    switch (Pattern)
    {
    case ESurfacePattern::Bricks: return Weathered(FCourses{8, 22, 1.6, 2, 1.3, 0.42, true}.At(X, Y), X, Y);
    case ESurfacePattern::Blocks: return Weathered(FCourses{4, 8, 1.8, 3.5, 0.62, 0.32, false}.At(X, Y), X, Y);
    case ESurfacePattern::Cobbles: return Weathered(FCourses{9, 12, 2, 5.5, 0.58, 0.38, false}.At(X, Y), X, Y);
    case ESurfacePattern::Planks: return MakePlanks(X, Y);
    case ESurfacePattern::Tiles: return MakeTiles(X, Y);
    case ESurfacePattern::Turf: return MakeTurf(X, Y);
    case ESurfacePattern::Soil: return MakeSoil(X, Y);
    default: return {1 + Mottle(X, Y, 5, 11) * 0.16 + Mottle(X, Y, 40, 12) * 0.08, 0.5 + Mottle(X, Y, 24, 13) * 0.4};
    }
}

// Channels gives four numbers from 0 to 1 for a column and a row.
std::unique_ptr<FGlTexture> MakeTexture(const auto& Channels)
{
    std::vector<uint8> Pixels;
    Pixels.reserve(Side * Side * 4);
    // Texels go row by row. Adding 0.5 rounds to the nearest byte, so 0.5 is stored as 128, and
    // values out of range are clipped.
    for (int32 Index = 0; Index < Side * Side; ++Index)
        for (const double Value : Channels(Index % Side, Index / Side))
            Pixels.push_back(static_cast<uint8>(FMath::Clamp(Value, 0, 1) * 255 + 0.5));
    return std::make_unique<FGlTexture>(TextureSize, GL_RGBA8, GL_LINEAR, Pixels.data());
}

std::unique_ptr<FGlTexture> MakePattern(ESurfacePattern Pattern)
{
    constexpr double SlopeScale = 0.22;

    std::vector<FTexel> Texels;
    for (int32 Index = 0; Index < Side * Side; ++Index)
        Texels.push_back(MakeTexel(Pattern, Index % Side + 0.5, Index / Side + 0.5));

    // Adding Side first keeps the remainder positive: -1 becomes 255, so slopes at the edge look
    // across to the other side.
    const auto At = [&](int32 X, int32 Y) { return Texels[(Y + Side) % Side * Side + (X + Side) % Side]; };
    return MakeTexture([&](int32 X, int32 Y) {
        // Brightness is halved so that values up to 2 fit. A slope is the difference between the
        // two neighbours around a middle of 0.5: a rise of 1 cm is stored as 0.72, and one beyond
        // about 2.27 cm is clipped.
        return std::array{At(X, Y).Brightness / 2, 0.5 + (At(X + 1, Y).Height - At(X - 1, Y).Height) * SlopeScale,
                          0.5 + (At(X, Y + 1).Height - At(X, Y - 1).Height) * SlopeScale, At(X, Y).Height};
    });
}
} // namespace

FSurfaceTextures::FSurfaceTextures(bool bFineFilter)
{
    Noise = MakeTexture([](int32 X, int32 Y) {
        // Four sizes of noise with separate seeds. The factor of 1.2 widens the range to -0.1 to
        // 1.1, so the rare extremes are clipped.
        return std::array{0.5 + Mottle(X, Y, 4, 20) * 1.2, 0.5 + Mottle(X, Y, 10, 21) * 1.2,
                          0.5 + Mottle(X, Y, 19, 22) * 1.2, 0.5 + Mottle(X, Y, 47, 23) * 1.2};
    });
    Noise->MakeTiling(GL_LINEAR);

    for (size_t Index = 0; Index < Patterns.size(); ++Index)
    {
        // The place in the array is the value of the enum, so the two must keep the same order.
        Patterns[Index] = MakePattern(static_cast<ESurfacePattern>(Index));
        Patterns[Index]->MakeTiling(bFineFilter ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR_MIPMAP_NEAREST);
        // The parameter goes to the texture that is bound, so it must be set before the next
        // pattern is made.
        if (bFineFilter && epoxy_has_gl_extension("GL_EXT_texture_filter_anisotropic"))
            glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MAX_ANISOTROPY_EXT, MaxAnisotropy);
    }
}
