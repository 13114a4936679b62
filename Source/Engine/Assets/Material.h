#pragma once

#include "Engine/Assets/Assets.h"
#include "Engine/Core/Color.h"
#include "Engine/Core/Name.h"

#include <utility>

// Which of the renderer's ways of shading to use, and the values to feed it. In a file:
// {"shading": "Lit", "scalars": {"Roughness": 0.8}, "vectors": {"Color": [1, 0.5, 0, 1]}}
class UMaterial : public UAsset
{
public:
    float GetScalar(const FName& Parameter, float Default = 0) const;
    FLinearColor GetVector(const FName& Parameter, const FLinearColor& Default) const;

    FName Shading = "Lit";
    std::vector<std::pair<FName, float>> Scalars;
    std::vector<std::pair<FName, FLinearColor>> Vectors;
};
