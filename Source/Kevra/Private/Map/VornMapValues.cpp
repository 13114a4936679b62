/*
 * Reads the loosely typed values of a map's files into numbers, text, points, angles and boxes.
 * ReadNumber sets the limits for the rest: triples are built on it, and points and boxes on
 * triples. There are two strictnesses: ReadPoint refuses an incomplete triple, while ReadPosition
 * and ReadAngles fill it up with zeros.
 */
#include "Map/VornMapValues.h"

#include "Engine/Core/Text.h"

namespace VornMapData
{
std::optional<double> ReadNumber(const FJson& Value)
{
    // Well within the range of collision, and of a float after any sum.
    constexpr double Largest = 3e6;

    std::optional<double> Number = Value.AsDouble();
    // Text replaces the number only if it is numeric as a whole.
    if (const std::optional<std::string> Text = Value.AsString(); Text && Str::IsNumeric(*Text))
        Number = Str::ToDouble(*Text);
    // Not a number fails this comparison too, so it reads as nothing.
    return Number && FMath::Abs(*Number) <= Largest ? Number : std::nullopt;
}

std::optional<int32> ReadInteger(const FJson& Value)
{
    const std::optional<std::string> Text = Value.AsString();
    return Text ? Str::ToInt(*Text) : Value.AsInt();
}

std::string ReadText(const FJson& Value)
{
    // This format drops needless decimals, so that a name given as the number 3.0 reads as "3".
    return Value.AsDouble() ? Printf("%.15g", *Value.AsDouble()) : Value.AsString().value_or("");
}

std::vector<std::string> ReadTextList(const FJson& Array)
{
    std::vector<std::string> List;
    for (const FJson& Element : Array.GetElements())
        if (std::string Text = ReadText(Element); !Text.empty())
            List.push_back(std::move(Text));
    return List;
}

std::optional<FVector> ReadTriple(const FJson& Array, int32 First)
{
    FVector Triple;
    for (int32 Axis = 0; Axis < 3; ++Axis)
    {
        const std::optional<double> Number = ReadNumber(Array[First + Axis]);
        if (!Number)
            return std::nullopt;
        Triple[Axis] = *Number;
    }
    return Triple;
}

std::optional<FVector> ReadPoint(const FJson& Array)
{
    const std::optional<FVector> Triple = ReadTriple(Array);
    return Triple ? std::optional(ToWorld(*Triple)) : std::nullopt;
}

namespace
{
// An array too short for three values is all zeros and an element that is no number reads as 0; only a number beyond
// the world's range leaves the whole out.
std::optional<FVector> ReadTripleOrZeros(const FJson& Array)
{
    if (!Array.IsArray())
        return std::nullopt;
    if (Num(Array.GetElements()) < 3)
        return FVector::ZeroVector;
    FVector Triple;
    for (int32 Axis = 0; Axis < 3; ++Axis)
    {
        const FJson& Element = Array[Axis];
        const bool bNumber = Element.AsDouble() || (Element.AsString() && Str::IsNumeric(*Element.AsString()));
        // Text such as "abc" becomes 0 here, while 5e6 is a number, fails in ReadNumber and voids
        // the triple.
        const std::optional<double> Number = bNumber ? ReadNumber(Element) : 0.0;
        if (!Number)
            return std::nullopt;
        Triple[Axis] = *Number;
    }
    return Triple;
}
} // namespace

std::optional<FVector> ReadPosition(const FJson& Array)
{
    const std::optional<FVector> Triple = ReadTripleOrZeros(Array);
    return Triple ? std::optional(ToWorld(*Triple)) : std::nullopt;
}

std::optional<FRotator> ReadAngles(const FJson& Array)
{
    const std::optional<FVector> Triple = ReadTripleOrZeros(Array);
    // Yaw changes sign along with the mirrored Y axis, and pitch does too: 10, 90, 5 becomes a
    // pitch of -10, a yaw of -90 and a roll of 5.
    return Triple ? std::optional(FRotator(-Triple->X, -Triple->Y, Triple->Z)) : std::nullopt;
}

std::optional<FBox> ReadBox(const FJson& Mins, const FJson& Maxs)
{
    const std::optional<FVector> First = ReadPoint(Mins), Second = ReadPoint(Maxs);
    if (!First || !Second)
        return std::nullopt;
    // Sorted again because mirroring swaps the order on Y: 10 and 20 in the file become -10 and
    // -20 inches.
    return FBox(First->ComponentMin(*Second), First->ComponentMax(*Second));
}

std::vector<FVector> ReadPointList(const FJson& Array)
{
    std::vector<FVector> Points;
    // One or two numbers left over at the end are ignored: seven numbers give two points.
    for (int32 First = 0; First + 2 < Num(Array.GetElements()); First += 3)
    {
        const std::optional<FVector> Triple = ReadTriple(Array, First);
        if (!Triple)
            return {};
        Points.push_back(ToWorld(*Triple));
    }
    return Points;
}
} // namespace VornMapData
