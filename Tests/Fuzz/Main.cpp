// KevraFuzz --target=NAME [--seeds=FOLDER] [libFuzzer's options and corpus folders]
// With --seeds it first writes the target's seeds there.

#include "Engine/Core/Files.h"
#include "Fuzz/FuzzTarget.h"

#include <cstdio>

namespace
{
// The most inputs one target serves; one that becomes unusable is replaced sooner.
constexpr int32 InputsPerTarget = 4000;

using FTargetFactory = std::unique_ptr<IFuzzTarget> (*)();
const std::map<std::string, FTargetFactory> Factories = {
    {"server", MakeServerTarget},       {"client", MakeClientTarget},
    {"killcam", MakeKillcamTarget},     {"map", MakeMapTarget},
    {"chat", MakeChatTarget},           {"backend", MakeBackendTarget},
    {"handshake", MakeHandshakeTarget},
};

FTargetFactory MakeTarget = nullptr;
// The last one is never freed: libFuzzer leaves through exit(), when the statics that a match needs may be gone.
IFuzzTarget* Target = nullptr;
// Counts down from InputsPerTarget and is set back by each renewal, whatever caused it.
int32 InputsLeft = 0;

// Returns what follows the prefix in the first argument that has it. A missing option and one
// without a value both give an empty text.
std::string FindOption(std::span<char*> Arguments, std::string_view Prefix)
{
    for (const std::string_view Argument : Arguments)
        if (Argument.starts_with(Prefix))
            return std::string(Argument.substr(Prefix.size()));
    return {};
}

void RenewTarget()
{
    // The old target goes before the new one is made, so two matches never run side by side. The
    // first time there is none, and deleting null does nothing.
    delete Target;
    Target = MakeTarget().release();
    InputsLeft = InputsPerTarget;
}

void WriteSeeds(const std::string& Folder)
{
    int32 Number = 0;
    // Uses a target of its own, which is gone before the one for the run is made. The files are
    // numbered from 1.
    for (const FBytes& Seed : MakeTarget()->MakeSeeds())
        if (!Files::SaveText(Printf("%s/seed-%d", Folder, ++Number), AsText(Seed)))
            std::exit(EXIT_FAILURE);
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int* Count, char*** Values)
{
    const std::span<char*> Arguments(*Values, *Count);
    // libFuzzer itself ignores options that begin with two dashes, so these can stand among its
    // own. No name or an unknown one ends in the list of targets.
    const auto Factory = Factories.find(FindOption(Arguments, "--target="));
    if (Factory == Factories.end())
    {
        for (const auto& Row : Factories)
            std::fprintf(stderr, "Usage: KevraFuzz --target=%s\n", Row.first.c_str());
        std::exit(EXIT_FAILURE);
    }
    MakeTarget = Factory->second;
    // This only writes the seeds: for the run to start from them, the folder must be named as a
    // corpus folder too.
    if (const std::string Folder = FindOption(Arguments, "--seeds="); !Folder.empty())
        WriteSeeds(Folder);
    RenewTarget();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8* Data, size_t Size)
{
    Target->Run({Data, Size});
    // Finish gets the last input of a full count, and only while there is still something to aim
    // at; after a kick the target is just replaced.
    if (--InputsLeft == 0 && Target->IsUsable())
        Target->Finish({Data, Size});
    if (InputsLeft == 0 || !Target->IsUsable())
        RenewTarget();
    return 0;
}
