/*
 * Plays waves through a fixed set of OpenAL sources, one for each voice, either on the default
 * device or into memory. Both ways of opening make the context current before they construct the
 * output, because al calls act on the current context. Start uploads a wave on its first use and
 * keeps the buffer for later starts, then lets Update set position, gain, pitch and filter.
 * Buffers are found by the wave's address and freed only in the destructor, so a wave must not
 * change or move while the output lives.
 */
#include "Engine/Devices/OpenAlOutput.h"

#include "Engine/Assets/SoundWave.h"
#include "Engine/Core/Log.h"

#define AL_ALEXT_PROTOTYPES
#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>
#include <AL/efx.h>

namespace
{
// An upper limit: the device may grant fewer.
constexpr int32 NumVoices = 96;
// A sound nearer than this, such as one's own footstep, spreads over both ears.
constexpr float SourceRadiusCm = 80;
// OpenAL's filter is given as its gain at this frequency.
constexpr float FilterReferenceHz = 5000;

// That of a second-order low-pass.
float GetReferenceGain(float CutoffHz)
{
    // A cutoff of 5000 Hz gives 1 / sqrt(2) = 0.71, and 2500 Hz gives 1 / sqrt(17) = 0.24. The
    // result never exceeds 1, the most that the filter accepts, and Max keeps a cutoff of 0 from
    // dividing by zero.
    return 1 / std::sqrt(1 + std::pow(FilterReferenceHz / FMath::Max(CutoffHz, 1), 4.0f));
}
} // namespace

// Owns the device and its context. Either may be null after a failure, and the destructor then
// frees just what was opened.
struct FOpenAlOutput::FContext
{
    FContext(ALCdevice* InDevice, const ALCint* Attributes)
        : Device(InDevice), Handle(Device ? alcCreateContext(Device, Attributes) : nullptr)
    {
    }

    ~FContext()
    {
        if (Handle)
        {
            // A context has to be released before it is destroyed, and destroyed before its device
            // is closed.
            alcMakeContextCurrent(nullptr);
            alcDestroyContext(Handle);
        }
        if (Device)
            alcCloseDevice(Device);
    }

    bool MakeCurrent() const { return Handle && alcMakeContextCurrent(Handle); }

    // Declared before Handle, whose initializer reads it.
    ALCdevice* const Device;
    ALCcontext* const Handle;
};

std::unique_ptr<FOpenAlOutput> FOpenAlOutput::Open()
{
    auto Context = std::make_unique<FContext>(alcOpenDevice(nullptr), nullptr);
    // The constructor is private, which rules out make_unique.
    if (Context->MakeCurrent())
        return std::unique_ptr<FOpenAlOutput>(new FOpenAlOutput(std::move(Context)));
    Log::Warning("[audio] no sound device: playing without sound");
    return nullptr;
}

std::unique_ptr<FOpenAlOutput> FOpenAlOutput::OpenLoopback()
{
    // Pairs of name and value, ended by 0. Render counts on the stereo floats asked for here.
    const ALCint Format[] = {ALC_FORMAT_CHANNELS_SOFT,
                             ALC_STEREO_SOFT,
                             ALC_FORMAT_TYPE_SOFT,
                             ALC_FLOAT_SOFT,
                             ALC_FREQUENCY,
                             LoopbackRateHz,
                             0};
    auto Context = std::make_unique<FContext>(alcLoopbackOpenDeviceSOFT(nullptr), Format);
    return std::unique_ptr<FOpenAlOutput>(Context->MakeCurrent() ? new FOpenAlOutput(std::move(Context)) : nullptr);
}

