/*
 * Turns the frame's lines into flat ribbons that face the eye and draws them all in one call. Each
 * line is made relative to the camera, clipped at the near plane, widened where it would get too
 * thin, and added to one vertex list that is uploaded afresh every frame.
 */
#include "Engine/Devices/Renderer/WorldPass.h"

#include "Engine/Devices/Renderer/FrameUniforms.h"

namespace
{
// Keeps every line at least 2.6 pixels wide.
constexpr double MinHalfWidthPixels = 1.3;

struct FLineVertex
{
    // Relative to the camera, with the side, -1 or 1, as the fourth component.
    FGpuVector PositionAndSide;
    FLinearColor Color;
};

// Cuts off what lies behind the near plane. False when nothing is left.
bool ClipToView(FVector& From, FVector& To, const FVector& Forward)
{
    const double FromAhead = From.Dot(Forward) - NearPlaneCm, ToAhead = To.Dot(Forward) - NearPlaneCm;
    // With From 10 cm behind the plane and To 30 cm ahead, the factor is -10 / -40 = 0.25, so From
    // moves a quarter of the way to To.
    if ((FromAhead < 0) != (ToAhead < 0))
        (FromAhead < 0 ? From : To) = FMath::Lerp(From, To, FromAhead / (FromAhead - ToAhead));
    return FromAhead >= 0 || ToAhead >= 0;
}

// A ribbon that faces the eye. PixelSize is the width of a pixel one centimetre ahead.
void AddRibbon(const FWorldLine& Line, const FSceneCamera& Camera, double PixelSize, std::vector<FLineVertex>& Out)
{
    const FVector Forward = Camera.Rotation.Vector();
    FVector Ends[] = {Line.From - Camera.Location, Line.To - Camera.Location};
    if (!ClipToView(Ends[0], Ends[1], Forward))
        return;

    // At right angles to both lines of sight, so the ribbon is widened across the view.
    const FVector Across = Ends[0].Cross(Ends[1]).GetSafeNormal();
    // Two triangles that share the diagonal from (0, -1) to (1, 1).
    for (const auto& [End, Side] : {std::pair(0, -1), {0, 1}, {1, 1}, {0, -1}, {1, 1}, {1, -1}})
    {
        const double HalfWidth =
            FMath::Max(Line.Thickness / 2, Ends[End].Dot(Forward) * PixelSize * MinHalfWidthPixels);
        Out.push_back({FGpuVector(Ends[End] + Across * (HalfWidth * Side), Side), Line.Color});
    }
}
} // namespace

void FWorldPass::DrawLines(int32 Width)
{
    const FSceneFrame& Frame = Context.GetFrame();
    // The view is 2 * tan(half the angle) wide at a distance of 1: for 90 degrees and 1920 pixels,
    // about 0.00104.
    const double PixelSize = 2 * std::tan(FMath::DegreesToRadians(Frame.Camera.FieldOfView / 2)) / Width;
    std::vector<FLineVertex> Vertices;
    for (const FWorldLine& Line : Frame.Lines)
        AddRibbon(Line, Frame.Camera, PixelSize, Vertices);
    if (Vertices.empty())
        return;

    glBindVertexArray(LineArray);
    glBindBuffer(GL_ARRAY_BUFFER, LineBuffer);
    glBufferData(GL_ARRAY_BUFFER, Vertices.size() * sizeof(FLineVertex), Vertices.data(), GL_STREAM_DRAW);
    DescribeFloatAttribute(0, 4, sizeof(FLineVertex), offsetof(FLineVertex, PositionAndSide));
    DescribeFloatAttribute(1, 4, sizeof(FLineVertex), offsetof(FLineVertex, Color));

    Context.Shaders.Use("Line");
    glDrawArrays(GL_TRIANGLES, 0, Num(Vertices));
    ++Context.Stats.DrawCalls;
}
