#pragma once

#include "Engine/Assets/Assets.h"
#include "Engine/Core/Json.h"

// A file that holds one JSON object, whose meaning is the reader's.
class UDataAsset : public UAsset
{
public:
    FJson Json;
};