FOpenAlOutput::FOpenAlOutput(std::unique_ptr<FContext> InContext) : Context(std::move(InContext))
{
    // The gain that a voice is given already holds its distance.
    alDistanceModel(AL_NONE);
    alGenFilters(1, &LowPass);
    alFilteri(LowPass, AL_FILTER_TYPE, AL_FILTER_LOWPASS);

    for (ALuint Source = 0; Num(Sources) < NumVoices; Sources.push_back(Source))
    {
        // Clears any older error, so that the check below sees only that of alGenSources. Failing
        // there ends the loop, and GetNumVoices reports the sources that were made.
        alGetError();
        alGenSources(1, &Source);
        if (alGetError() != AL_NO_ERROR)
            break;
        // Positions are relative to the listener, which therefore never has to be moved.
        alSourcei(Source, AL_SOURCE_RELATIVE, AL_TRUE);
        alSourcef(Source, AL_SOURCE_RADIUS, SourceRadiusCm);
    }
}

FOpenAlOutput::~FOpenAlOutput()
{
    // Sources go first, as a buffer can't be deleted while a source holds it. The context is a
    // member and outlives this body.
    alDeleteSources(Num(Sources), Sources.data());
    for (const auto& [Wave, Buffer] : Buffers)
        alDeleteBuffers(1, &Buffer);
    alDeleteFilters(1, &LowPass);
}

std::vector<float> FOpenAlOutput::Render(int32 Frames)
{
    // Two floats for each frame: 441 frames are 10 ms and 882 floats.
    std::vector<float> Samples(2 * Frames);
    alcRenderSamplesSOFT(Context->Device, Samples.data(), Frames);
    return Samples;
}

uint32 FOpenAlOutput::GetBuffer(const USoundWave& Wave)
{
    // A new entry starts at 0, which is never the name of a loaded buffer.
    uint32& Buffer = Buffers[&Wave];
    if (!Buffer)
    {
        alGenBuffers(1, &Buffer);
        alBufferData(Buffer, Wave.NumChannels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, Wave.Samples.data(),
                     static_cast<ALsizei>(Wave.Samples.size() * sizeof(int16)), Wave.SampleRate);
    }
    return Buffer;
}

void FOpenAlOutput::Start(int32 Voice, const USoundWave& Wave, bool bLooping, double FromSeconds,
                          const FVoiceState& State)
{
    const ALuint Source = Sources[Voice];
    // A source takes a new buffer only when it is neither playing nor paused.
    alSourceRewind(Source);
    alSourcei(Source, AL_BUFFER, static_cast<ALint>(GetBuffer(Wave)));
    alSourcei(Source, AL_LOOPING, bLooping);
    // OpenAL places only mono waves unless told to.
    alSourcei(Source, AL_SOURCE_SPATIALIZE_SOFT, State.Offset.has_value());
    // The offset applies to the attached buffer, so it comes after AL_BUFFER.
    alSourcef(Source, AL_SEC_OFFSET, static_cast<float>(FromSeconds));
    // Set before playing, so that the first samples don't sound with the previous sound's state.
    Update(Voice, State);
    alSourcePlay(Source);
}

void FOpenAlOutput::Update(int32 Voice, const FVoiceState& State)
{
    const ALuint Source = Sources[Voice];
    // OpenAL has X to the right, Y up and Z backwards.
    const FVector3f Offset(State.Offset.value_or(FVector()));
    // An offset of 100 along X, straight ahead, becomes (0, 0, -100). Without an offset the sound
    // sits at the listener.
    alSource3f(Source, AL_POSITION, Offset.Y, Offset.Z, -Offset.X);
    alSourcef(Source, AL_GAIN, State.Gain);
    alSourcef(Source, AL_PITCH, State.Pitch);

    // A source copies the filter's settings, so one filter serves them all.
    alFilterf(LowPass, AL_LOWPASS_GAINHF, GetReferenceGain(State.LowPassHz));
    // Has to be attached again after each change, because the source keeps its earlier copy.
    alSourcei(Source, AL_DIRECT_FILTER, static_cast<ALint>(LowPass));
}

void FOpenAlOutput::Stop(int32 Voice)
{
    alSourceStop(Sources[Voice]);
}
