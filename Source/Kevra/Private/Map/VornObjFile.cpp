#include "Map/VornObjFile.h"

#include "Engine/Collision/CollisionTypes.h"

#include <algorithm>
#include <array>
#include <charconv>

namespace
{
constexpr double CmPerMetre = 100;

// The keyword and its first three arguments; empty where the line has no more. The rest of a line is handed over as
// it stands.
using FTokens = std::array<std::string_view, 4>;

bool IsLineEnd(char Character)
{
    return Character == '\n' || Character == '\r';
}

bool IsBlank(char Character)
{
    return static_cast<unsigned char>(Character) <= ' ';
}

// A world mesh has hundreds of thousands of lines: nothing here allocates.
template <typename TVisitor>
void ForEachLine(std::string_view Text, TVisitor Visit)
{
    for (auto Cursor = Text.begin(); Cursor != Text.end();)
    {
        const auto LineEnd = std::find_if(Cursor, Text.end(), [](char Character) { return IsLineEnd(Character); });
        FTokens Tokens;
        for (std::string_view& Token : Tokens)
        {
            const auto Start = std::find_if_not(Cursor, LineEnd, IsBlank);
            Cursor = std::find_if(Start, LineEnd, IsBlank);
            Token = {Start, Cursor};
        }
        Visit(Tokens, std::string_view(Cursor, LineEnd));
        Cursor = LineEnd == Text.end() ? LineEnd : LineEnd + 1;
    }
}

bool IsStatement(const FTokens& Tokens, std::string_view Keyword, int32 NumArguments)
{
    return !Tokens[NumArguments].empty() && Str::Equals(Tokens[0], Keyword);
}

// What is no number at all reads as 0, but "nan" and "inf" stay what they are.
double ParseNumber(std::string_view Token)
{
    double Value = 0;
    const bool bPlain = std::from_chars(Token.data(), Token.data() + Token.size(), Value).ec == std::errc();
    return bPlain ? Value : Str::ToDouble(Token);
}

FVector ParseTriple(const FTokens& Tokens)
{
    return {ParseNumber(Tokens[1]), ParseNumber(Tokens[2]), ParseNumber(Tokens[3])};
}

struct FFace
{
    int32 Section;
    // From 1.
    std::array<int32, 3> References;
};

// A face of more than three corners, as most modelling programs write them, is a fan of triangles round its first.
void AddFaces(const FTokens& Tokens, std::string_view Rest, int32 Section, std::vector<FFace>& Faces)
{
    const int32 First = Str::ToInt(Tokens[1]);
    int32 Previous = Str::ToInt(Tokens[3]);
    Faces.push_back({Section, {First, Str::ToInt(Tokens[2]), Previous}});
    for (auto Cursor = Rest.begin(); Cursor != Rest.end();)
    {
        const auto Start = std::find_if_not(Cursor, Rest.end(), IsBlank);
        Cursor = std::find_if(Start, Rest.end(), IsBlank);
        if (Start == Cursor)
            break;
        const int32 Next = Str::ToInt(std::string_view(Start, Cursor));
        Faces.push_back({Section, {First, Previous, Next}});
        Previous = Next;
    }
}
} // namespace

std::vector<FVornObjSection> VornObj::ParseSections(std::string_view ObjText, FVornObjDroppedFaces* Dropped)
{
    std::vector<FVornObjSection> Sections;
    std::vector<FVector> Vertices;
    std::vector<FFace> Faces;
    int32 Unplaced = 0;
    ForEachLine(ObjText, [&](const FTokens& Tokens, std::string_view Rest) {
        if (IsStatement(Tokens, "v", 3))
        {
            const FVector Metres = ParseTriple(Tokens);
            Vertices.push_back(FVector(Metres.X, Metres.Z, Metres.Y) * CmPerMetre);
        }
        else if (IsStatement(Tokens, "f", 3) && Sections.empty())
            ++Unplaced;
        else if (IsStatement(Tokens, "f", 3))
            AddFaces(Tokens, Rest, Num(Sections) - 1, Faces);
        else if (IsStatement(Tokens, "usemtl", 1))
            Sections.push_back({std::string(Tokens[1]), {}});
    });

    // Only now, since a face may name a vertex further down the file.
    const auto IsUsable = [&](int32 Reference) {
        return Reference >= 1 && Reference <= Num(Vertices) && IsWithinCollisionRange(Vertices[Reference - 1]);
    };
    int32 WithoutPoint = 0;
    for (const FFace& Face : Faces)
    {
        if (!std::ranges::all_of(Face.References, IsUsable))
            ++WithoutPoint;
        else
            for (const int32 Reference : Face.References)
                Sections[Face.Section].Corners.emplace_back(Vertices[Reference - 1]);
    }
    if (Dropped)
        *Dropped = {.BeforeFirstSection = Unplaced, .WithoutPoint = WithoutPoint};
    return Sections;
}

FVornObjColors VornObj::ParseColors(std::string_view MtlText)
{
    FVornObjColors Colors;
    std::string Material;
    ForEachLine(MtlText, [&](const FTokens& Tokens, std::string_view) {
        if (IsStatement(Tokens, "newmtl", 1))
            Material = Tokens[1];
        else if (IsStatement(Tokens, "Kd", 3))
        {
            if (const FVector Color = ParseTriple(Tokens); Color.IsFinite())
                Colors[Material] = FLinearColor(Color.X, Color.Y, Color.Z);
        }
    });
    return Colors;
}
