/*
 * Translates between key codes, the names used in ini files and the labels shown to the player.
 * One constant table serves all directions: a key's code is its row number, so looking up a name
 * is plain indexing and finding a key by name is a scan that turns the row number back into a
 * code.
 */
#include "Engine/Input/Keys.h"

#include "Engine/Core/Text.h"

namespace
{
// One row of the table. The assertion below it catches a missing or extra row but not two swapped
// ones, which would give both keys the wrong names; a new key needs its row at the same place as
// in EKeys.
struct FKeyNames
{
    // Must be unique when case is ignored, because the first match wins.
    std::string_view Name;
    // Empty when it is the same.
    std::string_view DisplayName;
};

// In the order of EKeys.
// clang-format off
constexpr FKeyNames KeyNames[] = {
    {""}, {"AnyKey", "Any Key"},
    {"MouseX", "Mouse X"}, {"MouseY", "Mouse Y"}, {"Mouse2D", "Mouse XY"}, {"MouseWheelAxis", "Mouse Wheel"},
    {"LeftMouseButton", "LMB"}, {"RightMouseButton", "RMB"}, {"MiddleMouseButton", "MMB"},
    {"ThumbMouseButton", "Thumb 1"}, {"ThumbMouseButton2", "Thumb 2"},
    {"MouseScrollUp", "Wheel Up"}, {"MouseScrollDown", "Wheel Down"},
    {"A"}, {"B"}, {"C"}, {"D"}, {"E"}, {"F"}, {"G"}, {"H"}, {"I"}, {"J"}, {"K"}, {"L"}, {"M"},
    {"N"}, {"O"}, {"P"}, {"Q"}, {"R"}, {"S"}, {"T"}, {"U"}, {"V"}, {"W"}, {"X"}, {"Y"}, {"Z"},
    {"Zero", "0"}, {"One", "1"}, {"Two", "2"}, {"Three", "3"}, {"Four", "4"},
    {"Five", "5"}, {"Six", "6"}, {"Seven", "7"}, {"Eight", "8"}, {"Nine", "9"},
    {"NumPadZero", "Num 0"}, {"NumPadOne", "Num 1"}, {"NumPadTwo", "Num 2"}, {"NumPadThree", "Num 3"},
    {"NumPadFour", "Num 4"}, {"NumPadFive", "Num 5"}, {"NumPadSix", "Num 6"}, {"NumPadSeven", "Num 7"},
    {"NumPadEight", "Num 8"}, {"NumPadNine", "Num 9"},
    {"Multiply", "Num *"}, {"Add", "Num +"}, {"Subtract", "Num -"}, {"Decimal", "Num ."}, {"Divide", "Num /"},
    {"F1"}, {"F2"}, {"F3"}, {"F4"}, {"F5"}, {"F6"}, {"F7"}, {"F8"}, {"F9"}, {"F10"}, {"F11"}, {"F12"},
    {"BackSpace", "Backspace"}, {"Tab"}, {"Enter"}, {"Pause"}, {"CapsLock", "Caps Lock"}, {"Escape", "Esc"},
    {"SpaceBar", "Space"}, {"NumLock", "Num Lock"}, {"ScrollLock", "Scroll Lock"},
    {"PageUp", "PgUp"}, {"PageDown", "PgDn"}, {"End"}, {"Home"}, {"Insert", "Ins"}, {"Delete", "Del"},
    {"Left"}, {"Up"}, {"Right"}, {"Down"},
    {"LeftShift", "Left Shift"}, {"RightShift", "Right Shift"}, {"LeftControl", "Left Ctrl"},
    {"RightControl", "Right Ctrl"}, {"LeftAlt", "Left Alt"}, {"RightAlt", "Right Alt"},
    {"LeftCommand", "Left Cmd"}, {"RightCommand", "Right Cmd"},
    {"Semicolon", ";"}, {"Equals", "="}, {"Comma", ","}, {"Hyphen", "-"}, {"Period", "."}, {"Slash", "/"},
    {"LeftBracket", "["}, {"Backslash", "\\"}, {"RightBracket", "]"}, {"Apostrophe", "'"}, {"Tilde", "`"},
    {"Gamepad_FaceButton_Bottom", "Pad A"}, {"Gamepad_FaceButton_Right", "Pad B"},
    {"Gamepad_FaceButton_Left", "Pad X"}, {"Gamepad_FaceButton_Top", "Pad Y"},
    {"Gamepad_LeftShoulder", "Pad LB"}, {"Gamepad_RightShoulder", "Pad RB"},
    {"Gamepad_LeftThumbstick", "Pad LS"}, {"Gamepad_RightThumbstick", "Pad RS"},
    {"Gamepad_Special_Left", "Pad Back"}, {"Gamepad_Special_Right", "Pad Start"},
    {"Gamepad_DPad_Up", "Pad Up"}, {"Gamepad_DPad_Down", "Pad Down"},
    {"Gamepad_DPad_Left", "Pad Left"}, {"Gamepad_DPad_Right", "Pad Right"},
};
// clang-format on
static_assert(Num(KeyNames) == int32(EKeys::Count));
} // namespace

FKey FKey::FromName(std::string_view Name)
{
    // Only Name is compared, so "Left Ctrl" or "1" finds nothing. "mousex" matches row 2, and
    // EKeys(2) is MouseX.
    for (int32 Index = 0; Index < Num(KeyNames); ++Index)
        if (Str::Equals(KeyNames[Index].Name, Name))
            return EKeys(Index);
    return {};
}

// The view points at a string literal, so it stays valid for as long as the program runs.
std::string_view FKey::GetName() const
{
    // The code is not checked: it must be below EKeys::Count, which a key made with FKey::Offset
    // has to respect.
    return KeyNames[size_t(Code)].Name;
}

std::string_view FKey::GetDisplayName() const
{
    const FKeyNames& Names = KeyNames[size_t(Code)];
    // Escape shows as "Esc"; Tab has no label of its own and shows its name.
    return Names.DisplayName.empty() ? Names.Name : Names.DisplayName;
}
