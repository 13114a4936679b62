#pragma once

#include "Engine/Core/Json.h"
#include "Engine/Core/Name.h"
#include "Engine/Core/Vector.h"

// Reads the fields of a data asset. What is missing or of the wrong type keeps its default.
namespace VornAssetFields
{
inline void Read(const FJson& Json, bool& bValue)
{
    bValue = Json.AsBool().value_or(bValue);
}

inline void Read(const FJson& Json, int32& Value)
{
    Value = Json.AsInt().value_or(Value);
}

inline void Read(const FJson& Json, float& Value)
{
    Value = float(Json.AsDouble().value_or(Value));
}

inline void Read(const FJson& Json, std::string& Value)
{
    Value = Json.AsString().value_or(Value);
}

inline void Read(const FJson& Json, FName& Value)
{
    Value = Json.AsString().value_or(Value.ToString());
}

inline void Read(const FJson& Json, FVector2D& Value)
{
    Value = {Json[0].AsDouble().value_or(Value.X), Json[1].AsDouble().value_or(Value.Y)};
}
} // namespace VornAssetFields

// The key is the member's own name.
#define VORN_READ_FIELD(Json, Object, Member) VornAssetFields::Read((Json)[#Member], (Object).Member)
