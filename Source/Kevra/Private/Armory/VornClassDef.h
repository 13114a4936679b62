#pragma once

#include "Engine/Core/Name.h"

// A stock class or a player's custom class.
struct FVornClassDef
{
    std::string Name;
    FName Primary = "thompson";
    FName Secondary = "colt";
    FName Character = "default";
    FName Perk;
    FName Hat;
    // A rank index; stock classes only.
    int32 UnlockRank = 0;

    bool operator==(const FVornClassDef&) const = default;

    template <typename TArchive>
    void NetSerialize(TArchive& Ar)
    {
        Ar(Name, Primary, Secondary, Character, Perk, Hat);
    }
};
