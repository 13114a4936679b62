#pragma once

#include "Support/Game/TestMatch.h"

#include <span>

using FBytes = std::vector<uint8>;

// One kind of input from outside. A match takes too long to start for each input, so a target serves many in a row
// and is then made anew: a finding may need the inputs before it as well.
class IFuzzTarget : FNonCopyable
{
public:
    virtual ~IFuzzTarget() = default;

    // Sound inputs for the fuzzer to begin with.
    virtual std::vector<FBytes> MakeSeeds() = 0;
    virtual void Run(std::span<const uint8> Input) = 0;
    // False once an input has left nothing to aim at, as by a kick or a map change.
    virtual bool IsUsable() const { return true; }
    // The last input, after Run: the moment for what would end the match too often.
    virtual void Finish(std::span<const uint8>) {}
};

// A round in which Anna, who has a client and owns the server, and a bot hunt two other bots.
class FMatchTarget : public IFuzzTarget
{
public:
    bool IsUsable() const override;

protected:
    explicit FMatchTarget(std::unique_ptr<FFakeBackend> InBackend);
    FMatchTarget();
    ~FMatchTarget() override;

    void Say(const std::string& Line) const { Match.Game().Say(AnnaOnServer.Get(), Line, false); }
    // One frame, after which the backend has answered all that it was asked.
    void Step();

    const std::unique_ptr<FFakeBackend> Backend;
    FTestMatch Match;
    const FTestPlayer Anna;
    TWeakObjectPtr<AVornPlayerController> AnnaOnServer, AnnaOnClient;

private:
    FTestPlayer StartAndJoin();
};

inline std::string AsText(std::span<const uint8> Bytes)
{
    return {Bytes.begin(), Bytes.end()};
}

inline FBytes AsBytes(std::string_view Text)
{
    return {Text.begin(), Text.end()};
}

std::unique_ptr<IFuzzTarget> MakeServerTarget();
std::unique_ptr<IFuzzTarget> MakeClientTarget();
std::unique_ptr<IFuzzTarget> MakeKillcamTarget();
std::unique_ptr<IFuzzTarget> MakeMapTarget();
std::unique_ptr<IFuzzTarget> MakeChatTarget();
std::unique_ptr<IFuzzTarget> MakeBackendTarget();
std::unique_ptr<IFuzzTarget> MakeHandshakeTarget();
