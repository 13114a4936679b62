#pragma once

#include "Armory/VornArmory.h"
#include "Engine/Core/Json.h"

// While it lives the game has no armory, or the one of the given JSON text.
class FScopedArmory : FNonCopyable
{
public:
    FScopedArmory() { UVornArmory::Use(nullptr); }
    explicit FScopedArmory(std::string_view Json) : Armory(UVornArmory::FromJson(FJson::Parse(Json)))
    {
        UVornArmory::Use(&Armory);
    }
    ~FScopedArmory() { UVornArmory::Use(Previous); }

private:
    const UVornArmory* const Previous = UVornArmory::Get();
    const UVornArmory Armory;
};
