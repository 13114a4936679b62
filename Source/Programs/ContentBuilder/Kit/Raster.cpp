/*
 * Draws a mesh with a depth buffer and lights it pixel by pixel. Photograph makes a depth pass
 * from the sun when shadows are wanted, then one from the camera at a higher resolution, and Shade
 * combines the two for each covered pixel. A pass finds only which triangle is nearest and where
 * on it the pixel lies; light and colour are worked out afterwards. The samples point into the
 * mesh's triangles, so the mesh must stay unchanged until the picture is done.
 */
#include "Kit/Raster.h"

#include <limits>

namespace
{
constexpr int32 Oversampling = 2;
constexpr int32 ShadowMapSize = 2048;
constexpr double NearCm = 2;
// The sun's view is parallel, so this distance does not change the scale; it only has to lie
// beyond whatever casts a shadow.
constexpr double SunDistanceCm = 1e5;

// The nearest front of a triangle under each pixel.
class FDepthPass
{
public:
    struct FSample
    {
        float Depth = std::numeric_limits<float>::max();
        const FMeshTriangle* Triangle = nullptr;
        float WeightB = 0, WeightC = 0;
    };

    // Zoom is pixels per centimetre in a parallel view. In perspective, 90 degrees and 1280 pixels
    // give 640, so a point as far to the right as it is ahead lands on the right edge. Members are
    // initialised in the order of their declaration, and Zoom needs Width and bParallel before it.
    FDepthPass(const FMesh& Mesh, const FShot& Shot, int32 Scale)
        : Width(Shot.Width * Scale), Height(Shot.Height * Scale), Samples(size_t(Width) * Height), Eye(Shot.Location),
          Facing(Shot.Rotation.Quaternion()), bParallel(Shot.OrthoWidthCm > 0),
          Zoom(Width / (bParallel ? Shot.OrthoWidthCm : 2 * std::tan(FMath::DegreesToRadians(Shot.FovDegrees) / 2)))
    {
        for (const FMeshTriangle& Triangle : Mesh.Triangles)
            Draw(Triangle);
    }

    const FSample& At(int32 X, int32 Y) const { return Samples[size_t(Y) * Width + X]; }

    bool Hides(const FVector& Point, double Slack) const
    {
        const FVector Spot = Project(Facing.UnrotateVector(Point - Eye));
        // The range is tested before the cast, which would turn -0.5 into column 0. Points outside
        // the map count as lit.
        return Spot.X >= 0 && Spot.Y >= 0 && Spot.X < Width && Spot.Y < Height &&
               At(int32(Spot.X), int32(Spot.Y)).Depth < Spot.Z - Slack;
    }

    const int32 Width, Height;

private:
    struct FCorner
    {
        FVector InView;
        FVector Weights; // Of the corners of the uncut triangle.
    };

    // Pixel column, pixel row and depth.
    FVector Project(const FVector& InView) const
    {
        const double Scale = bParallel ? Zoom : Zoom / InView.X;
        return {Width / 2.0 + InView.Y * Scale, Height / 2.0 - InView.Z * Scale, InView.X};
    }

    void Draw(const FMeshTriangle& Triangle)
    {
        FCorner Whole[3] = {{{}, {1, 0, 0}}, {{}, {0, 1, 0}}, {{}, {0, 0, 1}}};
        for (int32 I = 0; I < 3; ++I)
            Whole[I].InView = Facing.UnrotateVector(Triangle.Corners[I].Position - Eye);

        // Cutting at the near plane leaves at most four corners, and none when the triangle lies
        // wholly behind it. Project divides by InView.X in perspective, so nothing nearer may
        // reach it.
        FCorner Cut[4];
        int32 Count = 0;
        for (int32 I = 0; I < 3; ++I)
        {
            const FCorner &A = Whole[I], &B = Whole[(I + 1) % 3];
            if (A.InView.X >= NearCm)
                Cut[Count++] = A;
            if ((A.InView.X >= NearCm) == (B.InView.X >= NearCm))
                continue;
            const double T = (NearCm - A.InView.X) / (B.InView.X - A.InView.X);
            Cut[Count++] = {A.InView + (B.InView - A.InView) * T, A.Weights + (B.Weights - A.Weights) * T};
        }
        for (int32 I = 2; I < Count; ++I)
            Fill(Triangle, Cut[0], Cut[I - 1], Cut[I]);
    }

