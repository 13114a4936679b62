/*
 * Keeps the player list and sees to it that both sides stay filled as players join, leave, change
 * team or go to watch. A newcomer with a pending join waits as a spectator until JoinField, while
 * others get a side at once. Each change is written to the list first and the sides are counted
 * afterwards, which decides between going on, ending the round, starting a new one and waiting for
 * players. FindPlayer returns pointers into the list, so they must not be kept across adding or
 * removing a player.
 */
#include "Game/VornMatchRules.h"

#include "Engine/Core/Text.h"
#include "Text/VornColorCodes.h"

#include <algorithm>
#include <utility>

namespace
{
constexpr double RoundOverAfterLeavingSeconds = 5;
constexpr double RoundOverAfterMoveSeconds = 3;

const char* TeamName(EVornTeam Team)
{
    return Team == EVornTeam::Zombie ? "Zombie" : Team == EVornTeam::Spectator ? "Spectator" : "Hunter";
}
} // namespace

const FVornRulesPlayer* FVornMatchRules::FindPlayer(int32 Id) const
{
    const auto Found = std::ranges::find(Players, Id, &FVornRulesPlayer::Id);
    return Found == Players.end() ? nullptr : &*Found;
}

FVornRulesPlayer* FVornMatchRules::FindPlayer(int32 Id)
{
    // as_const selects the const overload; without it this function would call itself forever.
    // Casting the const away is allowed because this object is not const here.
    return const_cast<FVornRulesPlayer*>(std::as_const(*this).FindPlayer(Id));
}

int32 FVornMatchRules::CountTeam(EVornTeam Team) const
{
    return int32(std::ranges::count(Players, Team, &FVornRulesPlayer::Team));
}

int32 FVornMatchRules::CountActivePlayers() const
{
    return int32(Players.size()) - CountTeam(EVornTeam::Spectator);
}

int32 FVornMatchRules::PickRandomPlayer(int32 ExceptId) const
{
    std::vector<int32> Ids;
    for (const FVornRulesPlayer& Player : Players)
    {
        if (Player.IsActive())
            Ids.push_back(Player.Id);
    }
    // The excepted player is left out just while someone else can be drawn: from 3 and 7 without 7
    // comes 3, but 7 alone is still picked.
    if (Num(Ids) > 1)
        std::erase(Ids, ExceptId);
    if (Ids.empty())
        return NoPlayer;
    return Ids[RandomInt ? RandomInt(int32(Ids.size())) : 0];
}

void FVornMatchRules::AddPlayer(int32 Id, const std::string& Name, bool bMustChooseClass, bool bPendingJoin,
                                EJoinLine JoinLine)
{
    // Counted before the newcomer joins the list, since he may become a hunter himself and hide
    // that there were none.
    const bool bHadHunters = CountTeam(EVornTeam::Hunter) > 0;
    FVornRulesPlayer Newcomer{.Id = Id,
                              .Name = Name,
                              .Team = EVornTeam::Spectator,
                              .Health = 0,
                              .bClassChosen = !bMustChooseClass,
                              .bPendingJoin = bPendingJoin};
    // Marks the line as already given, so AnnounceJoin stays silent for him but RemovePlayer still
    // tells that he left.
    Newcomer.bJoinAnnounced = JoinLine == EJoinLine::Already;
    if (!bPendingJoin)
        PickSideForNewcomer(Newcomer);
    Players.push_back(std::move(Newcomer));
    // Goes by id because Newcomer has been moved from.
    if (JoinLine == EJoinLine::Now)
        AnnounceJoin(Id);
    if (bPendingJoin)
        return;

    // StartNewRound spawns the newcomer along with the others, so just the last branch spawns him
    // by himself.
    if (Phase == EVornRoundPhase::Waiting && CountActivePlayers() >= 2)
        StartNewRound(PickRandomPlayer());
    else if (IsRoundOrPause() && !bHadHunters)
        StartNewRound(Id);
    else
        SpawnPlayerRecord(Players.back());
}

