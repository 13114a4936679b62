/*
 * Turns meshes, skeletons and clips into binary glTF. Each Encode function fills one FDocument and
 * returns its bytes. Mesh corners are sorted by finish into FSections, which weld them into
 * vertices and become primitives; clips become one animation with a channel for each joint
 * property that moves. Parts of the document refer to each other by index, so the order in which
 * nodes, accessors and samplers are added decides what those numbers mean. Axes and units are
 * converted as the values are gathered.
 */
#include "Kit/Gltf.h"

#include <tiny_gltf.h>

#include <numeric>
#include <sstream>

namespace
{
constexpr double MetresPerCm = 0.01;

// What a finish becomes in glTF. Tint is the base colour, by which viewers multiply the vertex
// colours; FSection::Add divides by it beforehand, so no component may be zero.
struct FFinishMaterial
{
    const char* Name;
    double Roughness, Metallic;
    std::array<double, 3> Tint = {1, 1, 1};
};

// In the order of EFinish. A pickup sets the tint of its first slot to that of Wood, which thus changes nothing.
const FFinishMaterial FinishMaterials[] = {
    {"Wood", 0.55, 0, {0.6, 0.45, 0.25}}, {"Matte", 0.9, 0}, {"Metal", 0.42, 0.3}, {"Glow", 0.5, 0}};

// Swapping Y and Z changes the handedness: rotations turn the other way and triangles are wound the other way.
std::vector<double> ToGltf(const FVector& Vector, double Scale = 1)
{
    return {Vector.X * Scale, Vector.Z * Scale, Vector.Y * Scale};
}

std::vector<double> ToGltf(const FQuat& Rotation)
{
    // The axis is swapped like any vector, and its negation reverses the turn to make up for the
    // change of handedness.
    return {-Rotation.X, -Rotation.Z, -Rotation.Y, Rotation.W};
}

// Narrows the doubles to the element type of the target, so values for a byte array must fit into
// 0 to 255.
template <typename T>
void Extend(std::vector<T>& Values, const std::vector<double>& More)
{
    Values.insert(Values.end(), More.begin(), More.end());
}

// A glTF model under construction, with a single buffer and a single scene.
class FDocument
{
public:
    tinygltf::Model Model;

    FDocument()
    {
        Model.asset.version = "2.0";
        Model.buffers.resize(1);
        Model.scenes.resize(1);
        Model.defaultScene = 0;
    }

    // Appends the values to the buffer and describes them with a view and an accessor of their
    // own. Returns the accessor's index, by which the rest of the model refers to them.
    template <typename T>
    int AddAccessor(const std::vector<T>& Values, int Type, bool bWithRange = false)
    {
        std::vector<unsigned char>& Data = Model.buffers[0].data;
        tinygltf::BufferView& View = Model.bufferViews.emplace_back();
        View.buffer = 0;
        // glTF wants data aligned to its component size. That holds without padding because the
        // arrays stored here are floats, 32-bit integers or groups of four bytes, so each length
        // is a multiple of four.
        View.byteOffset = Data.size();
        View.byteLength = Values.size() * sizeof(T);
        const auto* Bytes = reinterpret_cast<const unsigned char*>(Values.data());
        Data.insert(Data.end(), Bytes, Bytes + View.byteLength);

        const size_t Width = tinygltf::GetNumComponentsInType(Type);
        tinygltf::Accessor& Accessor = Model.accessors.emplace_back();
        Accessor.bufferView = int(Model.bufferViews.size()) - 1;
        Accessor.type = Type;
        // Counts elements, not numbers: 12 floats of type VEC3 are 4 elements.
        Accessor.count = Values.size() / Width;
        Accessor.componentType = std::is_same_v<T, float>   ? TINYGLTF_COMPONENT_TYPE_FLOAT
                                 : std::is_same_v<T, uint8> ? TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE
                                                            : TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT;
        // glTF demands the range for positions and for the times of an animation. It starts from
        // the first element, so Values must not be empty when a range is asked for.
        if (bWithRange)
            Accessor.minValues = Accessor.maxValues = std::vector<double>(Values.begin(), Values.begin() + Width);
        for (size_t I = 0; bWithRange && I < Values.size(); ++I)
        {
            Accessor.minValues[I % Width] = std::min<double>(Accessor.minValues[I % Width], Values[I]);
            Accessor.maxValues[I % Width] = std::max<double>(Accessor.maxValues[I % Width], Values[I]);
        }
        return int(Model.accessors.size()) - 1;
    }

