/*
 * Statistics, rank, playtime and account numbers are put into chat lines from two sources: the
 * records of the current map, and the totals that the backend keeps for an account. Without a
 * backend or an account the handlers fall back on the map's own data or say that there is none.
 * For account statistics the two are added together, less what the map has already reported.
 * Values from the game are read before the request and copied into the callback, which runs when
 * the reply arrives.
 */
#include "Chat/VornCommands.h"

#include "Backend/VornRank.h"
#include "Chat/VornCommandContext.h"
#include "Engine/Core/Json.h"
#include "Engine/Core/Printf.h"
#include "Engine/World/World.h"
#include "Game/VornPlayerState.h"
#include "Text/VornColorCodes.h"

namespace
{
constexpr double StatsIntervalSeconds = 0.4;

// With no deaths the ratio is the number of kills, which avoids a division by zero: 7 kills and 0
// deaths read 7.00.
std::string DescribeKills(int64 Kills, int64 Deaths)
{
    // In single precision, so 9 kills and 40 deaths read 0.22 and 29 read 0.73.
    const float Ratio =
        Deaths >= 1 ? static_cast<float>(Kills) / static_cast<float>(Deaths) : static_cast<float>(Kills);
    return Printf("Kills %d, deaths %d, k/d %.2f", Kills, Deaths, Ratio);
}

std::string DescribeRank(const AVornGameMode& Game, int32 PlayerId, const FVornAccountEntry& Account)
{
    const int32 Xp = Game.GetPlayerXp(PlayerId);
    const int32 Level = VornRank::GetLevelForXp(Xp);
    // Levels count from 0 inside and from 1 on screen, so the row is looked up with Level and the
    // text shows Level + 1.
    return Printf("Level %d %s, %d XP, prestige %d", Level + 1, VornRank::GetRow(Level).Name, Xp, Account.Prestige);
}

std::string DescribePlaytime(const FJson& Account)
{
    // A missing playtime counts as 0 seconds.
    return VornFormatDuration(Account["playtime"].AsInt64().value_or(0));
}

// Without a record on this map he has added nothing to the backend's totals.
void SendAccountStats(const FVornCommandContext& Command, const FVornCommandTarget& Target,
                      const FVornRulesPlayer* Record, const FVornAccountEntry& Account)
{
    // The backend's totals lack what this map has not reported yet.
    const int64 NewKills = Record ? FMath::Max(Record->Kills - Account.ReportedKills, 0) : 0;
    // Subtracting what was reported keeps kills and deaths from counting twice: with 12 on the
    // record, 9 of them reported and 100 at the backend, the total shown is 100 + 3 = 103. The
    // floor of 0 keeps a record smaller than the reported count from lowering the totals.
    const int64 NewDeaths = Record ? FMath::Max(Record->Deaths - Account.ReportedDeaths, 0) : 0;
    const std::string Name = Target.Name;
    const std::string Head = Printf("XLR Stats: %s (account %d)", VornUI::EndColorsAfter(Name), Account.AccountId);
    // Built now, while Account and the player's XP are at hand; the callback receives the finished
    // text.
    const std::string Rank = DescribeRank(Command.Game, Target.Id, Account);

    Command.AskBackend(
        "/api/playerinfo", FJson::Object({{"id", Account.AccountId}}),
        [=](const FVornCommandAnswer& Answer, const FJson& Reply) {
            const FJson& Totals = Reply["account"];
            // A reply without an account object means there are no totals, and the map's new kills
            // are not shown on their own. Single missing numbers inside the object count as 0.
            if (!Totals.IsObject())
                return Answer.Send(Printf("No stats found for %s", Name));
            const std::string Kills = DescribeKills(NewKills + Totals["kills"].AsInt().value_or(0),
                                                    NewDeaths + Totals["deaths"].AsInt().value_or(0));
            // Four messages in this order, sent 0.4 seconds apart.
            Answer.SendPaced({Head, Kills, Rank, "Played " + DescribePlaytime(Totals)}, StatsIntervalSeconds);
        });
}

// Used when the totals cannot be had: all numbers come from the map's record, so nothing is added
// or subtracted.
void SendSessionStats(const FVornCommandContext& Command, const FVornCommandTarget& Target,
                      const FVornRulesPlayer& Record)
{
    Command.SendPaced({Printf("Stats of %s (this session only, no account)", VornUI::EndColorsAfter(Target.Name)),
                       Printf("%s, headshots %d, assists %d", DescribeKills(Record.Kills, Record.Deaths),
                              Record.Headshots, Record.Assists),
                       Printf("Score %d", Record.Score)},
                      StatsIntervalSeconds);
}

void SendTimeOnMap(const FVornCommandContext& Command, const FVornCommandTarget& Target)
{
    // Null if no join time was noted, and the time is then given as 0. Otherwise it is the
    // difference in world time, cut to whole seconds: joined at 30, now 95.8, gives 65.
    const double* JoinTime = FindValue(Command.Game.JoinTimes, Target.Id);
    const double Seconds = JoinTime ? Command.Game.GetWorld()->GetTimeSeconds() - *JoinTime : 0;
    Command.Send(Printf("%s has been on this map for %s (no account, playtime is not saved)",
                        VornUI::EndColorsAfter(Target.Name), VornFormatDuration(FMath::TruncToInt(Seconds))));
}
} // namespace

