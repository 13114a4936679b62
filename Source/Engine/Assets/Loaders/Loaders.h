#pragma once

#include <stdexcept>
#include <string_view>

class UAnimSequence;
class UDataAsset;
class UMaterial;
class UPhysicsAsset;
class USkeletalMesh;
class USoundWave;
class UStaticMesh;
class UTexture2D;

namespace AssetLoaders
{
// Thrown by a decoder and caught by the cache, which logs the reason.
struct FDamaged : std::runtime_error
{
    using runtime_error::runtime_error;
};

inline void Require(bool bCondition, const char* Reason)
{
    if (!bCondition)
        throw FDamaged(Reason);
}

// Each fills an asset, which already has its path name, from the bytes of its file.
void Decode(std::string_view Bytes, UStaticMesh& Mesh);
void Decode(std::string_view Bytes, USkeletalMesh& Mesh);
void Decode(std::string_view Bytes, UAnimSequence& Clip);
void Decode(std::string_view Bytes, UTexture2D& Texture);
void Decode(std::string_view Bytes, USoundWave& Wave);
void Decode(std::string_view Bytes, UMaterial& Material);
void Decode(std::string_view Bytes, UPhysicsAsset& Asset);
void Decode(std::string_view Bytes, UDataAsset& Asset);

// False when no built-in asset of that kind has the name.
bool MakeBasicShape(std::string_view Name, UStaticMesh& Mesh);
bool MakeBasicShape(std::string_view Name, UMaterial& Material);
} // namespace AssetLoaders
