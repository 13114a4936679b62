/*
 * Builds small JSON, glTF, WAV and PNG files, writes them into a temporary project folder and
 * checks what LoadAsset makes of them. The fixture points Paths at that folder, so a name under
 * /Game leads to a file the test wrote, and it counts log lines so that a silent refusal can be
 * told from a reported one. Files have to be written before the first look into their folder,
 * because its contents are remembered from then on. The basic shapes under /Engine are loaded
 * without the test writing a file.
 */
#include "Engine/Assets/AnimSequence.h"
#include "Engine/Assets/DataAsset.h"
#include "Engine/Assets/PhysicsAsset.h"
#include "Engine/Assets/SkeletalMesh.h"
#include "Engine/Assets/SoundWave.h"
#include "Engine/Assets/Texture.h"
#include "Engine/Core/Files.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Text.h"
#include "Support/Engine/TemporaryFolder.h"

#include <gtest/gtest.h>

using namespace std::string_literals;

namespace
{
// Copies the values as they lie in memory, so the result fits the little-endian glTF and WAV
// formats on a little-endian machine.
template <class T>
std::string Bytes(std::initializer_list<T> Values)
{
    return {reinterpret_cast<const char*>(Values.begin()), Values.size() * sizeof(T)};
}

// One triangle on a thigh that hangs from a hip listed after it, a socket, and a clip that turns and lifts the thigh.
constexpr const char* FigureJson = R"({"asset": {"version": "2.0"},
  "nodes": [{"name": "thigh", "translation": [0.1, -0.2, 0.3], "children": [2]},
            {"name": "hip", "translation": [0, 1, 0], "children": [0]},
            {"name": "holster", "translation": [0, 0, 0.05]}, {"mesh": 0, "skin": 0}],
  "skins": [{"joints": [0, 1], "inverseBindMatrices": 6}],
  "materials": [{"name": "Cloth", "pbrMetallicRoughness": {"baseColorFactor": [0.5, 0.25, 0, 1]}}],
  "meshes": [{"primitives": [{"attributes": {"POSITION": 0, "NORMAL": 0, "JOINTS_0": 1, "WEIGHTS_0": 2}, "material": 0}]}],
  "animations": [{"samplers": [{"input": 3, "output": 4}, {"input": 3, "output": 5, "interpolation": "STEP"}],
                  "channels": [{"sampler": 0, "target": {"node": 0, "path": "rotation"}},
                               {"sampler": 1, "target": {"node": 0, "path": "translation"}}]}],
  "accessors": [{"bufferView": 0, "componentType": 5126, "type": "VEC3", "count": 3},
                {"bufferView": 0, "byteOffset": 36, "componentType": 5121, "type": "VEC4", "count": 3},
                {"bufferView": 0, "byteOffset": 48, "componentType": 5121, "normalized": true, "type": "VEC4", "count": 3},
                {"bufferView": 0, "byteOffset": 60, "componentType": 5126, "type": "SCALAR", "count": 2},
                {"bufferView": 0, "byteOffset": 68, "componentType": 5126, "type": "VEC4", "count": 2},
                {"bufferView": 0, "componentType": 5126, "type": "VEC3", "count": 2},
                {"bufferView": 0, "byteOffset": 100, "componentType": 5126, "type": "MAT4", "count": 2}],
  "bufferViews": [{"buffer": 0, "byteLength": 228}], "buffers": [{"byteLength": 228}]})";

// Packs the JSON and 228 bytes of data into one GLB. The data holds positions from byte 0, joint
// indices from 36, weights from 48, key times from 60, rotations from 68 and inverse bind matrices
// from 100. The accessors in the JSON name these offsets, so a change here has to be made there
// too. The translation keys have no bytes of their own: they reuse the first two positions.
std::string MakeGlb(std::string Json = FigureJson)
{
    const float Half = std::sqrt(0.5f);
    const std::string Data = Bytes<float>({1, 0, 0, 0, 1, 0, 0, 0, 1}) + Bytes<uint32>({0, 0, 0}) +
                             Bytes<uint32>({100, 255, 255}) + Bytes<float>({0, 2, 0, 0, 0, 1, 0, Half, 0, Half}) +
                             Bytes<float>({0, 0, -1, 0, 0, 1, 0, 0, 1, 0, 0, 0, 0, -1, 0, 1}) +
                             Bytes<float>({1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1});
    // GLB chunks are aligned to four bytes and JSON is padded with spaces. The 228 bytes of data
    // need no padding.
    Json.resize((Json.size() + 3) / 4 * 4, ' ');
    const uint32 JsonSize = Num(Json), DataSize = Num(Data);
    // 28 is the file header of 12 bytes plus two chunk headers of 8.
    return "glTF" + Bytes<uint32>({2, 28 + JsonSize + DataSize, JsonSize}) + "JSON" + Json + Bytes({DataSize}) +
           "BIN\0"s + Data;
}

