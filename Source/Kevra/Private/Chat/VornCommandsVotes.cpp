/*
 * Lets players change the match from chat in two ways: a count of !rtv calls that ends the map
 * once enough have asked, and a called vote with yes and no voters. The state of both sits on the
 * game mode, so it carries over from one command to the next. A called vote is first proposed,
 * which checks the request without touching that state. Only then is it stored with the caller's
 * yes and handed to CheckVoteMajority, as it is again after each later ballot.
 */
#include "Chat/VornCommands.h"

#include "Backend/VornRank.h"
#include "Backend/VornServerConfig.h"
#include "Chat/VornCommandContext.h"
#include "Engine/Core/Text.h"
#include "Engine/World/World.h"
#include "Map/VornMapFolders.h"
#include "Text/VornColorCodes.h"

namespace
{
// Both count from the first !rtv.
constexpr double RtvOpenSeconds = 180;
// Longer than the open window, so from 180 to 300 seconds after the start no call counts and
// nobody, whatever his rights, can begin a new cycle.
constexpr double RtvCycleSeconds = 300;
// Counts from the end of the last vote, not from its start.
constexpr double SecondsBetweenVotes = 60;

// Of a wait that began at a world time, or never when that is negative.
int32 GetSecondsLeft(const AVornGameMode& Game, double StartTime, double Seconds)
{
    // Rounding up keeps the wait above zero until it is really over: 0.2 seconds left gives 1.
    // Long after the end the result is negative, so callers compare with zero.
    return StartTime < 0 ? 0 : FMath::CeilToInt(StartTime + Seconds - Game.GetWorld()->GetTimeSeconds());
}

// The voters go together with the old clock, so that calls from an expired cycle can't count in
// the new one.
void StartRtvCycle(AVornGameMode& Game)
{
    Game.RtvVoters.clear();
    Game.RtvStartTime = Game.GetWorld()->GetTimeSeconds();
}

// The empty result is what makes CallVote stop before it replaces the stored vote.
std::optional<FVornVote> Refuse(const FVornCommandContext& Command, const std::string& Reason)
{
    Command.Reply(Reason);
    return {};
}

// The start time and the voters are left to CallVote, which fills them in once the proposal
// stands.
FVornVote MakeVote(const std::string& Kind, const std::string& Title)
{
    FVornVote Vote;
    Vote.Kind = Kind;
    Vote.Title = Title;
    return Vote;
}

std::optional<FVornVote> ProposeMap(const FVornCommandContext& Command)
{
    const std::optional<std::string> Map = VornMapData::FindInstalledMap(Command.Arg(1));
    if (!Map)
        return Refuse(Command, "Unknown map, see !maps");
    // The title has the formatted name for players to read, while Argument keeps the name as the
    // lookup gave it.
    FVornVote Vote = MakeVote("map", Printf("change the map to %s", FormatMapName(*Map)));
    Vote.Argument = *Map;
    return Vote;
}

std::optional<FVornVote> ProposeKick(const FVornCommandContext& Command)
{
    const auto Target = Command.ResolvePlayer(Command.Arg(1));
    if (!Target)
        return {};
    if (Target->Id == Command.Self.Id)
        return Refuse(Command, "You can't vote to kick yourself");
    // Having no controller is what marks a bot here.
    if (!Command.Game.FindPlayerControllerById(Target->Id))
        return Refuse(Command, "You can only vote to kick players, not bots");
    if (Command.Game.GetRights(Target->Id) >= EVornRights::Infantry)
        return Refuse(Command, "You can't vote to kick an admin");
    FVornVote Vote = MakeVote("kick", Printf("kick %s", VornUI::EndColorsAfter(Target->Name)));
    // The vote holds the id, so it stays on the same player even if names or numbers change while
    // it runs.
    Vote.TargetId = Target->Id;
    return Vote;
}

std::optional<FVornVote> Propose(const FVornCommandContext& Command)
{
    const std::string Subject = Str::ToLower(Command.Arg(0));
    if (Subject == "map")
        return ProposeMap(Command);
    if (Subject == "restart" || Subject == "map_restart")
        return MakeVote("restart", "restart the map");
    if (Subject == "nextmap" || Subject == "map_rotate")
        return Command.Game.Rules.IsRoundOrPause() ? MakeVote("nextmap", "end the map and start the map vote")
                                                   : Refuse(Command, "The map is already ending");
    // A bare "kick" falls through to the usage reply.
    if ((Subject == "kick" || Subject == "clientkick") && Num(Command.Args) > 1)
        return ProposeKick(Command);
    Command.ReplyUsage();
    return {};
}

// Answering again moves a voter: his id leaves the other set before it joins this one, so he never
// counts on both sides, and repeating an answer adds nothing.
void CastBallot(const FVornCommandContext& Command, bool bYes)
{
    FVornVote& Vote = Command.Game.Vote;
    if (!Vote.IsRunning())
        return Command.Reply("No vote is running");
    (bYes ? Vote.NoVoters : Vote.YesVoters).erase(Command.Self.Id);
    (bYes ? Vote.YesVoters : Vote.NoVoters).insert(Command.Self.Id);
    Command.SendEvent(Printf("Vote: %s (yes %d, no %d)", Vote.Title, Num(Vote.YesVoters), Num(Vote.NoVoters)));
    Command.Game.CheckVoteMajority();
}
} // namespace

