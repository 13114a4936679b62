/*
 * Looks up a material's parameters by name, with the caller's default for those it lacks.
 */
#include "Engine/Assets/Material.h"

namespace
{
// A linear search in which the first of several equal names wins.
template <class T>
T ValueOr(const std::vector<std::pair<FName, T>>& Parameters, const FName& Wanted, const T& Default)
{
    for (const auto& [Name, Value] : Parameters)
        if (Name == Wanted)
            return Value;
    return Default;
}
} // namespace

float UMaterial::GetScalar(const FName& Parameter, float Default) const
{
    return ValueOr(Scalars, Parameter, Default);
}

FLinearColor UMaterial::GetVector(const FName& Parameter, const FLinearColor& Default) const
{
    return ValueOr(Vectors, Parameter, Default);
}