    // A negative parent puts the node at the root of the scene. The reference returned holds only
    // until the next node is added, since the vector may then move.
    tinygltf::Node& AddNode(const std::string& Name, int Parent = -1)
    {
        (Parent < 0 ? Model.scenes[0].nodes : Model.nodes[Parent].children).push_back(int(Model.nodes.size()));
        Model.nodes.emplace_back().name = Name;
        return Model.nodes.back();
    }

    // Must come first: a joint's index is its node's.
    void AddJoints(const std::vector<FJoint>& Joints)
    {
        for (const FJoint& Joint : Joints)
        {
            tinygltf::Node& Node = AddNode(Joint.Name, Joint.Parent);
            Node.translation = ToGltf(Joint.Local.Location, MetresPerCm);
            Node.rotation = ToGltf(Joint.Local.Rotation);
        }
    }

    std::string Encode()
    {
        std::ostringstream Stream;
        // The last two arguments turn off pretty printing and choose the binary form.
        tinygltf::TinyGLTF().WriteGltfSceneToStream(&Model, Stream, false, true);
        return Stream.str();
    }
};

// The vertices and triangles of one finish.
struct FSection
{
    std::vector<float> Positions, Normals, Colors, Weights;
    std::vector<uint8> Bones;
    std::vector<uint32> Indices;
    // Maps a corner's position, normal, colour and first bone to its vertex, so that triangles can
    // share vertices.
    std::map<std::array<double, 10>, uint32> Welded;

