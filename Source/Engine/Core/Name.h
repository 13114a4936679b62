#pragma once

#include "Engine/Core/Types.h"

#include <string>
#include <string_view>

// A short identifier that ignores ASCII case. "None" is the empty name.
//
// A name carries its own text and hash instead of pointing into a table, so names that arrive from a peer cannot
// grow the process, and the spelling never depends on who used the name first.
class FName
{
public:
    FName() = default;
    FName(std::string_view InText);
    FName(const std::string& InText) : FName(std::string_view(InText)) {}
    FName(const char* InText) : FName(std::string_view(InText)) {}

    bool IsNone() const { return Text.empty(); }
    // "None" for the empty name.
    const std::string& ToString() const;
    uint64 GetHash() const { return Hash; }

    bool operator==(const FName& Other) const { return Hash == Other.Hash && HasSameLetters(Other); }

private:
    bool HasSameLetters(const FName& Other) const;

    std::string Text;
    uint64 Hash = 0;
};

inline const FName NAME_None;

template <>
struct std::hash<FName>
{
    size_t operator()(const FName& Name) const { return Name.GetHash(); }
};
