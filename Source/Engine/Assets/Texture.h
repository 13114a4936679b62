#pragma once

#include "Engine/Assets/Assets.h"
#include "Engine/Core/Types.h"

class UTexture2D : public UAsset
{
public:
    int32 Width = 0;
    int32 Height = 0;
    // RGBA in sRGB with straight alpha, top row first.
    std::vector<uint8> Pixels;
};

// A PNG or JPEG file by its path on disk; cached, and missing or damaged, like an asset.
const UTexture2D* LoadTextureFile(const std::string& FilePath);
