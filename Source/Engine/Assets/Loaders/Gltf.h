#pragma once

#include "Engine/Assets/Loaders/Loaders.h"
#include "Engine/Core/Math.h"

#include <tiny_gltf.h>

namespace AssetLoaders
{
// A binary glTF file whose every index and offset is checked before use. The format is Y-up, right-handed and in
// metres; what comes out of here is in engine axes and centimetres.
class FGltfFile
{
public:
    explicit FGltfFile(std::string_view Bytes);

    template <class T>
    static const T& At(const std::vector<T>& List, int Index)
    {
        Require(Index >= 0 && Index < static_cast<int>(List.size()), "an index points outside its list");
        return List[Index];
    }

    // An accessor's elements, Width numbers each. Numbers that an element lacks are 1, as for a colour's alpha.
    std::vector<float> Read(int Accessor, int Width) const;

    FTransform GetLocalTransform(int Node) const;
    FTransform GetSceneTransform(int Node) const;

    static FVector ToLocation(const float* V) { return ToAxes(V) * CmPerMetre; }
    static FVector ToAxes(const float* V) { return FVector(V[0], V[2], V[1]); }
    static FQuat ToRotation(const float* Q) { return FQuat(-Q[0], -Q[2], -Q[1], Q[3]).GetNormalized(); }
    // From 16 numbers, column by column, without shear.
    static FTransform ToTransform(const float* Matrix);

    tinygltf::Model Model;
    // Each node's parent, or -1.
    std::vector<int> Parents;
    // All nodes, parents before their children.
    std::vector<int> NodeOrder;

private:
    static constexpr double CmPerMetre = 100;

    void OrderNodes();
};
} // namespace AssetLoaders
