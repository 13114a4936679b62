/*
 * Maps registered classes to numeric ids, and ids to functions that make an object.
 */
#include "Engine/Core/Name.h"
#include "Engine/World/Object.h"

#include <typeindex>
#include <unordered_map>

namespace
{
struct FClassTable
{
    std::unordered_map<std::type_index, uint32> IdOfType;
    std::unordered_map<uint32, std::unique_ptr<UObject> (*)()> MakerOfId;
};

FClassTable& GetTable()
{
    // Made on first use, because classes register from the initialisers of other files, which may
    // run before this file's own.
    static FClassTable Table;
    return Table;
}
} // namespace

bool ObjectClasses::Register(const std::type_info& Type, std::unique_ptr<UObject> (*Make)())
{
    // Only classes that are local to their files can share a name.
    auto Id = static_cast<uint32>(FName(Type.name()).GetHash());
    // A taken id keeps its maker and the newcomer moves on: if 7 is in use, it tries 8.
    while (!GetTable().MakerOfId.try_emplace(Id, Make).second)
        ++Id;
    GetTable().IdOfType[Type] = Id;
    return true;
}

uint32 ObjectClasses::GetId(const UObject& Object)
{
    const uint32* Id = FindValue(GetTable().IdOfType, std::type_index(typeid(Object)));
    return Id ? *Id : 0;
}

std::unique_ptr<UObject> ObjectClasses::Make(uint32 Id)
{
    const auto* Maker = FindValue(GetTable().MakerOfId, Id);
    return Maker ? (*Maker)() : nullptr;
}