void FVornMatchRules::AnnounceJoin(int32 Id)
{
    FVornRulesPlayer* Player = FindPlayer(Id);
    // The exchange sets the flag and returns its old value, so a second call says nothing.
    if (!Player || std::exchange(Player->bJoinAnnounced, true))
        return;
    ChatToAll(Printf("%s joined the game", VornUI::EndColorsAfter(Player->Name)));
}

void FVornMatchRules::RemovePlayer(int32 Id)
{
    const FVornRulesPlayer* Leaver = FindPlayer(Id);
    if (!Leaver)
        return;
    // Someone whose arrival was not announced leaves without a line. This has to come before the
    // erase, after which Leaver no longer points to him.
    if (Leaver->bJoinAnnounced)
        ChatToAll(Printf("%s left the game", VornUI::EndColorsAfter(Leaver->Name)));
    std::erase_if(Players, [Id](const FVornRulesPlayer& Player) { return Player.Id == Id; });

    if (CountActivePlayers() < 2)
    {
        WaitForPlayers();
        return;
    }

    const bool bNoHunter = CountTeam(EVornTeam::Hunter) == 0;
    // At least two active players remain here, so the two sides cannot both be empty. Unlike
    // RestoreMissingSide, a missing zombie ends the round here instead of starting a new one at
    // once.
    if (IsRoundOrPause() && (bNoHunter || CountTeam(EVornTeam::Zombie) == 0))
    {
        Notify(OnAnnounce, bNoHunter ? "Hunter left" : "Zombie left");
        EndRound(EVornRoundWinner::None, bNoHunter ? "The last hunter left the game" : "The zombie left the game",
                 RoundOverAfterLeavingSeconds, PickRandomPlayer());
    }
}

bool FVornMatchRules::SetSpectator(int32 Id, bool bToSpectator)
{
    FVornRulesPlayer* Player = FindPlayer(Id);
    // Refuses a move to where the player already is: an active one can just go to watch, a
    // spectator just come back.
    if (!Player || Player->IsActive() != bToSpectator)
        return false;

    if (bToSpectator)
        MoveToSpectators(*Player);
    else
        ReturnFromSpectators(*Player);
    return true;
}

bool FVornMatchRules::JoinField(int32 Id)
{
    FVornRulesPlayer* Player = FindPlayer(Id);
    if (!Player || !Player->bPendingJoin)
        return false;
    // Cleared even if he already has a side, so that a later call is refused above.
    Player->bPendingJoin = false;
    if (Player->IsActive())
        return false;
    ReturnFromSpectators(*Player, true);
    return true;
}

// The same choices as ReturnFromSpectators makes.
EVornTeam FVornMatchRules::GetJoinTeam(int32 Id)
{
    const FVornRulesPlayer* Player = FindPlayer(Id);
    if (!Player || Player->IsActive())
        return Player ? Player->Team : EVornTeam::Spectator;
    // With hunters he is a zombie; without, his arrival starts a round in which he is the zombie.
    if (Phase == EVornRoundPhase::Round)
        return EVornTeam::Zombie;
    // The joiner is still a spectator and not counted, hence the 1: one active player is enough
    // for his arrival to start a round.
    if (Phase == EVornRoundPhase::Waiting && CountActivePlayers() + 1 >= 2)
        return PickJoinZombie(Id) == Id ? EVornTeam::Zombie : EVornTeam::Hunter;
    return EVornTeam::Hunter;
}

int32 FVornMatchRules::PickJoinZombie(int32 JoinerId)
{
    std::vector<int32> Ids;
    for (const FVornRulesPlayer& Player : Players)
    {
        // Counting the joiner whether active or not gives the same list before and after he gets
        // his side, so GetJoinTeam and ReturnFromSpectators agree.
        if (Player.IsActive() || Player.Id == JoinerId)
            Ids.push_back(Player.Id);
    }
    if (Ids.empty())
        return NoPlayer;
    // The draw is kept as an index and is repeated only when the number of candidates changes.
    // With ids 4, 7, 9 and index 1 it stays 7 however often it is asked; a fourth candidate brings
    // a new draw.
    if (!JoinDraw || JoinDraw->Count != Num(Ids))
        JoinDraw = FJoinDraw{Num(Ids), RandomInt ? RandomInt(Num(Ids)) : 0};
    return Ids[JoinDraw->Index];
}