void VornCommands::RockTheVote(FVornCommandContext& Command)
{
    AVornGameMode& Game = Command.Game;
    // Before the first cycle the start time is negative, which makes both waits 0 and leads
    // straight to the check of rights.
    if (GetSecondsLeft(Game, Game.RtvStartTime, RtvOpenSeconds) <= 0)
    {
        // Both waits run from the same start: 200 seconds in, the window is shut and 100 seconds
        // remain.
        if (const int32 Wait = GetSecondsLeft(Game, Game.RtvStartTime, RtvCycleSeconds); Wait > 0)
            return Command.Reply(Printf("You have to wait %d seconds before you can rock the vote again", Wait));
        if (Command.Rights < EVornRights::Infantry)
            return Command.Reply("Only Infantry and up can start a vote; type !rtv when one is running");
        StartRtvCycle(Game);
    }

    Game.RtvVoters.insert(Command.Self.Id);
    // More than half of the humans: 4 players need 3, 5 also need 3, and one alone needs 1. It is
    // worked out again at each call, so joining and leaving shift it.
    const int32 Needed = Game.CountHumanPlayers() / 2 + 1;
    Command.SendEvent(Printf("%s wants to change the map (%d/%d, type !rtv)", VornUI::EndColorsAfter(Command.Self.Name),
                             Num(Game.RtvVoters), Needed));
    if (Num(Game.RtvVoters) >= Needed && Game.Rules.IsRoundOrPause())
    {
        StartRtvCycle(Game);
        Game.Rules.EndMap();
    }
}

void VornCommands::CallVote(FVornCommandContext& Command)
{
    AVornGameMode& Game = Command.Game;
    if (!FVornServerConfig::Get().AllowVote)
        return Command.Reply("Voting is turned off on this server");
    if (Game.Vote.IsRunning())
        return Command.Reply(Printf("A vote is already running: %s (type !yes or !no)", Game.Vote.Title));
    if (const int32 Wait = GetSecondsLeft(Game, Game.LastVoteEndTime, SecondsBetweenVotes); Wait > 0)
        return Command.Reply(Printf("You have to wait %d seconds before the next vote", Wait));
    const std::optional<FVornVote> Proposal = Propose(Command);
    if (!Proposal)
        return;

    // The whole vote is replaced, so no ballot of the previous one is carried over.
    Game.Vote = *Proposal;
    Game.Vote.StartTime = Game.GetWorld()->GetTimeSeconds();
    Game.Vote.YesVoters = {Command.Self.Id};
    Command.SendEvent(Printf("%s called a vote: %s (type !yes or !no, %d s)", VornUI::EndColorsAfter(Command.Self.Name),
                             Proposal->Title, FVornVote::Seconds));
    // The caller's yes is already a ballot, so the majority is checked at once.
    Game.CheckVoteMajority();
}

void VornCommands::Yes(FVornCommandContext& Command)
{
    CastBallot(Command, true);
}

void VornCommands::No(FVornCommandContext& Command)
{
    CastBallot(Command, false);
}
