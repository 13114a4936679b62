/*
 * Carries out the commands that kill, launch, move or arm characters. Those aimed at one player
 * get him from ResolveProtectedTarget and do nothing more when it yields no target. Kills go
 * through the game's rules and are followed by a sync of the player states, while launches and
 * teleports act on the character directly. Give resolves a weapon and its receivers first, then
 * hands each receiver to TryGive, whose refusals become the caller's answer and the logged
 * summary.
 */
#include "Chat/VornCommands.h"

#include "Armory/VornArmory.h"
#include "Chat/VornChatSettings.h"
#include "Chat/VornClosestMatch.h"
#include "Chat/VornCommandContext.h"
#include "Chat/VornCompletion.h"
#include "Engine/Core/Log.h"
#include "Game/VornCharacter.h"
#include "Game/VornPlayerState.h"
#include "Text/VornColorCodes.h"

namespace
{
constexpr double BehindCm = 100;
constexpr double GatherRadiusCm = 150;
// Nine steps of 40 degrees fill the circle, and the tenth player gets the first one's angle again.
// At 150 cm from the centre, neighbours stand about 103 cm apart.
constexpr double GatherStepDegrees = 40;

bool IsAlive(const AVornGameMode& Game, int32 PlayerId)
{
    const FVornRulesPlayer* Record = Game.Rules.FindPlayer(PlayerId);
    return Record && Record->bAlive;
}

// The anchor is named as the caller should read it: "you" or the target's name.
void TeleportBehind(const FVornCommandContext& Command, int32 MovedId, int32 AnchorId, const std::string& AnchorName)
{
    // Either character may be missing, the caller's own included, hence one answer for both cases.
    // The moved one lands 100 cm against the anchor's forward direction and keeps his own
    // rotation.
    AVornCharacter* Moved = Command.Game.FindCharacterById(MovedId);
    const AVornCharacter* Anchor = Command.Game.FindCharacterById(AnchorId);
    if (!Moved || !Anchor)
        return Command.Reply("Both of you need to be alive");
    // A wall or a rock close behind leaves no room to stand, and nobody is moved.
    if (!Moved->TeleportTo(Anchor->GetActorLocation() - Anchor->GetActorForwardVector() * BehindCm,
                           Moved->GetActorRotation()))
        Command.Reply(Printf("There is no room to stand behind %s", AnchorName));
}

struct FGift
{
    FName WeaponId;
    std::string DisplayName;
};

// What the caller is told, and what the logs keep of it.
struct FGiveOutcome
{
    std::string Answer;
    std::string Summary;
};

// Answers why not, or nothing when the player got it.
std::optional<std::string> TryGive(const FVornCommandContext& Command, int32 PlayerId, const FGift& Gift)
{
    const AVornPlayerState* State = Command.Game.FindPlayerStateById(PlayerId);
    AVornCharacter* Character = Command.Game.FindCharacterById(PlayerId);
    // Asked before the alive test, so that a spectator is reported as spectating and not as dead.
    // A player without a state gets the same answer.
    if (!State || State->Team == EVornTeam::Spectator)
        return "is spectating";
    if (!Character || !State->bAlive)
        return "is not alive";
    if (Character->bMG)
        return "is on a mounted MG";

    Character->GiveWeaponFull(Gift.WeaponId);
    // The caller needs no notice for his own gift, because Give already answers him.
    if (PlayerId != Command.Self.Id)
        Command.Game.NoticeToPlayer(PlayerId, Printf("You received a %s", Gift.DisplayName));
    return {};
}

FGiveOutcome GiveToPlayer(const FVornCommandContext& Command, int32 PlayerId, const FGift& Gift)
{
    const std::string Name = Command.Game.GetPlayerName(PlayerId);
    // A refusal begins with its verb, such as "is not alive", so that it can follow the name in
    // both texts.
    if (const std::optional<std::string> Refusal = TryGive(Command, PlayerId, Gift))
        return {Printf("%s %s", VornUI::EndColorsAfter(Name), *Refusal), Printf("not given: %s %s", Name, *Refusal)};
    if (PlayerId == Command.Self.Id)
        return {Printf("You now have a %s with full ammo", Gift.DisplayName), "self"};
    return {Printf("Gave %s to %s", Gift.DisplayName, Name), Name};
}

FGiveOutcome GiveToGroup(const FVornCommandContext& Command, const FVornTargets& Group, const FGift& Gift)
{
    int32 Skipped = 0;
    // TryGive hands out the weapon as it is called, and has_value() adds 1 for each refusal. With
    // five ids and two refusals, Skipped is 2 and Given is 3.
    for (const int32 PlayerId : Group.Ids)
        Skipped += TryGive(Command, PlayerId, Gift).has_value();
    const int32 Given = Num(Group.Ids) - Skipped;
    return {Printf("Gave %s to %d player%s (%s)%s", Gift.DisplayName, Given, Given == 1 ? "" : "s", Group.GroupLabel,
                   Skipped > 0 ? Printf(", %d skipped (dead or spectating)", Skipped) : ""),
            Printf("%s: %d given, %d skipped", Group.GroupLabel, Given, Skipped)};
}
} // namespace

void VornCommands::Slay(FVornCommandContext& Command)
{
    if (const auto Target = Command.ResolveProtectedTarget())
    {
        Command.Game.Rules.KillPlayer(Target->Id);
        // The sync has to follow the kill; before it, the player states would be brought up to
        // date with the rules as they were while the player still lived.
        Command.Game.SyncPlayerStates();
    }
}