// An odd-sized LIST chunk comes before the format, so a reader must skip its one byte of content
// and one of padding to find the next chunk. The RIFF size, byte rate and block alignment are 0,
// so the sound loads only if the reader does without them.
std::string MakeWav(uint16 Bits, const std::string& Data)
{
    return "RIFF\0\0\0\0WAVELIST\1\0\0\0x\0fmt \20\0\0\0"s + Bytes<uint16>({1, 1}) + Bytes<uint32>({8000, 0}) +
           Bytes<uint16>({0, Bits}) + "data" + Bytes<int32>({Num(Data)}) + Data;
}

class Assets : public testing::Test
{
protected:
    // RealProject is a member, so it has already stored the real folder when this body replaces
    // it.
    Assets() { Paths::SetProjectDir(Project.Path); }
    ~Assets() override { Paths::SetProjectDir(RealProject); }

    void Write(const std::string& Name, std::string_view Data)
    {
        Files::SaveText(Paths::ContentDir() + "/" + Name, Data);
    }

    const std::string RealProject = Paths::ProjectDir();
    FTemporaryFolder Project;
    // Declared ahead of Listener, which writes to it, so the counter outlives the listener.
    int32 LogLines = 0;
    Log::FListener Listener{[this](ELogLevel, const std::string&) { ++LogLines; }};
};
} // namespace

TEST_F(Assets, APathFindsItsFileOnceHoweverItIsSpelled)
{
    Write("Data/Rules.json", R"({"lives": 3})");
    const UDataAsset* Asset = LoadAsset<UDataAsset>("/Game/data/RULES");
    ASSERT_TRUE(Asset);
    EXPECT_EQ(Asset->Json["lives"].AsInt(), 3);
    // The spelling comes from the disk and not from the request, and the asset's name is repeated
    // after the dot.
    EXPECT_EQ(Asset->GetPathName(), "/Game/Data/Rules.Rules");
    EXPECT_EQ(LoadAsset<UDataAsset>(Asset->GetPathName()), Asset);
    EXPECT_EQ(ListAssets("/Game/Data"), std::vector{Asset->GetPathName()});
}

TEST_F(Assets, AFolderIsReadFromTheDiskOnceAndKeptForTheLookUpsThatFollow)
{
    Write("Clips/Walk.json", "{}");
    Write("Clips/Run.json", "{}");
    // This first look fixes what Clips holds: Run still counts after its deletion, and Jump is not
    // found although its file exists by then.
    EXPECT_TRUE(LoadAsset<UDataAsset>("/Game/clips/WALK"));
    EXPECT_EQ(ListAssets("/Game/Clips"), (std::vector<std::string>{"/Game/Clips/Run.Run", "/Game/Clips/Walk.Walk"}));

    // Assets never change while the program runs: what the folder held at the first look is what it holds.
    Write("Clips/Jump.json", "{}");
    Files::Delete(Paths::ContentDir() + "/Clips/Run.json");
    EXPECT_FALSE(LoadAsset<UDataAsset>("/Game/Clips/Jump"));
    EXPECT_EQ(ListAssets("/Game/Clips").size(), 2);
    EXPECT_TRUE(ListAssets("/Game/clips").empty()) << "a folder is listed by its own spelling";
}

TEST_F(Assets, WhatIsMissingOrOutsideTheContentFolderIsQuietlyNullAndStaysSo)
{
    // Both files exist, so null must come from the path itself: one lies above the content folder,
    // the other is asked for without /Game/.
    Write("../Secret.json", "{}");
    Write("Data/Other.json", "{}");
    for (const char* Path :
         {"/Game/Late", "/Game/../Secret", "/Game/Data/../../Secret.Secret", "/Game/", "Data/Other", ""})
        EXPECT_FALSE(LoadAsset<UDataAsset>(Path)) << Path;
    EXPECT_TRUE(ListAssets("/Game/..").empty());

    Write("Late.json", "{}");
    EXPECT_FALSE(LoadAsset<UDataAsset>("/Game/Late"));
    EXPECT_EQ(LogLines, 0);
}