bool FVornMatchRules::SetTeam(int32 Id, EVornTeam Team)
{
    FVornRulesPlayer* Player = FindPlayer(Id);
    if (!Player || Player->Team == Team)
        return false;

    ChangeSide(*Player, Team);
    Notify(OnEventLine, Printf("%s was moved to the %ss", VornUI::EndColorsAfter(Player->Name), TeamName(Team)));
    SpawnPlayerRecord(*Player);
    // If the last zombie was moved to the hunters, he is kept out of the draw for the new one, or
    // he could be sent straight back.
    RestoreMissingSide(RoundOverAfterMoveSeconds, Team == EVornTeam::Hunter ? Id : NoPlayer);
    return true;
}

void FVornMatchRules::ChatToAll(const std::string& Text) const
{
    Notify(OnChatToAll ? OnChatToAll : OnEventLine, Text);
}

void FVornMatchRules::PickSideForNewcomer(FVornRulesPlayer& Player) const
{
    // In the pause, or with no hunters, he becomes a hunter. He must not yet count as a hunter
    // himself when this runs.
    const bool bRoundUnderWay = Phase == EVornRoundPhase::Round && CountTeam(EVornTeam::Hunter) > 0;
    Player.Team = bRoundUnderWay ? EVornTeam::Zombie : EVornTeam::Hunter;
    Player.Health = Player.GetMaxHealth();
}

void FVornMatchRules::ChangeSide(FVornRulesPlayer& Player, EVornTeam Team)
{
    // Neither spawns the player nor checks that both sides are still filled; that is left to the
    // callers.
    Player.Team = Team;
    Player.Streak = 0;
    Player.Rewards.clear();
}

void FVornMatchRules::MoveToSpectators(FVornRulesPlayer& Player)
{
    ChangeSide(Player, EVornTeam::Spectator);
    Player.bAlive = false;
    Player.bAwaitingClass = false;
    Player.Health = 0;
    Player.RespawnTime = -1;

    // While waiting or after the map's end no side has to be refilled.
    if (!IsRoundOrPause() && Phase != EVornRoundPhase::RoundOver)
        return;
    if (CountActivePlayers() < 2)
        WaitForPlayers();
    else
        RestoreMissingSide(RoundOverAfterLeavingSeconds);
}

void FVornMatchRules::ReturnFromSpectators(FVornRulesPlayer& Player, bool bFromJoinOverlay)
{
    // Must be read before PickSideForNewcomer, which may make him the only hunter.
    const bool bHadHunters = CountTeam(EVornTeam::Hunter) > 0;
    PickSideForNewcomer(Player);

    if (Phase == EVornRoundPhase::Waiting && CountActivePlayers() >= 2)
    {
        // The overlay told him what the drawn zombie makes of him.
        const int32 ZombieId = bFromJoinOverlay ? PickJoinZombie(Player.Id) : PickRandomPlayer();
        // The draw is used up, so the next wait for players starts with a fresh one.
        JoinDraw.reset();
        StartNewRound(ZombieId);
    }
    else if (Phase == EVornRoundPhase::Round && !bHadHunters)
        StartNewRound(Player.Id);
    else if (IsRoundOrPause() || Phase == EVornRoundPhase::Waiting)
        SpawnPlayerRecord(Player);
}

// A round never runs without a hunter or without a zombie.
void FVornMatchRules::RestoreMissingSide(double RoundOverSeconds, int32 MovedId)
{
    if (!IsRoundOrPause())
        return;
    // Without hunters the round ends and the next zombie is drawn now; without zombies a new round
    // starts at once, and RoundOverSeconds is not used.
    if (CountTeam(EVornTeam::Hunter) == 0)
        EndRound(EVornRoundWinner::None, "No hunters left", RoundOverSeconds, PickRandomPlayer());
    else if (CountTeam(EVornTeam::Zombie) == 0)
        StartNewRound(PickRandomPlayer(MovedId));
}
