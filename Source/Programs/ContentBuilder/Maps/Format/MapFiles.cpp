/*
 * Writes a map draft out as files, and makes the preview picture. The world and each brush become
 * an OBJ mesh with its materials, the draft's lists become JSON, and the sound and contact of the
 * world's surfaces are looked up in the surface table. Painting a draft gives one coloured mesh, a
 * scene that can be photographed in front of a painted sky.
 */
#include "Maps/Format/MapFiles.h"

#include "Engine/Core/Printf.h"

namespace
{
constexpr int32 PreviewWidth = 1280, PreviewHeight = 720;

// Writes Stem.obj and Stem.mtl: metres, Y up, and triangles wound the other way round.
void WriteShell(FOutput& Output, const std::string& Stem, const FShell& Shell, const FVector& Origin)
{
    std::map<std::array<int32, 3>, int32> Numbers;
    std::string Vertices, Faces, Materials;
    // Corners that round to the same millimetre share one vertex, even across surfaces. OBJ counts
    // from 1, hence the + 1. A corner at (1, 2, 3) cm from the origin has the key 10, 30, 20 and
    // is written as 0.010 0.030 0.020.
    const auto NumberOf = [&](const FMeshCorner& Corner) {
        const FVector Mm = (Corner.Position - Origin) * 10;
        const std::array Key = {FMath::RoundToInt(Mm.X), FMath::RoundToInt(Mm.Z), FMath::RoundToInt(Mm.Y)};
        const auto [Entry, bNew] = Numbers.try_emplace(Key, int32(Numbers.size()) + 1);
        if (bNew)
            Vertices += Printf("v %.3f %.3f %.3f\n", Key[0] / 1000.0, Key[1] / 1000.0, Key[2] / 1000.0);
        return Entry->second;
    };

    for (const auto& [Id, Mesh] : Shell)
    {
        const FSurface& Surface = Describe(Id);
        const FLinearColor Color = FLinearColor::FromHex(Surface.Srgb);
        Materials += Printf("newmtl %s\nKd %.4f %.4f %.4f\n", Surface.Name, Color.R, Color.G, Color.B);
        Faces += Printf("usemtl %s\n", Surface.Name);
        for (const FMeshTriangle& Triangle : Mesh.Triangles)
        {
            const int32 A = NumberOf(Triangle.Corners[0]), B = NumberOf(Triangle.Corners[1]),
                        C = NumberOf(Triangle.Corners[2]);
            // Triangles that rounding has collapsed are dropped. Swapping Y and Z mirrors the
            // shape, so B and C change places to keep the face on the same side.
            if (A != B && B != C && C != A)
                Faces += Printf("f %d %d %d\n", A, C, B);
        }
    }
    const std::string FileName = Stem.substr(Stem.rfind('/') + 1);
    Output.Write(Stem + ".obj", "mtllib " + FileName + ".mtl\n" + Vertices + Faces);
    Output.Write(Stem + ".mtl", Materials);
}

// The haze at the foot of the picture deepens to blue at its top.
FPicture PaintSky(const FLinearColor& Haze)
{
    constexpr FLinearColor Zenith(0.16, 0.29, 0.52);
    FPicture Sky(PreviewWidth, PreviewHeight);
    // The top row is already about a quarter haze, and from 60 % of the way down, row 432, there
    // is haze alone.
    for (int32 Y = 0; Y < PreviewHeight; ++Y)
        std::fill_n(&Sky.At(0, Y), PreviewWidth,
                    FMath::Lerp(Zenith, Haze, FMath::SmoothStep(-0.3, 0.6, double(Y) / PreviewHeight)));
    return Sky;
}

std::string Encode(const std::map<std::string, FJson>& Lists)
{
    FJson File = FJson::Object();
    for (const auto& [Key, List] : Lists)
        File.Set(Key, List);
    return File.ToString(true);
}
} // namespace

void WriteMap(FOutput& Output, const std::string& Name, const FMapDraft& Map)
{
    const std::string Folder = "Maps/" + Name + "/";
    WriteShell(Output, Folder + "world", Map.World, {});
    // The file takes the brush's name, which its entity gives as meshFile. A brush called world
    // would write over the world's mesh.
    for (const auto& [BrushName, Brush] : Map.Brushes)
        WriteShell(Output, Folder + BrushName, Brush.Shell, Brush.Pivot);

    std::map<std::string, FJson> Collision = Map.Collision;
    FJson Sounds;
    for (const auto& [Id, Mesh] : Map.World)
    {
        const FSurface& Surface = Describe(Id);
        Sounds.Set(Surface.Name, Surface.Sound);
        // Hay is soft and goes into noFallSections, Water into nonSolidSections, Grass into
        // neither.
        if (Surface.Contact != EContact::Solid)
            Collision[Surface.Contact == EContact::Soft ? "noFallSections" : "nonSolidSections"].Add(Surface.Name);
    }
    Output.Write(Folder + "entities.json", Encode({{"entities", Map.Entities}}));
    Output.Write(Folder + "script.json", Encode(Map.Script));
    Output.Write(Folder + "collision.json", Encode(Collision));
    Output.Write(Folder + "ambience.json", Encode(Map.Ambience));
    Output.Write(Folder + "surfaces.json", Encode({{"default", "Dirt"}, {"surfaces", Sounds}}));
}

void WritePreview(FOutput& Output, const std::string& Name, const FMesh& Scene, FShot Shot)
{
    Shot.Width = PreviewWidth;
    Shot.Height = PreviewHeight;
    FPicture Picture = PaintSky(Shot.Background);
    // Cleared only after the sky has taken its haze from the same colour; without alpha, the
    // photograph's background lets the sky show.
    Shot.Background.A = 0;
    Picture.Paste(Photograph(Scene, Shot), 0, 0);
    Output.Write("UI/Maps/" + Name + ".jpg", Picture.EncodeJpeg());
}

FMesh ToPaintedMesh(const FShell& Shell)
{
    FMesh Painted;
    for (const auto& [Id, Mesh] : Shell)
    {
        if (Id == Horizon)
            continue;
        const FSurface& Surface = Describe(Id);
        for (FMeshTriangle Triangle : Mesh.Triangles)
        {
            Triangle.Finish = Surface.Glow > 0 ? EFinish::Glow : EFinish::Matte;
            for (FMeshCorner& Corner : Triangle.Corners)
                Corner.Color = FLinearColor::FromHex(Surface.Srgb);
            Painted.Triangles.push_back(Triangle);
        }
    }
    return Painted;
}

FMesh ToPaintedMesh(const FMapDraft& Map)
{
    FMesh Painted = ToPaintedMesh(Map.World);
    // Brushes are built in world space, so they need no transform here.
    for (const auto& [Name, Brush] : Map.Brushes)
        Painted.Append(ToPaintedMesh(Brush.Shell));
    return Painted;
}