// glTF uses metres with Y up, the engine centimetres with Z up, so (x, y, z) becomes (100x, 100z,
// 100y). The file lists the thigh before its parent; putting the hip first turns joint 0 into bone
// 1, which skin, bind pose and socket all have to follow.
TEST_F(Assets, AFigureComesInEngineAxesWithParentsFirst)
{
    Write("Figure.glb", MakeGlb());
    Write("Figure_PhysicsAsset.json",
          R"({"bodies": [{"bone": "thigh", "shape": "capsule", "from": [0, 0, 0], "to": [0, 40, 0], "radius": 7}]})");
    const USkeletalMesh* Mesh = LoadAsset<USkeletalMesh>("/Game/Figure");
    ASSERT_TRUE(Mesh);

    EXPECT_EQ(Mesh->Skeleton.Names, (std::vector<FName>{"hip", "thigh"}));
    EXPECT_TRUE(Mesh->Skeleton.ReferencePose[1].Location.Equals({10, 30, -20}));
    // In glTF axes the point is (1, 0, 0). The thigh's matrix turns it to (0, 0, -1) and lowers it
    // by 1, and (0, -1, -1) is (0, -100, -100) here.
    EXPECT_TRUE(Mesh->InverseBindPose[1].TransformPosition({100, 0, 0}).Equals({0, -100, -100}));
    EXPECT_EQ(Mesh->Vertices[1].Position, FVector3f(0, 0, 100));
    EXPECT_EQ(Mesh->Skin[0].Bones[0], 1);
    // The file stores 100 of 255 and no second weight, so the weights are rescaled to add up to 1.
    EXPECT_FLOAT_EQ(Mesh->Skin[0].Weights[0], 1);
    EXPECT_EQ(Mesh->Slots[0].Material.GetVector("Color", {}), FLinearColor(0.5, 0.25, 0));
    ASSERT_TRUE(Mesh->FindSocket("holster"));
    EXPECT_EQ(Mesh->FindSocket("holster")->Bone, 1);

    ASSERT_TRUE(Mesh->PhysicsAsset);
    const FBodySetup& Body = Mesh->PhysicsAsset->Bodies[0];
    // The capsule runs along its local Z. Centred at Y 20 with a half length of 20 it ends at 40;
    // counting the radius in would give 47.
    EXPECT_TRUE(Body.Local.TransformPosition({0, 0, Body.HalfLength}).Equals({0, 40, 0}));
}

TEST_F(Assets, AClipTurnsTheSameWayAsAMatrixDoes)
{
    Write("Clip.glb", MakeGlb());
    const UAnimSequence* Clip = LoadAsset<UAnimSequence>("/Game/Clip");
    ASSERT_TRUE(Clip);
    EXPECT_EQ(Clip->GetPlayLength(), 2);
    ASSERT_EQ(Num(Clip->Tracks), 1);
    EXPECT_TRUE(Clip->Tracks[0].Translation.bStepped);
    // The second key is a quarter turn about glTF's Y, which takes X to -Z, the engine's -Y.
    // Swapping two axes also flips the handedness; ignoring that would give +Y.
    EXPECT_TRUE(Clip->Tracks[0].Rotation.Values[1].GetAxisX().Equals({0, -1, 0}));
}

TEST_F(Assets, ADamagedFigureIsOneLogLineAndNoAsset)
{
    // In order: a size beyond 64 bits, matrices ending at byte 232 of 228, weights read as joints
    // (100 of 2), a hip and thigh that are each other's parent, a joint without a node, key times
    // used as indices, a translation of two numbers, and a buffer kept in another file.
    const std::pair<const char*, const char*> Damage[] = {
        {R"("VEC3", "count": 3)", R"("VEC3", "count": 3000000000000000000)"},
        {R"("byteOffset": 100)", R"("byteOffset": 104)"},
        {R"("byteOffset": 36)", R"("byteOffset": 48)"},
        {R"("children": [2])", R"("children": [1])"},
        {R"("joints": [0, 1])", R"("joints": [0, 9])"},
        {R"("material": 0)", R"("material": 0, "indices": 3)"},
        {R"([0, 1, 0])", R"([0, 1])"},
        {R"("buffers": [{)", R"("buffers": [{"uri": "/etc/passwd", )"},
    };
    std::vector<std::string> Files = {"", MakeGlb().substr(0, 700)};
    for (const auto& [From, To] : Damage)
        Files.push_back(MakeGlb(Str::Replace(FigureJson, From, To)));

    // All before the first look: the folder is read once.
    for (int32 Index = 0; Index < Num(Files); ++Index)
        Write(Printf("Bad%d.glb", Index), Files[Index]);
    for (int32 Index = 0; Index < Num(Files); ++Index)
    {
        // The second attempt must add no line, so a failure is remembered and not read again.
        for (int32 Attempt = 0; Attempt < 2; ++Attempt)
            EXPECT_FALSE(LoadAsset<USkeletalMesh>(Printf("/Game/Bad%d", Index))) << Index;
        EXPECT_EQ(LogLines, Index + 1);
    }
}

