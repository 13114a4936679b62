#include "Chat/VornCommands.h"

#include "Backend/VornRank.h"
#include "Chat/VornCommandContext.h"
#include "Engine/Core/Text.h"
#include "Game/VornPlayerState.h"
#include "Text/VornColorCodes.h"

namespace
{
// One without a record has no side, not even the spectators'.
std::optional<EVornTeam> GetTeam(const AVornGameMode& Game, int32 PlayerId)
{
    const FVornRulesPlayer* Record = Game.Rules.FindPlayer(PlayerId);
    return Record ? std::optional(Record->Team) : std::nullopt;
}

// The rules choose his side, as for a newcomer.
bool LeaveSpectator(AVornGameMode& Game, int32 PlayerId)
{
    AVornPlayerState* State = Game.FindPlayerStateById(PlayerId);
    if (!Game.FindPlayerControllerById(PlayerId) || !State || GetTeam(Game, PlayerId) != EVornTeam::Spectator)
        return false;
    State->SetIsSpectator(false);
    Game.Rules.SetSpectator(PlayerId, false);
    Game.SyncPlayerStates();
    return true;
}

bool MoveToSpectator(const FVornCommandContext& Command, const FVornCommandTarget& Target)
{
    if (Command.Game.MoveToSpectator(Target.Id))
        return true;
    const bool bSpectates = GetTeam(Command.Game, Target.Id) == EVornTeam::Spectator;
    Command.Reply(Printf(bSpectates ? "%s is already spectating" : "%s is a bot and can't spectate",
                         VornUI::EndColorsAfter(Target.Name)));
    return false;
}

// One who is still joining has no side to be moved from.
bool IsPlaying(const FVornCommandContext& Command, const FVornCommandTarget& Target)
{
    if (Command.Game.Rules.FindPlayer(Target.Id))
        return true;
    Command.Reply("That player is not playing");
    return false;
}

// One who was just brought back from the spectators has a side now, whichever it is, and is told nothing.
void MoveToSide(const FVornCommandContext& Command, const FVornCommandTarget& Target, EVornTeam Side, bool bCameBack)
{
    if (Command.Game.Rules.SetTeam(Target.Id, Side))
        Command.Game.SyncPlayerStates();
    else if (!bCameBack)
        Command.Reply(Printf("%s is already a %s", VornUI::EndColorsAfter(Target.Name),
                             Side == EVornTeam::Zombie ? "Zombie" : "Hunter"));
}
} // namespace

void VornCommands::Spectate(FVornCommandContext& Command)
{
    if (!Command.Args.empty() && Command.Rights < EVornRights::Infantry)
        return Command.Reply("You need Infantry rights to move other players");
    const auto Target = Command.Args.empty() ? Command.Self : Command.ResolveProtectedTarget();
    if (!Target)
        return;

    const FVornMatchRules& Match = Command.Game.Rules;
    const std::optional<EVornTeam> Team = GetTeam(Command.Game, Target->Id);
    if (!Team)
        return;
    const bool bLastHunter = Team == EVornTeam::Hunter && Match.IsRoundOrPause() && Match.CountTeam(*Team) <= 1;
    if (Team == EVornTeam::Spectator)
        Command.Reply("Already spectating (!back to play)");
    else if (bLastHunter && Target->Id == Command.Self.Id)
        Command.Reply("The last hunter can't go to spectator");
    else if (MoveToSpectator(Command, *Target))
        Command.SendEvent(Printf("%s is now spectating", VornUI::EndColorsAfter(Target->Name)));
}

void VornCommands::Back(FVornCommandContext& Command)
{
    if (!LeaveSpectator(Command.Game, Command.Self.Id))
        Command.Reply("You are not spectating");
}

void VornCommands::Force(FVornCommandContext& Command)
{
    const auto Target = Command.ResolveProtectedTarget();
    if (!Target || !IsPlaying(Command, *Target))
        return;
    const std::string Word = Str::ToLower(Command.Arg(1));
    if (Word.starts_with('s'))
    {
        MoveToSpectator(Command, *Target);
        return;
    }

    // A spectator comes back before his side is read, so even a word that names no side brings him back.
    const bool bCameBack = LeaveSpectator(Command.Game, Target->Id);
    if (Word.starts_with('h') || Word == "allies")
        MoveToSide(Command, *Target, EVornTeam::Hunter, bCameBack);
    else if (Word.starts_with('z') || Word == "axis")
        MoveToSide(Command, *Target, EVornTeam::Zombie, bCameBack);
    else
        Command.ReplyUsage();
}

void VornCommands::Switch(FVornCommandContext& Command)
{
    const auto Target = Command.ResolveProtectedTarget();
    if (!Target || !IsPlaying(Command, *Target))
        return;
    // A spectator goes to the hunters, whatever side coming back gives him.
    const EVornTeam Side =
        GetTeam(Command.Game, Target->Id) == EVornTeam::Hunter ? EVornTeam::Zombie : EVornTeam::Hunter;
    MoveToSide(Command, *Target, Side, LeaveSpectator(Command.Game, Target->Id));
}
