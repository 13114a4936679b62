/*
 * Parses a binary glTF held in memory and gives the decoders checked numbers and transforms in
 * engine axes. The constructor parses and then orders the nodes, which also proves that they form
 * trees; the walks along Parents rely on that. Read turns an accessor of whatever number type into
 * floats after checking its range. Bad data ends in an exception, so a constructed object has a
 * usable node order.
 */
#include "Engine/Assets/Loaders/Gltf.h"

#include <cstring>
#include <limits>

namespace AssetLoaders
{
namespace
{
template <class T>
float ReadAs(const uint8* Bytes, bool bNormalized)
{
    T Value;
    // The bytes need not be aligned for T, so they are copied rather than read through a cast
    // pointer.
    std::memcpy(&Value, Bytes, sizeof Value);
    const float Number = static_cast<float>(Value);
    // For int8, 127 becomes 1 and -128 would become about -1.008, which the lower bound cuts to
    // -1. For uint8, 255 becomes 1.
    return bNormalized ? std::max(Number / static_cast<float>(std::numeric_limits<T>::max()), -1.f) : Number;
}

float ReadNumber(const uint8* Bytes, const tinygltf::Accessor& Accessor)
{
    switch (Accessor.componentType)
    {
    case TINYGLTF_COMPONENT_TYPE_FLOAT: return ReadAs<float>(Bytes, false);
    case TINYGLTF_COMPONENT_TYPE_BYTE: return ReadAs<int8>(Bytes, Accessor.normalized);
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: return ReadAs<uint8>(Bytes, Accessor.normalized);
    case TINYGLTF_COMPONENT_TYPE_SHORT: return ReadAs<int16>(Bytes, Accessor.normalized);
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: return ReadAs<uint16>(Bytes, Accessor.normalized);
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT: return ReadAs<uint32>(Bytes, false);
    default: throw FDamaged("unknown number type");
    }
}

std::vector<float> NodeValues(const std::vector<double>& Values, std::vector<float> Default)
{
    // Default also sets the expected size: a rotation given with three numbers is refused, an
    // absent one becomes the default.
    if (Values.empty())
        return Default;
    Require(Values.size() == Default.size(), "a node's transform has the wrong size");
    for (size_t Index = 0; Index < Values.size(); ++Index)
    {
        // NaN fails this comparison too, as does a double too large for a float.
        Require(std::abs(Values[Index]) <= std::numeric_limits<float>::max(), "a node's transform is not finite");
        Default[Index] = static_cast<float>(Values[Index]);
    }
    return Default;
}

// A file must be whole in itself: it may not make the loader open others.
tinygltf::FsCallbacks NoFiles()
{
    tinygltf::FsCallbacks Files{};
    Files.FileExists = [](const std::string&, void*) { return false; };
    Files.ExpandFilePath = [](const std::string& Path, void*) { return Path; };
    Files.ReadWholeFile = [](std::vector<unsigned char>*, std::string*, const std::string&, void*) { return false; };
    return Files;
}

// Reports success without decoding, so embedded images cannot fail the parse. The mesh decoders
// take just names and factors from materials.
bool SkipImage(tinygltf::Image*, int, std::string*, std::string*, int, int, const unsigned char*, int, void*)
{
    return true;
}
} // namespace

FGltfFile::FGltfFile(std::string_view Bytes)
{
    tinygltf::TinyGLTF Parser;
    Parser.SetFsCallbacks(NoFiles());
    Parser.SetImageLoader(SkipImage, nullptr);
    std::string Error, Warning;
    // The error is cut at its first line break to keep the log entry on one line.
    if (!Parser.LoadBinaryFromMemory(&Model, &Error, &Warning, reinterpret_cast<const uint8*>(Bytes.data()),
                                     static_cast<uint32>(Bytes.size())))
        throw FDamaged(Error.substr(0, Error.find('\n')));
    OrderNodes();
}

void FGltfFile::OrderNodes()
{
    const int Count = static_cast<int>(Model.nodes.size());
    Parents.assign(Count, -1);
    for (int Node = 0; Node < Count; ++Node)
        for (const int Child : Model.nodes[Node].children)
        {
            // At also checks the child's index, which makes the write on the next line valid. With
            // one parent at most, a node can enter NodeOrder just once.
            Require(At(Parents, Child) < 0, "a node has two parents");
            Parents[Child] = Node;
        }

    for (int Node = 0; Node < Count; ++Node)
        if (Parents[Node] < 0)
            NodeOrder.push_back(Node);
    // NodeOrder is both queue and result and grows during the loop, so it is walked by index;
    // iterators would become invalid.
    for (size_t Next = 0; Next < NodeOrder.size(); ++Next)
        for (const int Child : Model.nodes[NodeOrder[Next]].children)
            NodeOrder.push_back(Child);
    // Nodes on a loop have no root above them and are never reached. With a lone node 0, and nodes
    // 1 and 2 as each other's child, NodeOrder holds 1 of 3.
    Require(NodeOrder.size() == Model.nodes.size(), "the nodes form a loop");
}

std::vector<float> FGltfFile::Read(int AccessorIndex, int Width) const
{
    const tinygltf::Accessor& Accessor = At(Model.accessors, AccessorIndex);
    Require(!Accessor.sparse.isSparse, "sparse accessors are not supported");
    // An accessor without a buffer view has index -1 and is refused here.
    const tinygltf::BufferView& View = At(Model.bufferViews, Accessor.bufferView);
    const std::vector<uint8>& Buffer = At(Model.buffers, View.buffer).data;
    const int NumberSize = tinygltf::GetComponentSizeInBytes(Accessor.componentType);
    const int Numbers = tinygltf::GetNumComponentsInType(Accessor.type);
    const int Stride = Accessor.ByteStride(View);
    Require(NumberSize > 0 && Numbers > 0 && Stride > 0 && Accessor.count > 0, "an accessor has no elements");
    // Subtracting and bounding the count first keeps the sums and the product from overflowing.
    // The last element needs no padding: 3 elements of 12 bytes at stride 16 need 2 * 16 + 12 = 44
    // bytes, not 48.
    Require(View.byteOffset <= Buffer.size() && View.byteLength <= Buffer.size() - View.byteOffset &&
                Accessor.byteOffset <= View.byteLength && Accessor.count <= View.byteLength &&
                Accessor.byteOffset + (Accessor.count - 1) * Stride + NumberSize * Numbers <= View.byteLength,
            "an accessor reaches past its data");

    // The result is never empty, since a count of 0 was refused above; callers use front() on the
    // strength of that. An RGB colour read with Width 4 keeps the 1 as its alpha, and numbers
    // beyond Width are dropped.
    std::vector<float> Values(Accessor.count * Width, 1.f);
    const uint8* First = Buffer.data() + View.byteOffset + Accessor.byteOffset;
    for (size_t Element = 0; Element < Accessor.count; ++Element)
        for (int Number = 0; Number < std::min(Numbers, Width); ++Number)
        {
            const float Value = ReadNumber(First + Element * Stride + Number * NumberSize, Accessor);
            Require(std::isfinite(Value), "a number is not finite");
            Values[Element * Width + Number] = Value;
        }
    return Values;
}

FTransform FGltfFile::ToTransform(const float* Matrix)
{
    // Columns start at 0, 4 and 8, with the translation at 12. Engine Y is the file's Z, so Y
    // comes from the column at 8 and Z from the one at 4. The column lengths become the scale.
    const FVector X = ToAxes(Matrix), Y = ToAxes(Matrix + 8), Z = ToAxes(Matrix + 4);
    return FTransform(FQuat::FromAxes(X.GetSafeNormal(), Y.GetSafeNormal(), Z.GetSafeNormal()), ToLocation(Matrix + 12),
                      FVector(X.Size(), Y.Size(), Z.Size()));
}

FTransform FGltfFile::GetLocalTransform(int NodeIndex) const
{
    // The index is not checked here, so it has to come from NodeOrder or Parents.
    const tinygltf::Node& Node = Model.nodes[NodeIndex];
    if (!Node.matrix.empty())
        return ToTransform(NodeValues(Node.matrix, std::vector<float>(16)).data());
    return FTransform(ToRotation(NodeValues(Node.rotation, {0, 0, 0, 1}).data()),
                      ToLocation(NodeValues(Node.translation, {0, 0, 0}).data()),
                      ToAxes(NodeValues(Node.scale, {1, 1, 1}).data()));
}

FTransform FGltfFile::GetSceneTransform(int Node) const
{
    FTransform Transform;
    // The left factor applies first: the node's own transform, then its parent's, up to the root.
    // OrderNodes has ruled out loops, so this ends. Node -1 gives the starting transform.
    for (; Node >= 0; Node = Parents[Node])
        Transform = Transform * GetLocalTransform(Node);
    return Transform;
}
} // namespace AssetLoaders