    void Add(const FMeshCorner& Corner, const std::array<double, 3>& Tint)
    {
        const auto& [P, N, C, Skinning] = Corner;
        // The map's size before the insertion is the number of the next vertex. If the key is
        // already there, insert changes nothing and returns the older entry.
        const auto [Vertex, bNew] = Welded.insert(
            {{P.X, P.Y, P.Z, N.X, N.Y, N.Z, C.R, C.G, C.B, double(Skinning.Bone)}, uint32(Welded.size())});
        Indices.push_back(Vertex->second);
        if (!bNew)
            return;
        Extend(Positions, ToGltf(P, MetresPerCm));
        Extend(Normals, ToGltf(N));
        // Divides out the tint that the material multiplies in again: with Wood, a red of 0.3 is
        // stored as 0.3 / 0.6 = 0.5, and 0.5 * 0.6 gives 0.3 back. A colour brighter than the tint
        // is capped at 1 and comes out as the tint.
        Extend(Colors, {std::min(C.R / Tint[0], 1.0), std::min(C.G / Tint[1], 1.0), std::min(C.B / Tint[2], 1.0)});
        // glTF takes bones and weights in fours. The two spare slots have no weight, and the first
        // two weights add up to 1. Indices are stored as bytes, so a bone must lie below 256.
        Extend(Bones, {double(Skinning.Bone), double(Skinning.OtherBone), 0, 0});
        Extend(Weights, {1 - Skinning.OtherWeight, Skinning.OtherWeight, 0, 0});
    }
};

// Adds a material for one section and returns its index. A glowing section must have at least one
// vertex, whose colour becomes the emission.
int AddMaterial(FDocument& Document, EFinish Finish, const FSection& Section)
{
    const FFinishMaterial& Source = FinishMaterials[int32(Finish)];
    tinygltf::Material& Material = Document.Model.materials.emplace_back();
    Material.name = Source.Name;
    Material.pbrMetallicRoughness.baseColorFactor = {Source.Tint[0], Source.Tint[1], Source.Tint[2], 1};
    Material.pbrMetallicRoughness.roughnessFactor = Source.Roughness;
    Material.pbrMetallicRoughness.metallicFactor = Source.Metallic;
    // Emission has no vertex colours, so all that glows on one mesh glows alike.
    if (Finish == EFinish::Glow)
        Material.emissiveFactor.assign(Section.Colors.begin(), Section.Colors.begin() + 3);
    return int(Document.Model.materials.size()) - 1;
}

// Writes the mesh with one primitive and one material for each finish in use, and hangs it on a
// new node at the root. The caller may still change that node, but must do so before adding
// another.
tinygltf::Node& AddMesh(FDocument& Document, const FMesh& Mesh, bool bSkinned)
{
    std::map<EFinish, FSection> Sections;
    // Taking the corners as 0, 2, 1 reverses the winding, which the swap of axes would otherwise
    // leave facing inwards.
    for (const FMeshTriangle& Triangle : Mesh.Triangles)
        for (const int32 Corner : {0, 2, 1})
            Sections[Triangle.Finish].Add(Triangle.Corners[Corner], FinishMaterials[int32(Triangle.Finish)].Tint);

    Document.Model.meshes.resize(1);
    for (const auto& [Finish, Section] : Sections)
    {
        tinygltf::Primitive& Primitive = Document.Model.meshes[0].primitives.emplace_back();
        Primitive.mode = TINYGLTF_MODE_TRIANGLES;
        Primitive.material = AddMaterial(Document, Finish, Section);
        Primitive.indices = Document.AddAccessor(Section.Indices, TINYGLTF_TYPE_SCALAR);
        Primitive.attributes["POSITION"] = Document.AddAccessor(Section.Positions, TINYGLTF_TYPE_VEC3, true);
        Primitive.attributes["NORMAL"] = Document.AddAccessor(Section.Normals, TINYGLTF_TYPE_VEC3);
        Primitive.attributes["COLOR_0"] = Document.AddAccessor(Section.Colors, TINYGLTF_TYPE_VEC3);
        // Without a skin, bones and weights would have nothing to refer to.
        if (!bSkinned)
            continue;
        Primitive.attributes["JOINTS_0"] = Document.AddAccessor(Section.Bones, TINYGLTF_TYPE_VEC4);
        Primitive.attributes["WEIGHTS_0"] = Document.AddAccessor(Section.Weights, TINYGLTF_TYPE_VEC4);
    }
    tinygltf::Node& Node = Document.AddNode("Mesh");
    Node.mesh = 0;
    return Node;
}

// One matrix for each joint, taking a point of the mesh into the joint's space in the reference
// pose. The sixteen numbers go column by column, as glTF stores them.
std::vector<float> InverseBindMatrices(const std::vector<FJoint>& Joints)
{
    std::vector<FTransform> Placed;
    std::vector<float> Matrices;
    for (const FJoint& Joint : Joints)
    {
        // Builds up the pose relative to the mesh: the joint's own transform applies first, then
        // its parent's. This reads the parent's result, which is why parents must come first.
        Placed.push_back(Joint.Parent < 0 ? Joint.Local : Joint.Local * Placed[Joint.Parent]);
        // These are glTF's X, Y and Z in engine axes, hence Z before Y. Each, as seen from the
        // joint, is one column, closed by a 0.
        for (const FVector& Axis : {FVector(1, 0, 0), FVector(0, 0, 1), FVector(0, 1, 0)})
        {
            Extend(Matrices, ToGltf(Placed.back().Rotation.UnrotateVector(Axis)));
            Matrices.push_back(0);
        }
        // The last column is the mesh's origin as seen from the joint. An unrotated joint 100 cm
        // up gives (0, -1, 0, 1), in metres with Y up.
        Extend(Matrices, ToGltf(Placed.back().InverseTransformPosition({}), MetresPerCm));
        Matrices.push_back(1);
    }
    return Matrices;
}

// Compares converted values, so for locations the tolerance is a millionth of a metre.
bool AreAlike(const std::vector<double>& A, const std::vector<double>& B)
{
    return std::ranges::equal(A, B, [](double X, double Y) { return std::abs(X - Y) < 1e-6; });
}

// One property that a clip can animate: its glTF name, the type of its keys and how to read it,
// already converted, from a transform.
struct FChannelKind
{
    const char* Path;
    int Type;
    std::vector<double> (*Read)(const FTransform&);
};

const FChannelKind ChannelKinds[] = {
    {"translation", TINYGLTF_TYPE_VEC3, [](const FTransform& T) { return ToGltf(T.Location, MetresPerCm); }},
    {"rotation", TINYGLTF_TYPE_VEC4, [](const FTransform& T) { return ToGltf(T.Rotation); }},
    {"scale", TINYGLTF_TYPE_VEC3, [](const FTransform& T) { return ToGltf(T.Scale); }},
};

// Empty when the joint keeps its reference pose throughout.
std::vector<float> ChannelKeys(const FChannelKind& Kind, const std::vector<FLocalPose>& Frames, size_t Joint,
                               const FTransform& Reference)
{
    std::vector<float> Keys;
    // Starting from the reference makes the first frame count as a change when a joint holds still
    // in another pose.
    std::vector<double> Last = Kind.Read(Reference);
    bool bMoves = false;
    for (const FLocalPose& Frame : Frames)
    {
        std::vector<double> Key = Kind.Read(Frame[Joint]);
        // A quaternion and its negative are the same rotation. Choosing the sign nearer to the
        // previous key makes interpolation take the short way round and keeps a mere change of
        // sign from counting as motion.
        if (Key.size() == 4 && std::inner_product(Key.begin(), Key.end(), Last.begin(), 0.0) < 0)
            std::ranges::transform(Key, Key.begin(), std::negate());
        bMoves |= !AreAlike(Key, Last);
        Extend(Keys, Key);
        Last = std::move(Key);
    }
    return bMoves ? Keys : std::vector<float>();
}
} // namespace