TEST_F(Assets, SoundsOfAnyDepthBecomeSixteenBitsAndShortOnesAreRefused)
{
    // Eight bits are unsigned around 128: (192 - 128) * 256 = 16384. Of 24 bits the low byte, here
    // 7, is dropped.
    const std::pair<uint16, std::string> Cases[] = {{8, "\xC0\x40"s}, {16, "\0\x40\0\xC0"s}, {24, "\7\0\x40\7\0\xC0"s}};
    const std::string Whole = MakeWav(16, "abcd");
    // All before the first look: the folder is read once.
    for (const auto& [Bits, Data] : Cases)
        Write(Printf("Bits%d.wav", Bits), MakeWav(Bits, Data));
    // The whole file has 58 bytes. The longest cut, 56, still holds one full sample but less than
    // its data chunk promises.
    for (int32 Size = 0; Size < Num(Whole); Size += 7)
        Write(Printf("Cut%d.wav", Size), Whole.substr(0, Size));

    for (const auto& [Bits, Data] : Cases)
    {
        const USoundWave* Wave = LoadAsset<USoundWave>(Printf("/Game/Bits%d", Bits));
        ASSERT_TRUE(Wave) << Bits;
        EXPECT_EQ(Wave->Samples, (std::vector<int16>{16384, -16384}));
        EXPECT_EQ(Wave->SampleRate, 8000);
    }
    for (int32 Size = 0; Size < Num(Whole); Size += 7)
        EXPECT_FALSE(LoadAsset<USoundWave>(Printf("/Game/Cut%d", Size))) << Size;
}

TEST_F(Assets, AnImageLoadsByAssetPathOrFilePath)
{
    // One red pixel beside one blue, stored without compression.
    const std::string Png =
        "\x89PNG\r\n\x1A\n\0\0\0\rIHDR\0\0\0\2\0\0\0\1\x08\2\0\0\0....\0\0\0\22IDAT\x78\1\1\7\0\xF8\xFF"
        "\0\xFF\0\0\0\0\xFF........\0\0\0\0IEND...."s;
    Write("Flag.png", Png);
    // The header is complete at 33 bytes, so the size is known, but the pixel data breaks off
    // after 4 of its 18 bytes.
    Write("Torn.png", Png.substr(0, 45));
    for (const UTexture2D* Texture :
         {LoadAsset<UTexture2D>("/Game/Flag"), LoadTextureFile(Paths::ContentDir() + "/Flag.png")})
    {
        ASSERT_TRUE(Texture);
        EXPECT_EQ(Texture->Pixels, (std::vector<uint8>{255, 0, 0, 255, 0, 0, 255, 255}));
    }
    EXPECT_FALSE(LoadAsset<UTexture2D>("/Game/Torn"));
}

TEST_F(Assets, BasicShapesAreAMetreAcrossAndFaceOutwards)
{
    for (const char* Name : {"Cube", "Sphere", "Cylinder", "Cone", "Plane"})
    {
        const UStaticMesh* Mesh = LoadAsset<UStaticMesh>(Printf("/Engine/BasicShapes/%s.%s", Name, Name));
        ASSERT_TRUE(Mesh) << Name;
        EXPECT_NEAR(Mesh->Bounds.GetSize().X, 100, 1e-6) << Name;
        for (size_t First = 0; First < Mesh->Indices.size(); First += 3)
        {
            const auto Corner = [&](int Index) -> FVector {
                return Mesh->Vertices[Mesh->Indices[First + Index]].Position;
            };
            const FVector Facing = (Corner(2) - Corner(0)).Cross(Corner(1) - Corner(0));
            // The cross product follows the engine's winding order. Triangles without area give 0,
            // which the small tolerance lets through.
            ASSERT_GE(Facing.Dot(Mesh->Vertices[Mesh->Indices[First]].Normal), -1e-6) << Name;
        }
    }
}
