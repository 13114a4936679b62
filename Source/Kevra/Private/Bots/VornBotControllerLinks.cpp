#include "Bots/VornBotController.h"

#include "Engine/Core/Log.h"
#include "Engine/Core/MathText.h"
#include "Engine/Framework/CharacterMovementComponent.h"
#include "Game/VornCharacter.h"
#include "Map/VornBotLinks.h"

namespace
{
using enum EVornBotLinkKind;

// A path point is a link's end within these.
constexpr double MatchRadiusCm = 120;
constexpr double MatchHeightCm = 200;
// The bot takes over from the path within these of the entry.
constexpr double EntryRadiusCm = 150;
constexpr double EntryHeightCm = 160;
constexpr double StrayedCm = 2500;
constexpr double LadderApproachHalfWidthCm = 45;

bool Matches(const FVector& PathPoint, const FVector& LinkEnd)
{
    return FVector::Dist2D(PathPoint, LinkEnd) <= MatchRadiusCm && FMath::Abs(PathPoint.Z - LinkEnd.Z) < MatchHeightCm;
}

bool CanBeTakenBackwards(const FVornBotLink& Link)
{
    return Link.Kind == Ladder || Link.Kind == Slide;
}

// Not `<=`: a position that is not a number is not ruled out here.
bool IsWithinEntryReach(const FVector& Feet, const FVector& Entry)
{
    return !(FVector::Dist2D(Feet, Entry) > EntryRadiusCm);
}

double GetHeightAboveFloor(const FVector& Feet, const FVector& LinkEnd)
{
    return Feet.Z - (LinkEnd.Z - FVornBotLink::HoverCm);
}

// From beside or behind it, walking straight at a ladder ends against its rail or under the floor that it leads to.
bool IsInFrontOfLadder(const FVector& Feet, const FVornBotLink& Link)
{
    const FVector Offset = (Feet - Link.FacePoint).Horizontal();
    return Offset.Dot(Link.Normal) > 0 && Offset.ProjectOnToPlane(Link.Normal).Size() < LadderApproachHalfWidthCm;
}

double GetTimeLimit(const FVornBotLink& Link)
{
    const double RiseCm = Link.To.Z - Link.From.Z;
    switch (Link.Kind)
    {
    case Slide: return 8 + 0.002 * RiseCm;
    case Ladder: return 4 + 0.01 * RiseCm;
    case Lift: return Link.Time + 25;
    case Teleporter: return 6;
    default: return 4;
    }
}
} // namespace

const std::vector<FVornBotLink>& AVornBotController::GetLinks() const
{
    return GetWorld()->GetSubsystem<UVornBotLinks>().GetLinks();
}

// Looks at the leg of the path that is being walked and at the one after it.
void AVornBotController::CheckPathForLinks(const AVornCharacter& Bot)
{
    if (ActiveLink != INDEX_NONE || IsDropping() || GetMoveStatus() != EPathFollowingStatus::Moving || !GetPath())
        return;

    // Only a link with an entry within reach of the feet can be taken: the others are left out before the legs.
    const std::vector<FVornBotLink>& Links = GetLinks();
    const FVector Feet = GetPawnFeet();
    std::vector<int32> NearLinks;
    for (int32 Index = 0; Index < Num(Links); ++Index)
        if (IsWithinEntryReach(Feet, Links[Index].From) ||
            (CanBeTakenBackwards(Links[Index]) && IsWithinEntryReach(Feet, Links[Index].To)))
            NearLinks.push_back(Index);

    const int32 LastLeg = FMath::Min(GetNextPathIndex(), Num(GetPath()->Points) - 2);
    for (int32 Leg = GetNextPathIndex() - 1; Leg <= LastLeg; ++Leg)
    {
        const FVector From = GetPath()->Points[Leg], To = GetPath()->Points[Leg + 1];
        for (const int32 Index : NearLinks)
            if (TryTakeLink(Index, Links[Index], Feet, From, To))
                return;
        if (TryPathDrop(Bot, From, To))
            return;
    }
}

