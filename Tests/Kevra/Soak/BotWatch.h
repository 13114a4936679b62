#pragma once

#include "Map/VornBotLinks.h"

#include <map>

class AVornBotController;
class AVornCharacter;
class AVornGameMode;

// Follows the bots of a match from frame to frame, through rounds and map changes.
class FBotWatch
{
public:
    static constexpr double MaxStandingSeconds = 20;

    void Observe(const AVornGameMode& Game);
    std::string Describe() const;

    int32 RoundsWonByInfection = 0;
    int32 RoundsSurvived = 0;
    std::map<EVornBotLinkKind, int32> LinksBegun, LinksCrossed;
    // One line for each bot that left the world, or stood still while it had somewhere to go.
    std::vector<std::string> Mishaps;

private:
    struct FTrack
    {
        FVector Spot;
        double StandingSeconds = 0;
        bool bLeftWorld = false;
        int32 Link = INDEX_NONE;
        FVector LinkExit;
    };

    void CountRounds(const AVornGameMode& Game);
    void FollowLink(const AVornBotController& Mind, const AVornCharacter& Bot, FTrack& Track);
    void FollowPlace(const AVornBotController& Mind, const AVornCharacter& Bot, FTrack& Track);

    std::map<TWeakObjectPtr<const AVornCharacter>, FTrack> Tracks;
    int32 LastResultSeq = 0;
};
