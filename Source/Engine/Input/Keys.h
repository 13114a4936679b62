#pragma once

#include "Engine/Core/Types.h"

#include <string_view>

// Letters, digits, keypad digits and function keys each run in order, so FKey::Offset can count through them.
// clang-format off
enum class EKeys : uint8
{
    Invalid, AnyKey,
    MouseX, MouseY, Mouse2D, MouseWheelAxis,
    LeftMouseButton, RightMouseButton, MiddleMouseButton, ThumbMouseButton, ThumbMouseButton2,
    MouseScrollUp, MouseScrollDown,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Zero, One, Two, Three, Four, Five, Six, Seven, Eight, Nine,
    NumPadZero, NumPadOne, NumPadTwo, NumPadThree, NumPadFour,
    NumPadFive, NumPadSix, NumPadSeven, NumPadEight, NumPadNine,
    Multiply, Add, Subtract, Decimal, Divide,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    BackSpace, Tab, Enter, Pause, CapsLock, Escape, SpaceBar, NumLock, ScrollLock,
    PageUp, PageDown, End, Home, Insert, Delete, Left, Up, Right, Down,
    LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt, LeftCommand, RightCommand,
    Semicolon, Equals, Comma, Hyphen, Period, Slash, LeftBracket, Backslash, RightBracket, Apostrophe,
    Tilde, // The key left of 1, whatever the layout prints on it.
    Gamepad_FaceButton_Bottom, Gamepad_FaceButton_Right, Gamepad_FaceButton_Left, Gamepad_FaceButton_Top,
    Gamepad_LeftShoulder, Gamepad_RightShoulder, Gamepad_LeftThumbstick, Gamepad_RightThumbstick,
    Gamepad_Special_Left, Gamepad_Special_Right,
    Gamepad_DPad_Up, Gamepad_DPad_Down, Gamepad_DPad_Left, Gamepad_DPad_Right,
    Count
};
// clang-format on

// A key, a button, a wheel step or a mouse axis. The default is "no key".
class FKey
{
public:
    constexpr FKey(EKeys InCode = EKeys::Invalid) : Code(InCode) {}
    // Ignores case; an unknown name gives an invalid key.
    static FKey FromName(std::string_view Name);

    constexpr EKeys GetCode() const { return Code; }
    constexpr bool IsValid() const { return Code != EKeys::Invalid; }
    constexpr bool IsAxis() const { return IsBetween(EKeys::MouseX, EKeys::MouseWheelAxis); }
    constexpr bool IsBetween(EKeys First, EKeys Last) const { return Code >= First && Code <= Last; }
    // FKey(EKeys::One).Offset(2) is Three.
    constexpr FKey Offset(int32 Steps) const { return EKeys(int32(Code) + Steps); }

    // As written in ini files: "LeftControl", "One". Empty for an invalid key.
    std::string_view GetName() const;
    // As shown to the player: "Left Ctrl", "1".
    std::string_view GetDisplayName() const;

    friend constexpr bool operator==(FKey, FKey) = default;

private:
    EKeys Code;
};
