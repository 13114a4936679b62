/*
 * Questions about the players in the game are answered from what the server already holds: the
 * candidate list, the rules' records, account entries, player states and characters. List-like
 * answers collect names and leave the sending to SendNames, while answers about one player resolve
 * a target first and stop if there is none. Nothing here asks the backend or changes the game.
 */
#include "Chat/VornCommands.h"

#include "Armory/VornArmory.h"
#include "Backend/VornRank.h"
#include "Chat/VornChatSettings.h"
#include "Chat/VornCommandContext.h"
#include "Engine/Core/Text.h"
#include "Game/VornCharacter.h"
#include "Game/VornPlayerState.h"
#include "Text/VornColorCodes.h"

#include <functional>

namespace
{
constexpr int32 TopCount = 5;

// Names go out as one list at the interval from the chat settings; an empty list is replaced by
// the WhenNone sentence.
void SendNames(const FVornCommandContext& Command, const std::string& Head, const std::vector<std::string>& Names,
               const std::string& WhenNone)
{
    if (Names.empty())
        Command.Send(WhenNone);
    else
        Command.SendList(Head, Names, FVornChatSettings::Get().ListIntervalSeconds);
}

void SendNumberedPlayers(const FVornCommandContext& Command, const std::string& Head,
                         const std::function<bool(const std::string& Name)>& IsWanted)
{
    std::vector<std::string> Items;
    int32 Number = 0;
    for (const FVornTargetCandidate& Player : Command.GetCandidates())
    {
        // Counted before the filter, so a player keeps the same number in a search as in the full
        // list: if only the third candidate matches, the line reads [#3]. Players counts over the
        // same candidates, so its numbers agree too.
        ++Number;
        if (IsWanted(Player.Name))
            Items.push_back(Printf("[#%d] %s", Number, VornUI::EndColorsAfter(Player.Name)));
    }
    SendNames(Command, Head, Items, "Player(s) not found!");
}

// Answers with the streak that Describe gives; names the player as his player state does.
void SendStreak(const FVornCommandContext& Command,
                const std::function<std::string(const std::string& Name, const FVornRulesPlayer&)>& Describe)
{
    const auto Target = Command.ResolveOptionalTarget();
    if (!Target)
        return;
    const std::string Name = VornUI::EndColorsAfter(Target->Name);
    // Null when the rules hold no record for the target; Describe is then not called, so it may
    // rely on its Record.
    const FVornRulesPlayer* Record = Command.Game.Rules.FindPlayer(Target->Id);
    Command.Send(Record ? Describe(Name, *Record) : Printf("%s is not playing.", Name));
}
} // namespace

void VornCommands::Players(FVornCommandContext& Command)
{
    int32 Number = 0;
    for (const FVornTargetCandidate& Player : Command.GetCandidates())
    {
        // Null for a player without an account entry, whose line then ends after the name.
        const FVornAccountEntry* Account = Command.Game.FindAccountEntry(Player.Id);
        Command.Reply(Printf("#%d  %s%s", ++Number, VornUI::EndColorsAfter(Player.Name),
                             Account ? Printf("  (account %d)", Account->AccountId) : ""));
    }
}

void VornCommands::List(FVornCommandContext& Command)
{
    SendNumberedPlayers(Command, "Players:", [](const std::string&) { return true; });
}

void VornCommands::Find(FVornCommandContext& Command)
{
    if (Command.Args.empty())
        return Command.ReplyUsage();
    // Commas separate alternatives, and a name matching any one of them is listed. "ann, bob"
    // splits into "ann" and " bob"; the projection trims each term before the test, so the space
    // does no harm. Empty terms, as after a final comma, are skipped because every name contains
    // the empty string. The lambdas may capture by reference, as the search is over before Find
    // returns.
    const std::vector<std::string> Terms = Str::Split(Command.Rest(0), ",");
    SendNumberedPlayers(Command, "Found:", [&](const std::string& Name) {
        return std::ranges::any_of(
            Terms, [&](const std::string& Term) { return !Term.empty() && Str::Contains(Name, Term); }, Str::Trim);
    });
}

void VornCommands::Admins(FVornCommandContext& Command)
{
    std::vector<std::string> Names;
    // Everyone from Moderator upwards counts, with the rights number shown after the name.
    for (const FVornTargetCandidate& Player : Command.GetCandidates())
        if (const int32 Rights = Command.Game.GetRights(Player.Id); Rights >= EVornRights::Moderator)
            Names.push_back(Printf("%s [%d]", VornUI::EndColorsAfter(Player.Name), Rights));
    SendNames(Command, "Admins:", Names, "No admins online.");
}

