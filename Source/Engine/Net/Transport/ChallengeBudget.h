#pragma once

#include "Engine/Core/Types.h"

#include <unordered_map>

// How many first requests a listening transport answers with a challenge. Such a request needs no real address, so a
// flood of them could cost the server every frame: it answers at most a fixed number in each poll. While it has
// answers to spare, it answers every request, so that a few made-up requests cost nobody anything, not even a real
// client of the network that they claim to come from. Once the spare answers are spent, one network block (an IPv4
// /24) is held to an allowance that refills as it goes, so that a flooded block leaves the poll's answers to the
// others. A real client asks once, again a second later and then less and less often; one that went unanswered gets
// in on a later try.
class FChallengeBudget
{
public:
    static constexpr int32 AnswersPerPoll = 128;
    // Half a poll's answers, earned back within one of the server's frames (60 a second). A flood spends them; what
    // real clients ask for beside a few made-up requests does not.
    static constexpr double SpareAnswersAtOnce = AnswersPerPoll / 2;
    static constexpr double SpareAnswersPerSecond = SpareAnswersAtOnce * 60;
    // As many clients of one network as start at once are each answered at their first request, as at a LAN party
    // that fills the server; then the allowance refills at this rate.
    static constexpr double AnswersPerBlockAtOnce = 256;
    static constexpr double AnswersPerBlockPerSecond = 16;
    // Blocks whose allowance is not yet whole again. While all are remembered, one that is not shares the poll's
    // answers with the others like it, unremembered: made-up sources in many networks get no more than the polls give.
    static constexpr size_t MaxBlocks = 16384;

    void BeginPoll() { AnsweredThisPoll = 0; }
    // Whether a challenge to this block (an address without its last byte) may go out now. One that may is counted.
    bool TryAnswer(uint32 Block, double Seconds);
    // The same without counting it, for a request that is yet to be checked.
    bool MayAnswer(uint32 Block, double Seconds) const;

private:
    // Answers that refill over time up to a whole allowance.
    struct FAllowance
    {
        double Answers = 0;
        double Since = 0;

        double Get(double Seconds, double AtOnce, double PerSecond) const;
        void Spend(double Seconds, double AtOnce, double PerSecond);
    };

    bool HasSpare(double Seconds) const;

    std::unordered_map<uint32, FAllowance> Blocks;
    FAllowance Spare{SpareAnswersAtOnce, 0};
    int32 AnsweredThisPoll = 0;
    double LastSweep = 0;
};
