/*
 * Makes private copies of materials and sets their parameters by name. Scalars and vectors live in
 * the inherited material, textures in the instance itself.
 */
#include "Engine/Scene/MaterialInstance.h"

#include <algorithm>

namespace
{
template <class T>
void SetParameter(std::vector<std::pair<FName, T>>& Parameters, const FName& Name, T Value)
{
    // A linear search by name, so that setting a parameter again replaces its value and each name
    // is added once.
    const auto Found = std::ranges::find(Parameters, Name, &std::pair<FName, T>::first);
    if (Found == Parameters.end())
        Parameters.emplace_back(Name, std::move(Value));
    else
        Found->second = std::move(Value);
}
} // namespace

FMaterialInstancePtr UMaterialInstanceDynamic::Create(const UMaterial* Parent)
{
    if (!Parent)
        return nullptr;

    auto Instance = std::make_shared<UMaterialInstanceDynamic>();
    // Assigns just the base part: the instance starts with its parent's scalars and vectors, and
    // later changes to them leave the parent alone. Textures start empty.
    static_cast<UMaterial&>(*Instance) = *Parent;
    return Instance;
}

void UMaterialInstanceDynamic::SetScalarParameterValue(FName Parameter, double Value)
{
    SetParameter(Scalars, Parameter, static_cast<float>(Value));
}

void UMaterialInstanceDynamic::SetVectorParameterValue(FName Parameter, const FLinearColor& Value)
{
    SetParameter(Vectors, Parameter, Value);
}

void UMaterialInstanceDynamic::SetTextureParameterValue(FName Parameter, std::shared_ptr<const FDataTexture> Value)
{
    SetParameter(Textures, Parameter, std::move(Value));
}

std::shared_ptr<const FDataTexture> UMaterialInstanceDynamic::GetTexture(const FName& Parameter) const
{
    for (const auto& [Name, Texture] : Textures)
        if (Name == Parameter)
            return Texture;
    return nullptr;
}
