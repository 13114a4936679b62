#pragma once

#include "Engine/Core/Types.h"

#include <unordered_map>

// How many first requests a listening transport answers with a challenge. Such a request needs no real address, so a
// flood of them could cost the server every frame: it answers at most a fixed number in each poll. While it has
// answers to spare, it answers every request, so that a few made-up requests cost nobody anything, not even a real
// client of the network that they claim to come from. Once the spare answers are spent, one network block (an IPv4
// /24) is held to an allowance that refills as it goes, so that a flooded block leaves the poll's answers to the
// others. When more requests come than a poll may answer, each one that its block's allowance would answer is drawn
// for, with the chance that spreads a poll's answers over as many such requests as the last few polls brought, so
// that the answers are a fair sample of what came rather than the first to arrive after the last read: a real client
// that sends at the same moment of every frame is as likely to be answered on a repeat as on its first request, and a
// flood sent just after each read gains nothing by it. A real client asks again every half second while unanswered; one
// that went unanswered gets in on a later try.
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
    // The answers that a drawing poll aims at: below the most it gives, so that a poll that draws more winners than it
    // may answer is rare and the late arrivals are seldom left out for it.
    static constexpr int32 DrawnPerPoll = AnswersPerPoll * 7 / 8;

    // The draws are seeded from the system's randomness; a seed of its own makes them repeat.
    FChallengeBudget();
    explicit FChallengeBudget(uint64 Seed);

    void BeginPoll();
    // Whether a challenge to this block (an address without its last byte) may go out now. One that may is counted.
    bool TryAnswer(uint32 Block, double Seconds);
    // Whether a first request from this block, yet to be checked, is to be answered: counted among the poll's requests
    // if its block may be answered, and drawn for while the polls get more of those than they answer. Answering it
    // still takes TryAnswer.
    bool MayAnswer(uint32 Block, double Seconds);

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
    bool BlockMayBeAnswered(uint32 Block, double Seconds) const;
    bool Draw();

    std::unordered_map<uint32, FAllowance> Blocks;
    FAllowance Spare{SpareAnswersAtOnce, 0};
    int32 AnsweredThisPoll = 0;
    // First requests that their blocks may be answered, in this poll and on average over the last few.
    int32 AnswerableThisPoll = 0;
    double AnswerablePerPoll = 0;
    // A draw wins below this, out of 2^32; at 2^32 every draw wins.
    uint64 Threshold = uint64{1} << 32;
    uint64 DrawState;
    double LastSweep = 0;
};
