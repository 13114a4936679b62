#pragma once

#include "Engine/Input/InputAction.h"

#include <array>
#include <span>
#include <string>

enum class EVornBindGroup : uint8
{
    Move,
    Combat,
    Other,
};

// An invalid key is an empty slot.
using FVornKeySlots = std::array<FKey, 2>;

struct FVornBindAction
{
    std::string_view Id;
    std::string_view Label;
    EVornBindGroup Group;
    FVornKeySlots DefaultKeys;
};

// In the order of the page. Of two actions stored with one key, the earlier keeps it.
std::span<const FVornBindAction> VornBindActions();

// The player's binds, loaded on first use. A key belongs to at most one slot. Ids ignore case; an unknown one has no
// keys.
struct FVornKeyBinds
{
    static void Load();
    static void Save();
    // Why the last save failed; empty when it succeeded.
    static const std::string& GetSaveError();
    static void ResetToDefaults();

    static FVornKeySlots FindKeys(std::string_view Id);
    static FKey GetKey(std::string_view Id, int32 Slot) { return FindKeys(Id)[Slot > 0]; }
    static bool IsBound(std::string_view Id, FKey Key) { return Key.IsValid() && Contains(FindKeys(Id), Key); }
    static bool IsReservedKey(FKey Key);
    // Refuses a reserved key, and takes any other from the action that had it. It does not save.
    static bool SetKey(std::string_view Id, int32 Slot, FKey Key, std::string* OutStolenFrom = nullptr);
};

// The id itself when no action has it.
std::string VornBindLabel(std::string_view Id);
// The action's keys in slot order, without the empty slots.
std::vector<FKey> VornBoundKeyNames(std::string_view Id);
// Short and in capitals: "MOUSE1", "CTRL".
std::string VornKeyDisplayName(FKey Key);
void VornMapBoundKeys(UInputMappingContext& Context, const UInputAction& Action, std::string_view Id,
                      std::initializer_list<EInputModifier> Modifiers = {});