void VornCommands::InfantryMembers(FVornCommandContext& Command)
{
    std::vector<std::string> Names;
    for (const FVornTargetCandidate& Player : Command.GetCandidates())
        if (Command.Game.GetRights(Player.Id) == EVornRights::Infantry)
            Names.push_back(Player.Name);
    SendNames(Command, "Infantry:", Names, "No Infantry members online.");
}

void VornCommands::Top(FVornCommandContext& Command)
{
    // A copy, since sorting the rules' own list would change the order of the players there. The
    // sort is stable, so equal scores keep their order: 10, 30, 30 puts the two 30s first, in the
    // order they had.
    std::vector<FVornRulesPlayer> Best = Command.Game.Rules.Players;
    std::ranges::stable_sort(Best, std::greater(), &FVornRulesPlayer::Score);
    // The smaller of the two counts keeps the index inside the list when fewer than five players
    // have a record.
    for (int32 Index = 0; Index < FMath::Min(Num(Best), TopCount); ++Index)
        Command.Reply(Printf("%d. %s  %d points, %d kills", Index + 1, VornUI::EndColorsAfter(Best[Index].Name),
                             Best[Index].Score, Best[Index].Kills));
}

void VornCommands::Origin(FVornCommandContext& Command)
{
    const auto Target = Command.ResolveOptionalTarget();
    if (!Target)
        return;
    // A target can be in the game without a character, and is then reported as not alive.
    const AVornCharacter* Character = Command.Game.FindCharacterById(Target->Id);
    if (!Character)
        return Command.Send(Printf("%s is not alive.", VornUI::EndColorsAfter(Target->Name)));
    const FVector Where = Character->GetActorLocation();
    // Coordinates are rounded to whole units for the chat line.
    Command.Send(Printf("%s's position: (%d, %d, %d)", VornUI::EndColorsAfter(Target->Name), FMath::RoundToInt(Where.X),
                        FMath::RoundToInt(Where.Y), FMath::RoundToInt(Where.Z)));
}

void VornCommands::Killstreak(FVornCommandContext& Command)
{
    // The streak now running, which may be 0; the finished one is kept apart in LastStreak.
    SendStreak(Command, [](const std::string& Name, const FVornRulesPlayer& Record) {
        return Printf("%s's killstreak is: %d", Name, Record.Streak);
    });
}

void VornCommands::PreviousKillstreak(FVornCommandContext& Command)
{
    SendStreak(Command, [](const std::string& Name, const FVornRulesPlayer& Record) {
        // A LastStreak of 0 means that none has been recorded yet, so it gets a sentence instead
        // of a number.
        return Record.LastStreak > 0 ? Printf("%s's last killstreak is: %d", Name, Record.LastStreak)
                                     : Printf("%s has no previous killstreak yet.", Name);
    });
}

void VornCommands::Perk(FVornCommandContext& Command)
{
    const auto Target = Command.ResolveOptionalTarget();
    if (!Target)
        return;
    const AVornPlayerState* State = Command.Game.FindPlayerStateById(Target->Id);
    // A missing player state and an empty perk slot get the same answer. The null test must come
    // first.
    if (!State || State->ActivePerk.IsNone())
        return Command.Send(Printf("%s does not have a perk active.", VornUI::EndColorsAfter(Target->Name)));
    // Null if the armory does not know the perk; its raw name is then shown in place of the
    // display name.
    const UVornPerkData* Data = UVornArmory::FindPerk(State->ActivePerk);
    Command.Send(Printf("%s's perk is %s", VornUI::EndColorsAfter(Target->Name),
                        Data ? Data->DisplayName : State->ActivePerk.ToString()));
}

void VornCommands::LevelTest(FVornCommandContext& Command)
{
    if (const auto Target = Command.ResolveOptionalTarget())
    {
        // Shows both the number and its name, so the level can be compared with the number in the
        // Admins list.
        const int32 Rights = Command.Game.GetRights(Target->Id);
        Command.Send(Printf("%s's rights level is: %d (%s)", VornUI::EndColorsAfter(Target->Name), Rights,
                            VornRightsName(Rights)));
    }
}