bool AVornBotController::TryTakeLink(int32 Index, const FVornBotLink& Link, const FVector& Feet, const FVector& From,
                                     const FVector& To)
{
    const bool bForward = Matches(From, Link.From) && Matches(To, Link.To);
    const bool bBackward = CanBeTakenBackwards(Link) && Matches(From, Link.To) && Matches(To, Link.From);
    if (!(bForward || bBackward) || (Index == FailedLink && GetNow() < FailedLinkUntil))
        return false;

    const FVector& Entry = bForward ? Link.From : Link.To;
    if (!IsWithinEntryReach(Feet, Entry) || FMath::Abs(GetHeightAboveFloor(Feet, Entry)) > EntryHeightCm)
        return false;
    if (Link.Kind == Ladder && bForward && !IsInFrontOfLadder(Feet, Link))
        return false;

    ActiveLink = Index;
    bLinkForward = bForward;
    LadderGrabs = 0;
    SetLiftPhase(ELiftPhase::Boarding);
    LiftLastElapsed = -1;
    LiftsMissed = 0;
    LinkGiveUpTime = GetNow() + GetTimeLimit(Link);
    StopMovement();
    WalkDir = {};
    if (bDebug)
        Log::Info("[botlink] %s neemt %s %d %s (%.0f cm)", GetBotName(), Link.GetKindWord(), Index,
                  bForward ? "omhoog" : "omlaag", Link.To.Z - Link.From.Z);
    return true;
}

bool AVornBotController::FollowNavLink(AVornCharacter& Bot)
{
    if (ActiveLink == INDEX_NONE)
        return false;

    // A link that the map no longer has is given up, as one is that the bot strayed from.
    static const FVornBotLink MissingLink{.Kind = Mantle};
    const bool bMissing = ActiveLink < 0 || ActiveLink >= Num(GetLinks());
    const FVornBotLink& Link = bMissing ? MissingLink : GetLinks()[ActiveLink];
    const bool bArrived = !bMissing && HasArrived(Bot, Link);
    if (!bArrived && !bMissing && !MustAbandon(Bot, Link))
    {
        ClearFocus();
        if (SteerOverLink(Bot, Link))
            return true;
    }
    else if (bDebug)
    {
        Log::Info("[botlink] %s %s %d %s (voeten %.0f, doel %s, klimt %d)", GetBotName(), Link.GetKindWord(),
                  ActiveLink, bArrived ? "gelukt" : "afgebroken", GetPawnFeet().Z,
                  ToString(bLinkForward ? Link.To : Link.From), Bot.IsClimbing());
    }
    ActiveLink = INDEX_NONE;
    ThinkAtOnce();
    return false;
}

bool AVornBotController::HasArrived(const AVornCharacter& Bot, const FVornBotLink& Link) const
{
    const bool bSlide = Link.Kind == Slide;
    const FVector& Exit = bLinkForward ? Link.To : Link.From;
    const FVector Feet = GetPawnFeet();
    if (FVector::Dist2D(Feet, Exit) > (bSlide ? 500 : 250))
        return false;

    const bool bFalling = Bot.GetCharacterMovement()->IsFalling();
    if (bLinkForward)
        return Feet.Z > Exit.Z - 50 && !Bot.IsClimbing() && !bFalling;
    return FMath::Abs(GetHeightAboveFloor(Feet, Exit)) < (bSlide ? 80 : 40) && (Bot.IsClimbing() || !bFalling);
}

bool AVornBotController::MustAbandon(const AVornCharacter& Bot, const FVornBotLink& Link) const
{
    const FVector Location = Bot.GetActorLocation();
    return GetNow() >= LinkGiveUpTime ||
           FMath::Min(FVector::Dist2D(Location, Link.From), FVector::Dist2D(Location, Link.To)) > StrayedCm;
}
