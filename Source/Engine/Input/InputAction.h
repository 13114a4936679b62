#pragma once

#include "Engine/Core/Math.h"
#include "Engine/Input/Keys.h"

#include <initializer_list>
#include <memory>
#include <vector>

// Something the player can do. Its address is its identity, so keep it as a member of whoever binds it.
// Its value is the sum over its keys: (1, 0) for a key that is down, the counts moved for a mouse axis (Y is up).
struct UInputAction
{
    // A consuming action hides its keys from the contexts below its own.
    bool bConsumeInput = true;
};

enum class ETriggerEvent : uint8
{
    Started,   // The value stopped being zero.
    Triggered, // Every frame in which the value is not zero.
    Completed, // The value became zero.
};

enum class EInputModifier : uint8
{
    Swizzle, // Swaps X and Y.
    Negate,
};

struct FActionKeyMapping
{
    const UInputAction* Action = nullptr;
    FKey Key;
    bool bConsumeInput = true;
    std::vector<EInputModifier> Modifiers;
};

// A set of key-to-action mappings. Edits take effect on the next frame; a destroyed context removes itself.
class UInputMappingContext
{
public:
    UInputMappingContext() = default;
    UInputMappingContext(const UInputMappingContext&) = delete;
    UInputMappingContext& operator=(const UInputMappingContext&) = delete;

    void MapKey(const UInputAction& Action, FKey Key, std::initializer_list<EInputModifier> Modifiers = {})
    {
        Mappings->push_back({&Action, Key, Action.bConsumeInput, Modifiers});
    }
    void UnmapAll() { Mappings->clear(); }

private:
    friend class FPlayerInput;
    std::shared_ptr<std::vector<FActionKeyMapping>> Mappings = std::make_shared<std::vector<FActionKeyMapping>>();
};
