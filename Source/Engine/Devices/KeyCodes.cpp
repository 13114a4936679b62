/*
 * Translates SDL's numbers for keys, mouse buttons and gamepad buttons into engine keys by
 * searching constant tables. An entry pairs consecutive numbers with equally consecutive keys, and
 * Find takes the first entry that contains the number. A keyboard press goes through the top row
 * by place, then the characters by layout, then the remaining keys by place. No state is kept
 * between calls.
 */
#include "Engine/Devices/KeyCodes.h"

#include <SDL.h>

namespace
{
// A run of SDL's numbers and the run of keys that it stands for.
struct FKeyRun
{
    // A scancode, a keycode or a button number, depending on the table. Their values overlap, so a
    // table must be searched with its own kind.
    int32 First;
    EKeys Key;
    // A run longer than one needs the same order in EKeys as in SDL's numbers.
    int32 Count = 1;
};

// Letters and punctuation follow the layout: a key is what is printed on it.
constexpr FKeyRun ByCharacter[] = {
    {SDLK_a, EKeys::A, 26},
    {SDLK_SEMICOLON, EKeys::Semicolon},
    {SDLK_EQUALS, EKeys::Equals},
    {SDLK_COMMA, EKeys::Comma},
    {SDLK_MINUS, EKeys::Hyphen},
    {SDLK_PERIOD, EKeys::Period},
    {SDLK_SLASH, EKeys::Slash},
    {SDLK_LEFTBRACKET, EKeys::LeftBracket},
    {SDLK_BACKSLASH, EKeys::Backslash},
    {SDLK_RIGHTBRACKET, EKeys::RightBracket},
    {SDLK_QUOTE, EKeys::Apostrophe},
};

// These are the same keys on every layout, whatever they type.
constexpr FKeyRun TopRow[] = {
    {SDL_SCANCODE_GRAVE, EKeys::Tilde},
    {SDL_SCANCODE_1, EKeys::One, 9},
    {SDL_SCANCODE_0, EKeys::Zero},
};

// Searched last. The letters serve layouts that type others, such as Cyrillic ones, and both Enter
// keys give the same key.
constexpr FKeyRun ByPlace[] = {
    {SDL_SCANCODE_A, EKeys::A, 26},
    {SDL_SCANCODE_F1, EKeys::F1, 12},
    {SDL_SCANCODE_KP_1, EKeys::NumPadOne, 9},
    {SDL_SCANCODE_KP_0, EKeys::NumPadZero},
    {SDL_SCANCODE_KP_MULTIPLY, EKeys::Multiply},
    {SDL_SCANCODE_KP_PLUS, EKeys::Add},
    {SDL_SCANCODE_KP_MINUS, EKeys::Subtract},
    {SDL_SCANCODE_KP_PERIOD, EKeys::Decimal},
    {SDL_SCANCODE_KP_DIVIDE, EKeys::Divide},
    {SDL_SCANCODE_KP_ENTER, EKeys::Enter},
    {SDL_SCANCODE_RETURN, EKeys::Enter},
    {SDL_SCANCODE_BACKSPACE, EKeys::BackSpace},
    {SDL_SCANCODE_TAB, EKeys::Tab},
    {SDL_SCANCODE_PAUSE, EKeys::Pause},
    {SDL_SCANCODE_CAPSLOCK, EKeys::CapsLock},
    {SDL_SCANCODE_ESCAPE, EKeys::Escape},
    {SDL_SCANCODE_SPACE, EKeys::SpaceBar},
    {SDL_SCANCODE_NUMLOCKCLEAR, EKeys::NumLock},
    {SDL_SCANCODE_SCROLLLOCK, EKeys::ScrollLock},
    {SDL_SCANCODE_PAGEUP, EKeys::PageUp},
    {SDL_SCANCODE_PAGEDOWN, EKeys::PageDown},
    {SDL_SCANCODE_END, EKeys::End},
    {SDL_SCANCODE_HOME, EKeys::Home},
    {SDL_SCANCODE_INSERT, EKeys::Insert},
    {SDL_SCANCODE_DELETE, EKeys::Delete},
    {SDL_SCANCODE_LEFT, EKeys::Left},
    {SDL_SCANCODE_UP, EKeys::Up},
    {SDL_SCANCODE_RIGHT, EKeys::Right},
    {SDL_SCANCODE_DOWN, EKeys::Down},
    {SDL_SCANCODE_LSHIFT, EKeys::LeftShift},
    {SDL_SCANCODE_RSHIFT, EKeys::RightShift},
    {SDL_SCANCODE_LCTRL, EKeys::LeftControl},
    {SDL_SCANCODE_RCTRL, EKeys::RightControl},
    {SDL_SCANCODE_LALT, EKeys::LeftAlt},
    {SDL_SCANCODE_RALT, EKeys::RightAlt},
    {SDL_SCANCODE_LGUI, EKeys::LeftCommand},
    {SDL_SCANCODE_RGUI, EKeys::RightCommand},
};

// SDL counts left, middle, right, so these need entries of their own, while the two thumb buttons
// follow each other.
constexpr FKeyRun MouseButtons[] = {
    {SDL_BUTTON_LEFT, EKeys::LeftMouseButton},
    {SDL_BUTTON_RIGHT, EKeys::RightMouseButton},
    {SDL_BUTTON_MIDDLE, EKeys::MiddleMouseButton},
    {SDL_BUTTON_X1, EKeys::ThumbMouseButton, 2},
};

// The runs of four follow SDL's order: A, B, X, Y for the face buttons and up, down, left, right
// for the pad. The guide button lies between back and start and has no entry, so it gives an
// invalid key.
constexpr FKeyRun GamepadButtons[] = {
    {SDL_CONTROLLER_BUTTON_A, EKeys::Gamepad_FaceButton_Bottom, 4},
    {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, EKeys::Gamepad_LeftShoulder, 2},
    {SDL_CONTROLLER_BUTTON_LEFTSTICK, EKeys::Gamepad_LeftThumbstick, 2},
    {SDL_CONTROLLER_BUTTON_BACK, EKeys::Gamepad_Special_Left},
    {SDL_CONTROLLER_BUTTON_START, EKeys::Gamepad_Special_Right},
    {SDL_CONTROLLER_BUTTON_DPAD_UP, EKeys::Gamepad_DPad_Up, 4},
};

// SDL_SCANCODE_1 is 30, so scancode 32 falls into the run of nine that starts there and gives the
// key two after One.
FKey Find(const auto& Runs, int32 Number)
{
    for (const FKeyRun& Run : Runs)
        if (Number >= Run.First && Number < Run.First + Run.Count)
            return FKey(Run.Key).Offset(Number - Run.First);
    return {};
}
} // namespace

// On a French layout the key right of Tab reports the character A and gives A, while the digit
// keys stay digits whatever they type, because the top row is checked first.
FKey KeyCodes::FromKeyboard(const SDL_Keysym& Symbol)
{
    // A layout without Latin letters falls through to the letters' places.
    for (const FKey Key : {Find(TopRow, Symbol.scancode), Find(ByCharacter, Symbol.sym)})
        if (Key.IsValid())
            return Key;
    // Function keys, arrows, modifiers and the number pad also end up here, since the first two
    // tables don't list them.
    return Find(ByPlace, Symbol.scancode);
}

FKey KeyCodes::FromMouseButton(uint8 Button)
{
    return Find(MouseButtons, Button);
}

// Expects the numbers of SDL's game controller interface, not raw joystick buttons, which differ
// between devices.
FKey KeyCodes::FromGamepadButton(uint8 Button)
{
    return Find(GamepadButtons, Button);
}
