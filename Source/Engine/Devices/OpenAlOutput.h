#pragma once

#include "Engine/Audio/AudioOutput.h"

#include <memory>
#include <unordered_map>
#include <vector>

// Sound through OpenAL Soft. Its context is the process's current one, so there is one output at a time.
class FOpenAlOutput final : public IAudioOutput, FNonCopyable
{
public:
    static constexpr int32 LoopbackRateHz = 44100;

    // The default speakers. Null after one log line when there are none: the game plays on in silence.
    static std::unique_ptr<FOpenAlOutput> Open();
    // No speakers: the mix is fetched with Render.
    static std::unique_ptr<FOpenAlOutput> OpenLoopback();
    ~FOpenAlOutput() override;

    // The next stretch of a loopback output's mix, left and right in turn.
    std::vector<float> Render(int32 Frames);

    int32 GetNumVoices() const override { return Num(Sources); }
    void Start(int32 Voice, const USoundWave& Wave, bool bLooping, double FromSeconds,
               const FVoiceState& State) override;
    void Update(int32 Voice, const FVoiceState& State) override;
    void Stop(int32 Voice) override;

private:
    struct FContext;

    explicit FOpenAlOutput(std::unique_ptr<FContext> InContext);
    uint32 GetBuffer(const USoundWave& Wave);

    std::unique_ptr<FContext> Context;
    std::vector<uint32> Sources;
    std::unordered_map<const USoundWave*, uint32> Buffers;
    uint32 LowPass = 0;
};
