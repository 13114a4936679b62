#pragma once

#include "Engine/Core/Name.h"

// The weapons that the code treats apart from the rest.
namespace VornWeaponIds
{
inline const FName Knife = "knife";
inline const FName Panzerschreck = "panzerschreck";
inline const FName Binoculars = "binoculars";
inline const FName Colt = "colt";
inline const FName MG42 = "mg42";
} // namespace VornWeaponIds
