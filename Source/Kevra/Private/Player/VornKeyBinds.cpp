/*
 * Keeps the player's key binds in memory, two slots for each action, and carries them between the
 * user settings and the input mappings. The table of actions fixes ids, labels, defaults and
 * order; the binds use the same indices, so one result of FindAction serves both. ReadBinds fills
 * them on first use and again on Load, while SetKey and ResetToDefaults change memory alone until
 * Save. Loading and SetKey both keep a key from standing in two slots.
 */
#include "Player/VornKeyBinds.h"

#include "Engine/Core/Ini.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Text.h"

#include <algorithm>
#include <utility>

namespace
{
using enum EVornBindGroup;

constexpr const char* Section = "Kevra.Binds";

// The ids are also the names in the settings, so renaming one loses the keys stored under it. No
// default key may stand in two rows, because ResetToDefaults copies them without looking for
// duplicates. A row with one key leaves its second slot empty.
constexpr FVornBindAction Actions[] = {
    {"forward", "Forward", Move, {EKeys::W}},
    {"back", "Back", Move, {EKeys::S}},
    {"moveleft", "Move left", Move, {EKeys::A}},
    {"moveright", "Move right", Move, {EKeys::D}},
    {"jump", "Jump / stand up", Move, {EKeys::SpaceBar}},
    {"crouch", "Crouch", Move, {EKeys::C}},
    {"prone", "Prone", Move, {EKeys::LeftControl, EKeys::RightControl}},
    {"leanleft", "Lean left", Move, {EKeys::Q}},
    {"leanright", "Lean right", Move, {EKeys::E}},
    {"attack", "Fire", Combat, {EKeys::LeftMouseButton}},
    {"ads", "Aim down sights", Combat, {EKeys::RightMouseButton}},
    {"melee", "Melee / hold breath", Combat, {EKeys::LeftShift, EKeys::RightShift}},
    {"reload", "Reload", Combat, {EKeys::R}},
    {"weapnext", "Switch weapon", Combat, {EKeys::One, EKeys::Two}},
    {"frag", "Throw grenade", Combat, {EKeys::G, EKeys::MiddleMouseButton}},
    {"smoke", "Throw smoke grenade", Combat, {EKeys::Four}},
    {"binoculars", "Binoculars", Combat, {EKeys::B}},
    {"activate", "Use / killstreak", Combat, {EKeys::F}},
    {"scores", "Scoreboard", Other, {EKeys::Tab, EKeys::F4}},
    {"chat", "Chat", Other, {EKeys::T}},
    {"teamchat", "Team chat", Other, {EKeys::Y}},
    {"quickmessage", "Quick messages", Other, {EKeys::V}},
    {"classmenu", "Class menu", Other, {EKeys::X}},
    {"screenshot", "Screenshot", Other, {EKeys::F12}},
};

constexpr std::pair<EKeys, std::string_view> FixedDisplayNames[] = {
    {EKeys::LeftMouseButton, "MOUSE1"},
    {EKeys::RightMouseButton, "MOUSE2"},
    {EKeys::MiddleMouseButton, "MOUSE3"},
    {EKeys::ThumbMouseButton, "MOUSE4"},
    {EKeys::ThumbMouseButton2, "MOUSE5"},
    {EKeys::MouseScrollUp, "MWHEELUP"},
    {EKeys::MouseScrollDown, "MWHEELDOWN"},
    {EKeys::SpaceBar, "SPACE"},
    {EKeys::LeftControl, "CTRL"},
    {EKeys::RightControl, "RIGHT CTRL"},
    {EKeys::LeftShift, "SHIFT"},
    {EKeys::RightShift, "RIGHT SHIFT"},
    {EKeys::LeftAlt, "ALT"},
    {EKeys::RightAlt, "RIGHT ALT"},
    {EKeys::Enter, "ENTER"},
    {EKeys::BackSpace, "BACKSPACE"},
};

// One entry for each action, in the table's order.
using FBinds = std::array<FVornKeySlots, std::size(Actions)>;

int32 FindAction(std::string_view Id)
{
    const auto Found =
        std::ranges::find_if(Actions, [Id](const FVornBindAction& Action) { return Str::Equals(Action.Id, Id); });
    return Found == std::end(Actions) ? INDEX_NONE : int32(Found - Actions);
}

// Names fill the slots by position, and those past the second are ignored. A reserved key leaves
// its slot empty: "W,Escape" gives W and nothing.
FVornKeySlots ParseSlots(std::string_view Value)
{
    const std::vector<std::string> Names = Str::Split(Value, ",", false);
    FVornKeySlots Slots;
    for (int32 Slot = 0; Slot < Num(Slots) && Slot < Num(Names); ++Slot)
        if (const FKey Key = FKey::FromName(Str::Trim(Names[Slot])); !FVornKeyBinds::IsReservedKey(Key))
            Slots[Slot] = Key;
    return Slots;
}

FBinds ReadBinds()
{
    FBinds Binds;
    std::vector<FKey> Taken;
    for (int32 Index = 0; Index < Num(Actions); ++Index)
    {
        // The defaults serve only an action with no stored entry, so one whose keys the player has
        // cleared does not get them back.
        const auto Stored = Config::UserSettings().GetString(Section, Actions[Index].Id);
        Binds[Index] = Stored ? ParseSlots(*Stored) : Actions[Index].DefaultKeys;
        // Defaults go through the same check as stored keys. If "jump" is stored with C and
        // "crouch" has no entry, "crouch" loses its default C, because "jump" comes first in the
        // table.
        for (FKey& Key : Binds[Index])
            if (Contains(Taken, Key))
                Key = {};
            else
                Taken.push_back(Key);
    }
    return Binds;
}

FBinds& GetBinds()
{
    // Filled at the first call, and handed out by reference so that Load, ResetToDefaults and
    // SetKey write to the one copy.
    static FBinds Binds = ReadBinds();
    return Binds;
}

std::string& GetSaveErrorStore()
{
    static std::string Error;
    return Error;
}
} // namespace

