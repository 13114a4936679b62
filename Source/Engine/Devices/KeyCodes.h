#pragma once

#include "Engine/Input/Keys.h"

struct SDL_Keysym;

// From SDL's numbers. What the engine has no name for is an invalid key.
namespace KeyCodes
{
FKey FromKeyboard(const SDL_Keysym& Symbol);
FKey FromMouseButton(uint8 Button);
FKey FromGamepadButton(uint8 Button);
} // namespace KeyCodes
