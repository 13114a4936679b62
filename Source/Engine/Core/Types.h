/*
 * Defines the short integer names and a few helpers that give sizes and positions in containers as
 * signed numbers, with INDEX_NONE for "not found". Contains and IsValidIndex build on IndexOf and
 * Num, so they work for whatever those accept.
 */
#pragma once

#include <cstddef>
#include <cstdint>

using int8 = std::int8_t;
using int16 = std::int16_t;
using int32 = std::int32_t;
using int64 = std::int64_t;
using uint8 = std::uint8_t;
using uint16 = std::uint16_t;
using uint32 = std::uint32_t;
using uint64 = std::uint64_t;

constexpr int32 INDEX_NONE = -1;

// The size of a container as the signed number that game code computes with.
template <typename TContainer>
constexpr int32 Num(const TContainer& Container)
{
    // A built-in array has no size(), so its length comes from its bytes: an int32[3] gives 12 / 4
    // = 3.
    if constexpr (requires { Container.size(); })
        return static_cast<int32>(Container.size());
    else
        return static_cast<int32>(sizeof(Container) / sizeof(Container[0]));
}

template <typename TContainer>
constexpr bool IsValidIndex(const TContainer& Container, int64 Index)
{
    return Index >= 0 && Index < Num(Container);
}

// Walks from the front and returns the first of several equal elements. The cost is linear.
template <typename TContainer, typename TValue>
constexpr int32 IndexOf(const TContainer& Container, const TValue& Value)
{
    int32 Index = 0;
    for (const auto& Element : Container)
    {
        if (Element == Value)
            return Index;
        ++Index;
    }
    return INDEX_NONE;
}

template <typename TContainer, typename TValue>
constexpr bool Contains(const TContainer& Container, const TValue& Value)
{
    return IndexOf(Container, Value) != INDEX_NONE;
}

// The value that a map holds for a key, or null.
template <typename TMap, typename TKey>
auto* FindValue(TMap& Map, const TKey& Key)
{
    // Unlike operator[], this never inserts. The pointer leads into the map itself and lasts only
    // as long as that element.
    const auto Found = Map.find(Key);
    return Found == Map.end() ? nullptr : &Found->second;
}

// Declaring the copy operations also suppresses the implicit moves, so a type derived from this is
// by default neither copied nor moved.
struct FNonCopyable
{
    FNonCopyable() = default;
    FNonCopyable(const FNonCopyable&) = delete;
    FNonCopyable& operator=(const FNonCopyable&) = delete;
};