std::span<const FVornBindAction> VornBindActions()
{
    return Actions;
}

void FVornKeyBinds::Load()
{
    GetBinds() = ReadBinds();
}

void FVornKeyBinds::Save()
{
    FIniFile& Ini = Config::UserSettings();
    for (const FVornBindAction& Action : Actions)
    {
        // Every action is written, changed or not. After one save, a new default in the table no
        // longer reaches this player.
        const auto [First, Second] = FindKeys(Action.Id);
        Ini.SetString(Section, Action.Id, Printf("%s,%s", First.GetName(), Second.GetName()));
    }
    std::string& Error = GetSaveErrorStore();
    // Cleared first, so that a save that succeeds does not leave the error of an earlier one.
    Error.clear();
    if (!Ini.Save(&Error))
        Log::Warning("[binds] the key binds could not be saved: %s", Error);
}

const std::string& FVornKeyBinds::GetSaveError()
{
    return GetSaveErrorStore();
}

void FVornKeyBinds::ResetToDefaults()
{
    // Both arrays have the same length and order, so each action gets its own defaults. The
    // settings keep the old binds until the next Save.
    std::ranges::transform(Actions, GetBinds().begin(), &FVornBindAction::DefaultKeys);
}

FVornKeySlots FVornKeyBinds::FindKeys(std::string_view Id)
{
    const int32 Index = FindAction(Id);
    return Index == INDEX_NONE ? FVornKeySlots() : GetBinds()[Index];
}

bool FVornKeyBinds::IsReservedKey(FKey Key)
{
    // An empty key is not among these, which lets SetKey accept one to clear a slot.
    return Key.IsAxis() || Key == EKeys::Escape || Key == EKeys::F10 || Key == EKeys::Tilde || Key == EKeys::AnyKey;
}

bool FVornKeyBinds::SetKey(std::string_view Id, int32 Slot, FKey Key, std::string* OutStolenFrom)
{
    // Cleared before the checks, so a refused call does not leave the name of an earlier loser.
    if (OutStolenFrom)
        OutStolenFrom->clear();
    const int32 Target = FindAction(Id);
    if (Target == INDEX_NONE || IsReservedKey(Key))
        return false;

    FBinds& Binds = GetBinds();
    // An empty key skips the loop: it would match the empty slots of other actions and report one
    // of them as robbed.
    for (int32 Index = 0; Index < Num(Binds) && Key.IsValid(); ++Index)
    {
        // This must look before the replacement below wipes the key. Moving a key between the two
        // slots of one action does not count as taking it.
        if (OutStolenFrom && Index != Target && Contains(Binds[Index], Key))
            *OutStolenFrom = Actions[Index].Id;
        // The target's own slots are searched too. With W in the first slot of "forward", setting
        // W in the second empties the first.
        std::ranges::replace(Binds[Index], Key, FKey());
    }
    // Slot 0 or less means the first slot, anything above it the second. The key that stood there
    // is lost.
    Binds[Target][Slot > 0] = Key;
    return true;
}

std::string VornBindLabel(std::string_view Id)
{
    const int32 Index = FindAction(Id);
    return std::string(Index == INDEX_NONE ? Id : Actions[Index].Label);
}

std::vector<FKey> VornBoundKeyNames(std::string_view Id)
{
    std::vector<FKey> Keys;
    std::ranges::copy_if(FVornKeyBinds::FindKeys(Id), std::back_inserter(Keys), &FKey::IsValid);
    return Keys;
}

std::string VornKeyDisplayName(FKey Key)
{
    // These names win over the engine's own, which are only put in capitals.
    for (const auto& [Fixed, Name] : FixedDisplayNames)
        if (Key == Fixed)
            return std::string(Name);
    return Str::ToUpper(Key.GetDisplayName());
}

void VornMapBoundKeys(UInputMappingContext& Context, const UInputAction& Action, std::string_view Id,
                      std::initializer_list<EInputModifier> Modifiers)
{
    // Both slots get the same modifiers, and an action without keys adds nothing. This only adds
    // mappings, so a caller that maps anew has to clear the context first, as Remap does.
    for (const FKey Key : VornBoundKeyNames(Id))
        Context.MapKey(Action, Key, Modifiers);
}