std::string EncodeStaticMesh(const FMesh& Mesh, const std::string& MaterialAsset)
{
    FDocument Document;
    AddMesh(Document, Mesh, false);
    // One name for every finish, so the primitives stay apart but name the same asset.
    if (!MaterialAsset.empty())
        for (tinygltf::Material& Material : Document.Model.materials)
            Material.name = MaterialAsset;
    // Sockets become empty nodes at the root, known by name and carrying just a location.
    for (const auto& [Name, Location] : Mesh.Sockets)
        Document.AddNode(Name).translation = ToGltf(Location, MetresPerCm);
    return Document.Encode();
}

std::string EncodeSkeletalMesh(const FMesh& Mesh, const std::vector<FJoint>& Joints, const std::string& PhysicsAsset)
{
    FDocument Document;
    Document.AddJoints(Joints);
    // Refers to the skin added next, which is the first and so has index 0.
    AddMesh(Document, Mesh, true).skin = 0;

    tinygltf::Skin& Skin = Document.Model.skins.emplace_back();
    Skin.joints.resize(Joints.size());
    // Joints were added before the mesh's node, so joint 0 is node 0 and the list simply counts
    // up.
    std::iota(Skin.joints.begin(), Skin.joints.end(), 0);
    Skin.inverseBindMatrices = Document.AddAccessor(InverseBindMatrices(Joints), TINYGLTF_TYPE_MAT4);
    // glTF has no field for this, so the path travels in the scene's free-form extras.
    if (!PhysicsAsset.empty())
        Document.Model.scenes[0].extras =
            tinygltf::Value(tinygltf::Value::Object{{"physicsAsset", tinygltf::Value(PhysicsAsset)}});
    return Document.Encode();
}

std::string EncodeClip(const std::vector<FJoint>& Joints, const std::vector<FLocalPose>& Frames, double Seconds)
{
    FDocument Document;
    Document.AddJoints(Joints);

    std::vector<float> Times;
    // The last frame falls exactly on Seconds: three frames over 2 seconds lie at 0, 1 and 2.
    // There must be at least two frames, as the divisor is one less than their number.
    for (size_t Frame = 0; Frame < Frames.size(); ++Frame)
        Times.push_back(float(Seconds * Frame / (Frames.size() - 1)));
    // All channels share these times, so each one that is written needs a key for every frame.
    const int TimeAccessor = Document.AddAccessor(Times, TINYGLTF_TYPE_SCALAR, true);

    tinygltf::Animation& Animation = Document.Model.animations.emplace_back();
    for (size_t Joint = 0; Joint < Joints.size(); ++Joint)
        for (const FChannelKind& Kind : ChannelKinds)
        {
            // A property that stays at the reference gets no channel, and the joint's node
            // supplies its value.
            const std::vector<float> Keys = ChannelKeys(Kind, Frames, Joint, Joints[Joint].Local);
            if (Keys.empty())
                continue;
            tinygltf::AnimationChannel& Channel = Animation.channels.emplace_back();
            // The index of the sampler about to be added, so it must be read before the emplace
            // below.
            Channel.sampler = int(Animation.samplers.size());
            Channel.target_node = int(Joint);
            Channel.target_path = Kind.Path;
            tinygltf::AnimationSampler& Sampler = Animation.samplers.emplace_back();
            Sampler.input = TimeAccessor;
            Sampler.output = Document.AddAccessor(Keys, Kind.Type);
        }
    return Document.Encode();
}