void VornCommands::Rank(FVornCommandContext& Command)
{
    // Works for the caller alone and takes no target. The entry is null without an account, so it
    // is tested before it is dereferenced.
    const FVornAccountEntry* Account = Command.Game.FindAccountEntry(Command.Self.Id);
    Command.Reply(Account ? DescribeRank(Command.Game, Command.Self.Id, *Account)
                          : "No account (server offline), progress is not saved");
}

void VornCommands::Stats(FVornCommandContext& Command)
{
    const auto Target = Command.ResolveOptionalTarget();
    if (!Target)
        return;
    const FVornRulesPlayer* Record = Command.Game.Rules.FindPlayer(Target->Id);
    const FVornAccountEntry* Account = Command.Game.FindAccountEntry(Target->Id);
    // All three conditions are needed: a backend to ask, an account to ask about, and the local
    // entry that holds the counts already reported. If one fails, the map's record is used, and
    // without a record the target is not playing.
    if (Command.HasBackend() && Target->AccountId != 0 && Account)
        SendAccountStats(Command, *Target, Record, *Account);
    else if (Record)
        SendSessionStats(Command, *Target, *Record);
    else
        Command.Send(Printf("%s is not playing.", VornUI::EndColorsAfter(Target->Name)));
}

void VornCommands::Playtime(FVornCommandContext& Command)
{
    const auto Target = Command.ResolveOptionalTarget();
    if (!Target)
        return;
    // Playtime is kept for accounts, so without one, or without a backend, the time on this map is
    // given instead.
    if (!Command.HasBackend() || Target->AccountId == 0)
        return SendTimeOnMap(Command, *Target);

    Command.AskBackend("/api/playerinfo", FJson::Object({{"id", Target->AccountId}}),
                       [Name = Target->Name](const FVornCommandAnswer& Answer, const FJson& Reply) {
                           // The backend's figure is shown as it stands; time on the current map
                           // is not added to it.
                           Answer.Send(Reply["account"].IsObject()
                                           ? Printf("%s's playtime: %s", VornUI::EndColorsAfter(Name),
                                                    DescribePlaytime(Reply["account"]))
                                           : Printf("No playtime found for %s", Name));
                       });
}

void VornCommands::Prestige(FVornCommandContext& Command)
{
    const auto Target = Command.ResolveOptionalTarget();
    if (!Target)
        return;
    const FVornAccountEntry* Account = Command.Game.FindAccountEntry(Target->Id);
    const AVornPlayerState* State = Command.Game.FindPlayerStateById(Target->Id);
    // The account entry wins if it exists, even when its value is 0; the player state is read only
    // without an entry. With neither, the player counts as not having prestiged.
    const int32 Prestige = Account ? Account->Prestige : State ? State->Prestige : 0;
    Command.Send(Prestige != 0 ? Printf("%s's prestige is %d.", VornUI::EndColorsAfter(Target->Name), Prestige)
                               : Printf("%s has not prestiged yet.", VornUI::EndColorsAfter(Target->Name)));
}

void VornCommands::Me(FVornCommandContext& Command)
{
    Command.Send(Command.Self.AccountId != 0 ? Printf("Your account number is %d", Command.Self.AccountId)
                                             : "You have no account (not logged in), progress is not saved");
}

void VornCommands::GetUid(FVornCommandContext& Command)
{
    const auto Target = Command.ResolveOptionalTarget();
    if (!Target)
        return;
    // Asking about oneself gives the same answer as Me, worded for the caller.
    if (Target->Id == Command.Self.Id)
        return Me(Command);
    Command.Send(Target->AccountId != 0
                     ? Printf("%s's account number is %d", VornUI::EndColorsAfter(Target->Name), Target->AccountId)
                     : Printf("%s is not logged in.", VornUI::EndColorsAfter(Target->Name)));
}