void VornCommands::Explode(FVornCommandContext& Command)
{
    const auto Target = Command.ResolveProtectedTarget();
    if (!Target)
        return;
    // Both checks stand before the kill because the event below announces a death, and must not do
    // so when none can happen.
    if (!IsAlive(Command.Game, Target->Id))
        return Command.Reply(Printf("%s is not alive", VornUI::EndColorsAfter(Target->Name)));
    if (Command.Game.Rules.Phase != EVornRoundPhase::Round)
        return Command.Reply("Nobody can die outside a round");

    Command.Game.Rules.KillPlayer(Target->Id);
    Command.Game.SyncPlayerStates();
    Command.SendEvent(Printf("%s was blown to bits!", VornUI::EndColorsAfter(Target->Name)));
}

void VornCommands::PushUp(FVornCommandContext& Command)
{
    const auto Target = Command.ResolveProtectedTarget();
    if (!Target)
        return;
    // The character itself is needed for the launch, so its absence serves as the test for being
    // alive.
    AVornCharacter* Character = Command.Game.FindCharacterById(Target->Id);
    if (!Character)
        return Command.Reply(Printf("%s is not alive", VornUI::EndColorsAfter(Target->Name)));

    Character->LaunchCharacter({0, 0, FVornChatSettings::Get().PushUpSpeed}, false, true);
    Command.Game.NoticeToPlayer(Target->Id, "You have been pushed up in the air.");
    Command.SendEvent(Printf("%s has been pushed up in the air.", VornUI::EndColorsAfter(Target->Name)));
}

void VornCommands::TeleportTo(FVornCommandContext& Command)
{
    // The caller is the one moved and the target is the anchor. TeleportHere passes the same two
    // ids the other way round.
    if (const auto Target = Command.ResolveProtectedTarget())
        TeleportBehind(Command, Command.Self.Id, Target->Id, Target->Name);
}

void VornCommands::TeleportHere(FVornCommandContext& Command)
{
    if (const auto Target = Command.ResolveProtectedTarget())
        TeleportBehind(Command, Target->Id, Command.Self.Id, "you");
}

void VornCommands::TeleportAll(FVornCommandContext& Command)
{
    const AVornCharacter* Anchor = Command.Game.FindCharacterById(Command.Self.Id);
    if (!Anchor)
        return Command.Reply("You need to be alive");

    // Tried counts the attempts and picks the angle; Moved counts the teleports that succeeded and
    // is what the caller is told.
    int32 Tried = 0, Moved = 0;
    for (const FVornRulesPlayer& Record : Command.Game.Rules.Players)
    {
        AVornCharacter* Character = Command.Game.FindCharacterById(Record.Id);
        if (!Record.bAlive || !Character || Character == Anchor)
            continue;
        // Tried rises only for players who get this far, so those skipped above leave no gap in
        // the circle. The first goes to 0 degrees, the second to 40, the third to 80. A failed
        // teleport still uses up its place.
        const FVector Offset = FRotator(0, Tried++ * GatherStepDegrees, 0).Vector() * GatherRadiusCm;
        Moved += Character->TeleportTo(Anchor->GetActorLocation() + Offset, Character->GetActorRotation());
    }
    Command.Reply(Printf("Teleported %d players", Moved));
}

void VornCommands::Give(FVornCommandContext& Command)
{
    if (Command.Args.empty())
        return Command.ReplyUsage();
    // With one argument it is the weapon, and the caller receives it. With more, the receiver
    // comes first: in "!give bob rifle" argument 0 is "bob" and argument 1 is "rifle".
    const bool bNamesReceivers = Num(Command.Args) > 1;
    const FVornSuggestion Weapon =
        VornSuggestClosest(Command.Arg(bNamesReceivers ? 1 : 0), VornGiveableWeaponIds(), "weapon");
    if (!Weapon.Error.empty())
        return Command.Reply(Weapon.Error);
    // The caller's own id is filled in without parsing, which leaves Error and GroupLabel empty,
    // so the code below treats him as a single receiver.
    const FVornTargets Receivers = bNamesReceivers
                                       ? VornParseTarget(Command.Arg(0), Command.GetCandidates(), true, Command.Rights)
                                       : FVornTargets{.Ids = {Command.Self.Id}};
    if (!Receivers.Error.empty())
        return Command.Reply(Receivers.Error);

    const UVornWeaponData* Data = UVornArmory::FindWeapon(Weapon.Match);
    if (!Data)
        return Command.Reply(Printf("Unknown weapon '%s'", Weapon.Match));
    // The matched word stands in for a weapon that has no display name, so the messages never show
    // a blank.
    const FGift Gift{Data->Id, Data->DisplayName.empty() ? Weapon.Match : Data->DisplayName};
    // An empty GroupLabel marks a single receiver. front() relies on a target without an error
    // holding at least one id.
    const FGiveOutcome Outcome = Receivers.GroupLabel.empty() ? GiveToPlayer(Command, Receivers.Ids.front(), Gift)
                                                              : GiveToGroup(Command, Receivers, Gift);
    Command.Reply(Outcome.Answer);
    Log::Info("[give] %s gave %s -> %s", Command.Self.Name, Weapon.Match, Outcome.Summary);
    Command.RecordOutcome(Outcome.Summary);
}
