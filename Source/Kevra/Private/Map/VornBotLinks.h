#pragma once

#include "Engine/World/World.h"

#include <optional>

struct FVornClimbVolumes;

enum class EVornBotLinkKind : uint8
{
    Ladder,
    Mantle,
    Slide,
    Lift,
    Teleporter
};

// A way between two floors that the nav mesh does not know, and what a bot needs to take it.
struct FVornBotLink
{
    // The ends hover this far above their floors.
    static constexpr double HoverCm = 10;

    // For the log, which calls lifts and teleporters "mantle" too.
    const char* GetKindWord() const;

    EVornBotLinkKind Kind = EVornBotLinkKind::Ladder;
    // From is the foot of a ladder, a ledge and a slide: a slide is only ever taken backwards.
    FVector From, To;
    // Flat: out of a ladder's face, away from a ledge's wall, down a slide.
    FVector Normal;

    int32 LadderIndex = INDEX_NONE;
    FVector FacePoint;

    // A teleporter's trigger.
    FVector TriggerCenter;
    bool bUse = false;

    // A lift's mover, the seconds of its first step and those of its whole run.
    int32 MoverIndex = INDEX_NONE;
    float Time = 0;
    float Duration = 0;
};

// A trigger that starts a mover with the use key.
struct FVornLiftCandidate
{
    int32 TriggerIndex = INDEX_NONE;
    FBox TriggerBox;
    int32 MoverIndex = INDEX_NONE;
    FBox MoverBounds;
    bool bLoop = false;
    int32 NumSteps = 0;
    float Duration = 0;
    FVector FirstMove;
    FRotator FirstRotate;
    float FirstTime = 0;
};

// A teleport trigger that is set off by touch or by the use key.
struct FVornTeleporterCandidate
{
    FBox TriggerBox;
    FVector Destination;
    bool bUse = false;
};

// What of a map may carry a bot.
struct FVornBotLinkSources
{
    std::string MapName;
    const FVornClimbVolumes& ClimbVolumes;
    const UPrimitiveComponent* WorldMesh = nullptr;
    std::vector<FVornLiftCandidate> Lifts;
    std::vector<FVornTeleporterCandidate> Teleporters;
};

// The bot links of a server's world. Empty for a map without collision rules.
class UVornBotLinks : public UWorldSubsystem
{
public:
    // Once, when the map's collision is complete.
    void Build(const FVornBotLinkSources& Sources);

    const std::vector<FVornBotLink>& GetLinks() const { return Links; }

private:
    void Register(const FVornBotLink& Link) const;
    int32 Count(EVornBotLinkKind Kind) const;

    std::vector<FVornBotLink> Links;
};