    void Fill(const FMeshTriangle& Triangle, const FCorner& CornerA, const FCorner& CornerB, const FCorner& CornerC)
    {
        const FVector A = Project(CornerA.InView), B = Project(CornerB.InView), C = Project(CornerC.InView);
        const auto Edge = [](const FVector& P, const FVector& Q, double X, double Y) {
            return (Q.X - P.X) * (Y - P.Y) - (Q.Y - P.Y) * (X - P.X);
        };
        const double Area = Edge(A, B, C.X, C.Y);
        // Triangles seen from behind or edge-on are dropped, in the sun's pass too.
        if (Area <= 0)
            return;

        // Clamped as doubles, since a corner far outside the picture would overflow the cast. The
        // end is exclusive: 3.2 to 7.6 gives columns 3 to 7.
        const auto Span = [](double P, double Q, double R, double Limit) {
            return std::pair(int32(std::clamp(std::min({P, Q, R}), 0.0, Limit)),
                             int32(std::clamp(std::max({P, Q, R}) + 1, 0.0, Limit)));
        };
        const auto [Left, Right] = Span(A.X, B.X, C.X, Width);
        const auto [Top, Bottom] = Span(A.Y, B.Y, C.Y, Height);
        // In perspective, equal shares on the screen are not equal shares of the surface. Halfway
        // between depths of 100 and 300, the shares 0.5 and 0.5 become 0.75 and 0.25, and the
        // depth is 150.
        const FVector Nearness = bParallel ? FVector(1, 1, 1) : FVector(1 / A.Z, 1 / B.Z, 1 / C.Z);
        for (int32 Y = Top; Y < Bottom; ++Y)
            for (int32 X = Left; X < Right; ++X)
            {
                const double U = Edge(B, C, X + 0.5, Y + 0.5), V = Edge(C, A, X + 0.5, Y + 0.5), W = Area - U - V;
                if (U < 0 || V < 0 || W < 0)
                    continue;
                FVector Share = FVector(U, V, W) * Nearness;
                Share = Share / (Share.X + Share.Y + Share.Z);
                const double Depth = A.Z * Share.X + B.Z * Share.Y + C.Z * Share.Z;
                FSample& Sample = Samples[size_t(Y) * Width + X];
                if (Depth >= Sample.Depth)
                    continue;
                // Leads from the corners of the cut piece back to those of the whole triangle,
                // which Shade blends.
                const FVector Mix = CornerA.Weights * Share.X + CornerB.Weights * Share.Y + CornerC.Weights * Share.Z;
                Sample = {float(Depth), &Triangle, float(Mix.Y), float(Mix.Z)};
            }
    }

    std::vector<FSample> Samples;
    FVector Eye;
    FQuat Facing;
    bool bParallel;
    double Zoom;
};

FShot ViewOfSun(const FShot& Shot)
{
    const FVector ToSun = Shot.ToSun.GetSafeNormal();
    // A span of 5000 puts the middle of the shadow map 2000 ahead of the camera.
    const FVector Center = Shot.Location + Shot.Rotation.Vector() * (Shot.ShadowSpanCm * 0.4);
    return {ShadowMapSize, ShadowMapSize, Center + ToSun * SunDistanceCm, (-ToSun).Rotation(), 0, Shot.ShadowSpanCm};
}

FLinearColor Shade(const FDepthPass::FSample& Sample, const FShot& Shot, const std::optional<FDepthPass>& Shadows)
{
    const auto& [A, B, C] = Sample.Triangle->Corners;
    const auto Mix = [&](const auto& P, const auto& Q, const auto& R) {
        return P + (Q - P) * Sample.WeightB + (R - P) * Sample.WeightC;
    };
    const FVector Position = Mix(A.Position, B.Position, C.Position);
    const FVector Normal = Mix(A.Normal, B.Normal, C.Normal).GetSafeNormal();
    const FVector ToSun = Shot.ToSun.GetSafeNormal();

    const double TexelCm = Shot.ShadowSpanCm / ShadowMapSize;
    // The step off the surface and one texel of slack keep a face from shadowing itself. With a
    // span of 4096 a texel is 2 cm and the step 3 cm.
    const bool bShaded = Shadows && Shadows->Hides(Position + Normal * (1.5 * TexelCm), TexelCm);
    const float Direct = bShaded ? 0 : float(std::max(Normal.Dot(ToSun), 0.0));
    const float Sky = 0.75f + 0.25f * float(Normal.Z);
    float Gleam = 0;
    if (Sample.Triangle->Finish == EFinish::Metal)
    {
        const FVector Halfway = (ToSun + (Shot.Location - Position).GetSafeNormal()).GetSafeNormal();
        Gleam = 0.2f * Direct * float(std::pow(std::max(Normal.Dot(Halfway), 0.0), 16));
    }
    const float Glow = Sample.Triangle->Finish == EFinish::Glow;
    const float Fog = Shot.FogDistanceCm > 0 ? 1 - std::exp(-Sample.Depth / float(Shot.FogDistanceCm)) : 0;

    // Only the three colours are blended below, so a covered pixel stays opaque even in thick fog
    // before a clear background.
    FLinearColor Lit{0, 0, 0, 1};
    for (float FLinearColor::*Channel : {&FLinearColor::R, &FLinearColor::G, &FLinearColor::B})
    {
        const float Light = Shot.Sun.*Channel * Direct + Shot.Ambient.*Channel * Sky + Glow;
        const float Clear = Mix(A.Color.*Channel, B.Color.*Channel, C.Color.*Channel) * Light + Gleam;
        Lit.*Channel = Clear + (Shot.Background.*Channel - Clear) * Fog;
    }
    return Lit;
}
} // namespace

FPicture Photograph(const FMesh& Mesh, const FShot& Shot)
{
    std::optional<FDepthPass> Shadows;
    if (Shot.ShadowSpanCm > 0)
        Shadows.emplace(Mesh, ViewOfSun(Shot), 1);

    const FDepthPass Pass(Mesh, Shot, Oversampling);
    FPicture Picture(Pass.Width, Pass.Height, Shot.Background);
    for (int32 Y = 0; Y < Pass.Height; ++Y)
        for (int32 X = 0; X < Pass.Width; ++X)
            if (Pass.At(X, Y).Triangle)
                Picture.At(X, Y) = Shade(Pass.At(X, Y), Shot, Shadows);
    return Picture.Shrunk(Oversampling);
}
