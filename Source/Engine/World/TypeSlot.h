#pragma once

#include <cstddef>

// A small number for each type that is asked about, to index tables with. Numbers are handed out in the order of first
// use and are never given back.
namespace TypeSlot
{
size_t Next();

template <typename T>
size_t Of()
{
    static const size_t Slot = Next();
    return Slot;
}
} // namespace TypeSlot
