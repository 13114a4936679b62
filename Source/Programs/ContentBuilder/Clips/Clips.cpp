#include "Clips/Clips.h"

#include "Kit/Output.h"

namespace
{
constexpr double FramesPerSecond = 30;
// Long clips move slowly, and can do with fewer keys.
constexpr int32 MaxFrames = 72;

void WriteClips(FOutput& Output, const std::string& Folder, const FClips& Clips)
{
    for (const FClip& Clip : Clips)
    {
        const int32 Steps = std::clamp(FMath::RoundToInt(Clip.Seconds * FramesPerSecond), 12, MaxFrames);
        std::vector<FLocalPose> Frames;
        for (int32 Step = 0; Step <= Steps; ++Step)
            Frames.push_back(Clip.At(double(Step) / Steps).Solve());
        Output.Write(Folder + Clip.Name + ".glb", EncodeClip(Skeleton::GetJoints(), Frames, Clip.Seconds));
    }
}
} // namespace

void BuildBodyClips(FOutput& Output)
{
    WriteClips(Output, "Art/Anims/", GetBodyClips());
}

void BuildFirstPersonClips(FOutput& Output)
{
    WriteClips(Output, "Art/FP/Anims/", GetFirstPersonClips());
}

FRungStep StepOnLadder(double Phase)
{
    // The game plays one cycle for every 50 cm climbed; a limb holds its rung for most of it.
    constexpr double CycleCm = 50, Holding = 0.6, Half = CycleCm * Holding / 2;
    Phase = FMath::Frac(Phase);
    if (Phase < Holding)
        return {Half - CycleCm * Phase, 0};
    return {Mix(-Half, Half, FMath::SmoothStep(Holding, 1, Phase)), Wave((Phase - Holding) / (1 - Holding) / 2)};
}
