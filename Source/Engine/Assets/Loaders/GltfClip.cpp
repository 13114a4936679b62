/*
 * Decodes the first animation of a binary glTF into a clip. Each channel fills one curve in the
 * track of the bone that its target node names, with values converted to engine axes as they are
 * read. When all channels are in, Finish takes the clip's length from the last key times and
 * reduces constant curves to one key.
 */
#include "Engine/Assets/AnimSequence.h"
#include "Engine/Assets/Loaders/Gltf.h"

#include <algorithm>

namespace AssetLoaders
{
namespace
{
template <class T>
TAnimCurve<T> ReadCurve(const FGltfFile& File, const tinygltf::AnimationSampler& Sampler, int Width,
                        T (*Convert)(const float*))
{
    TAnimCurve<T> Curve;
    Curve.Times = File.Read(Sampler.input, 1);
    Curve.bStepped = Sampler.interpolation == "STEP";
    // front() is valid because Read refuses an accessor without elements. Equal neighbouring times
    // pass.
    Require(Curve.Times.front() >= 0 && std::ranges::is_sorted(Curve.Times), "a curve's times do not ascend");

    // A cubic key lies between its two tangents; the keys alone are used, and blended linearly.
    const size_t PerKey = Sampler.interpolation == "CUBICSPLINE" ? 3 : 1;
    const std::vector<float> Numbers = File.Read(Sampler.output, Width);
    Require(Numbers.size() == Curve.Times.size() * PerKey * Width, "a curve has not one value per time");
    // PerKey / 2 is 1 for cubic curves, which picks the middle of three values, and 0 otherwise.
    // For key 2 of a cubic rotation the numbers start at (2 * 3 + 1) * 4 = 28.
    for (size_t Key = 0; Key < Curve.Times.size(); ++Key)
        Curve.Values.push_back(Convert(&Numbers[(Key * PerKey + PerKey / 2) * Width]));
    return Curve;
}

FAnimTrack& FindOrAddTrack(UAnimSequence& Clip, FName Bone)
{
    // The returned reference holds until the next track is added, which may move the vector. Nodes
    // of the same name share a track.
    const auto Found = std::ranges::find(Clip.Tracks, Bone, &FAnimTrack::Bone);
    return Found != Clip.Tracks.end() ? *Found : Clip.Tracks.emplace_back(FAnimTrack{Bone});
}

// Exporters key every bone at every frame; a curve that never moves is cheaper to sample as one key.
template <class T>
void Finish(TAnimCurve<T>& Curve, UAnimSequence& Clip)
{
    if (Curve.Times.empty())
        return;
    // The length must be taken before the curve is reduced, which sets its time to 0: a constant
    // curve of 2 seconds still makes the clip 2 seconds long.
    Clip.LengthSeconds = std::max(Clip.LengthSeconds, Curve.Times.back());
    if (std::ranges::all_of(Curve.Values, [&](const T& Value) { return Value == Curve.Values.front(); }))
        Curve = {{0.f}, {Curve.Values.front()}};
}
} // namespace

void Decode(std::string_view Bytes, UAnimSequence& Clip)
{
    const FGltfFile File(Bytes);
    Require(!File.Model.animations.empty(), "it holds no animation");
    const tinygltf::Animation& Animation = File.Model.animations.front();
    for (const tinygltf::AnimationChannel& Channel : Animation.channels)
    {
        const tinygltf::AnimationSampler& Sampler = File.At(Animation.samplers, Channel.sampler);
        FAnimTrack& Track = FindOrAddTrack(Clip, FName(File.At(File.Model.nodes, Channel.target_node).name));
        // A channel with another target, such as morph weights, leaves its track without a new
        // curve.
        if (Channel.target_path == "translation")
            Track.Translation = ReadCurve(File, Sampler, 3, FGltfFile::ToLocation);
        else if (Channel.target_path == "rotation")
            Track.Rotation = ReadCurve(File, Sampler, 4, FGltfFile::ToRotation);
        else if (Channel.target_path == "scale")
            Track.Scale = ReadCurve(File, Sampler, 3, FGltfFile::ToAxes);
    }
    for (FAnimTrack& Track : Clip.Tracks)
    {
        Finish(Track.Translation, Clip);
        Finish(Track.Rotation, Clip);
        Finish(Track.Scale, Clip);
    }
}
} // namespace AssetLoaders
