/*
 * Carries a chat command from the typed line to its answer. Execute splits the line, finds its row
 * in the command table, checks rights and waits, records the line and calls the row's function
 * with a context. That function uses the context to name players, answer and ask the backend.
 * Answers go through FVornCommandAnswer, whose weak pointers let copies of it sit in timers and
 * backend callbacks after the context is gone. The waits are kept by player id in a world
 * subsystem, apart from the single command.
 */
#include "Chat/VornCommandContext.h"

#include "Backend/VornBackend.h"
#include "Chat/VornChatSettings.h"
#include "Engine/Core/Clock.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Text.h"
#include "Engine/World/World.h"
#include "Game/VornGameState.h"
#include "Game/VornPlayerController.h"
#include "Game/VornPlayerState.h"

namespace
{
constexpr int32 ListLineLength = 100;
// The backend keeps 200 characters of a command.
constexpr int32 MaxOutcomeLength = 45;

// The platform time from which each player may do something again, and the command that set it: one wait serves
// all of a player's commands that have one, so the player is told which command he waits for.
class FReadyTimes
{
public:
    struct FWait
    {
        double Until = 0;
        std::string Command;
    };

    // An expired wait stays until the next Hold and gives a negative number here, so callers
    // compare with 0 instead of testing for zero.
    double GetSecondsLeft(int32 PlayerId) const
    {
        const FWait* Wait = FindValue(Waits, PlayerId);
        return Wait ? Wait->Until - FPlatformTime::Seconds() : 0;
    }

    std::string GetCommand(int32 PlayerId) const
    {
        const FWait* Wait = FindValue(Waits, PlayerId);
        return Wait ? Wait->Command : "";
    }

    // Never shortens a wait.
    void Hold(int32 PlayerId, double Seconds, const std::string& Command = "")
    {
        const double Now = FPlatformTime::Seconds();
        std::erase_if(Waits, [Now](const auto& Entry) { return Entry.second.Until < Now; });
        // A new entry starts at 0, so any hold beats it. Against a wait until 110, a hold of 5
        // seconds at time 100 changes neither time nor command, while one of 20 seconds moves it
        // to 120.
        if (FWait& Wait = Waits[PlayerId]; Now + Seconds > Wait.Until)
            Wait = {Now + Seconds, Command};
    }

private:
    std::map<int32, FWait> Waits;
};

std::string DescribeWait(double SecondsLeft, const std::string& Holder, const std::string& Command)
{
    // Rounded up, so that 0.2 seconds left reads as 1 and not as 0.
    const int32 Seconds = FMath::CeilToInt(SecondsLeft);
    // Both are words as typed, so !h after !help gets the second wording although they are the
    // same command.
    if (Holder.empty() || Holder == Command)
        return Printf("Please wait %d seconds before using !%s again", Seconds, Command);
    return Printf("Please wait %d seconds after !%s before using !%s", Seconds, Holder, Command);
}

struct UVornCommandCooldowns : UWorldSubsystem
{
    FReadyTimes Commands;
    FReadyTimes PublicAnswers;
};

UVornCommandCooldowns& GetCooldowns(const AVornGameMode& Game)
{
    return Game.GetWorld()->GetSubsystem<UVornCommandCooldowns>();
}

// Answer.Game is used untested, so the caller must have checked it, as AskBackend does.
void ReportFailure(const FVornCommandAnswer& Answer, int32 Status, const FJson& Reply)
{
    // A 403 may list accounts whose session must be verified again. Each gets a ticket refresh,
    // and the caller is asked to retry instead of being shown the error.
    const std::vector<int32> Unverified = Status == 403 ? FVornBackend::ParseReverify(Reply) : std::vector<int32>();
    for (const int32 AccountId : Unverified)
        Answer.Game->RequestTicketRefresh(AccountId);
    Answer.Reply(Unverified.empty() ? FVornBackend::ErrorText(Status, Reply)
                                    : "Your admin session had to be verified again, try the command in a few seconds");
}
} // namespace

void VornReplyTo(AVornPlayerController& Player, const std::string& Text)
{
    Player.ClientChat("* " + Text, EVornChatKind::Server);
}

bool VornRefuseMuted(const AVornGameMode& Game, AVornPlayerController& Player)
{
    // Mutes holds world times, unlike the waits above, which are in platform time. An entry whose
    // time has passed counts as no mute.
    const double* Until = FindValue(Game.Mutes, Player.GetPlayerId());
    if (!Until || *Until <= Game.GetWorld()->GetTimeSeconds())
        return false;
    VornReplyTo(Player, "You are muted");
    return true;
}

void FVornCommandAnswer::Reply(const std::string& Text) const
{
    if (Caller)
        VornReplyTo(*Caller, Text);
}

void FVornCommandAnswer::Send(const std::string& Text) const
{
    // Without the game mode there is no list of players to go through, so the line falls back to
    // the caller.
    if (!bPublic || !Game)
        return Reply(Text);
    for (AVornPlayerController* Player : Game->GetPlayerControllers())
        VornReplyTo(*Player, Text);
}

void FVornCommandAnswer::SendPaced(const std::vector<std::string>& Lines, double IntervalSeconds) const
{
    for (int32 Index = 0; Game && Index < Num(Lines); ++Index)
    {
        // Three lines at 0.2 seconds go out after 0, 0.2 and 0.4 seconds. Each timer holds its own
        // copy of the answer and the line, because neither the context nor the list need exist by
        // then.
        const double Delay = Index * IntervalSeconds;
        if (Delay > 0)
            Game->GetWorldTimerManager().SetTimer(Game.Get(), Delay, [*this, Line = Lines[Index]] { Send(Line); });
        else
            Send(Lines[Index]);
    }
}

// Members are set in the order of their declaration: Self needs Game and Caller, and Rights needs
// Self. GetTarget runs here on a half-built object, so it may use nothing but Game.
FVornCommandContext::FVornCommandContext(AVornGameMode& InGame, AVornPlayerController& InCaller,
                                         const FVornCommandInfo& InInfo, FVornCommandLine Words)
    : FVornCommandLine(std::move(Words)), Game(InGame), Caller(InCaller), Info(InInfo),
      Self(GetTarget(Caller.GetPlayerId())), Rights(Game.GetRights(Self.Id)), Answer{&Game, &Caller}
{
}

void FVornCommandContext::Execute(AVornGameMode& Game, AVornPlayerController& Caller, const std::string& Line)
{
    const std::optional<FVornCommandLine> Words = VornSplitCommandLine(Line);
    if (!Words)
        return;
    const FVornCommandInfo* Row = VornFindCommandInfo(Words->Command);
    if (!Row)
        return VornReplyTo(Caller, Printf("Unknown command !%s, type !help", Words->Command));

    // The context gets the command behind an alias, while Row stays the one that was typed, so
    // refusals and usage checks below name the typed word. The rights are the same in both rows.
    FVornCommandContext Context(Game, Caller, Row->AliasOf.empty() ? *Row : *VornFindCommandInfo(Row->AliasOf), *Words);
    if (Context.Rights < Row->Level)
        return Context.Reply(Printf("You need %s rights for !%s", VornRightsName(Row->Level), Row->Name));
    // Rights are checked first, so a refused command starts no wait. Neither refusal reaches the
    // log.
    if (!Context.PassCooldowns())
        return;
    // An admin command typed with "@" is the same command as with "!", and the logs say so.
    const bool bAsBang = Words->bPublic && !Row->Has(EVornCommandFlags::Chat);
    // The arguments of a secret command, such as the code of !claimowner, are kept out of the log.
    if (Row->Has(EVornCommandFlags::Secret))
        Context.Record(Printf("!%s ***", Row->Name));
    else
        Context.Record(bAsBang ? "!" + Str::Trim(Line).substr(1) : Line);
    // Runs after Record, since RecordOutcome adds to the entry made there.
    Row->Run(Context);
}

// The two waits act differently: the one for commands refuses, the one for public answers only
// makes the answer private. With the default of 10 seconds, a second "@time" within that span is
// answered to the caller alone.
bool FVornCommandContext::PassCooldowns()
{
    UVornCommandCooldowns& Cooldowns = GetCooldowns(Game);
    if (Info.Has(EVornCommandFlags::Cooldown))
    {
        if (const double SecondsLeft = Cooldowns.Commands.GetSecondsLeft(Self.Id); SecondsLeft > 0)
        {
            Reply(DescribeWait(SecondsLeft, Cooldowns.Commands.GetCommand(Self.Id), Command));
            return false;
        }
        // Set before the command runs; a paced answer may lengthen it afterwards.
        HoldCooldown(FVornChatSettings::Get().BackendCooldownSeconds);
    }

    Answer.bPublic =
        bPublic && Info.Has(EVornCommandFlags::Public) && Cooldowns.PublicAnswers.GetSecondsLeft(Self.Id) <= 0;
    if (Answer.bPublic)
        Cooldowns.PublicAnswers.Hold(Self.Id, FVornChatSettings::Get().PublicCooldownSeconds);
    return true;
}

void FVornCommandContext::Record(const std::string& Line) const
{
    Log::Info("[command] %s: %s", Self.Name, Line);
    // A caller without an account appears in the server's own log only.
    if (Self.AccountId != 0)
        Game.CommandLog.push_back({Self.AccountId, Line});
}

void FVornCommandContext::RecordOutcome(const std::string& Summary) const
{
    // Takes the last entry to be this command's, so it must be called during the command's own
    // run, before another line is recorded.
    if (Self.AccountId != 0 && !Game.CommandLog.empty())
        Game.CommandLog.back().Command += Printf(" [%s]", Str::Left(Summary, MaxOutcomeLength));
}

void FVornCommandContext::ReplyUsage() const
{
    Reply("Usage: " + Info.Usage);
}

void FVornCommandContext::SendPaced(const std::vector<std::string>& Lines, double IntervalSeconds) const
{
    Answer.SendPaced(Lines, IntervalSeconds);
    // Nine lines at 1 second go out at 0 to 8 and hold the wait for 9. Commands without the
    // Cooldown flag can set this wait too, but are not stopped by it.
    HoldCooldown(Num(Lines) * IntervalSeconds);
}

void FVornCommandContext::SendList(const std::string& Head, const std::vector<std::string>& Items,
                                   double IntervalSeconds) const
{
    SendPaced(VornWrapList(Head, Items, ListLineLength), IntervalSeconds);
}

void FVornCommandContext::SendEvent(const std::string& Text) const
{
    Game.GetGameState().MulticastEvent(Text);
}

void FVornCommandContext::HoldCooldown(double Seconds) const
{
    GetCooldowns(Game).Commands.Hold(Self.Id, Seconds, Command);
}

// Players are named by their player states, so that one who has no record in the rules can still be named.
std::vector<FVornTargetCandidate> FVornCommandContext::GetCandidates() const
{
    std::vector<FVornTargetCandidate> Candidates;
    for (const auto& [Id, Controller] : Game.Controllers)
    {
        const AVornPlayerState* State = Game.FindPlayerStateById(Id);
        Candidates.push_back({Id, State ? State->GetPlayerName() : "", State ? State->Team : EVornTeam::Spectator});
    }
    return Candidates;
}

FVornCommandTarget FVornCommandContext::GetTarget(int32 PlayerId) const
{
    const AVornPlayerState* State = Game.FindPlayerStateById(PlayerId);
    return {PlayerId, State ? State->GetPlayerName() : "?", Game.GetAccountId(PlayerId)};
}

std::optional<FVornCommandTarget> FVornCommandContext::ResolvePlayer(std::string_view Word) const
{
    const FVornTargets Targets = VornParseTarget(Word, GetCandidates());
    // Relies on Ids having an entry whenever Error is empty. If there are several, the first is
    // taken.
    if (Targets.Error.empty())
        return GetTarget(Targets.Ids.front());
    Reply(Targets.Error);
    return {};
}

std::optional<FVornCommandTarget> FVornCommandContext::ResolveOptionalTarget() const
{
    return Args.empty() ? Self : ResolvePlayer(Args.front());
}

std::optional<FVornCommandTarget> FVornCommandContext::ResolveProtectedTarget() const
{
    if (Args.empty())
    {
        ReplyUsage();
        return {};
    }
    const std::optional<FVornCommandTarget> Target = ResolvePlayer(Args.front());
    if (!Target || Target->Id == Self.Id)
        return Target;

    const int32 TargetRights = Game.GetRights(Target->Id);
    // At equal rights the command's flag decides: !mute carries HitsEquals, !kick does not.
    if (TargetRights < Rights || (TargetRights == Rights && Info.Has(EVornCommandFlags::HitsEquals)))
        return Target;
    Reply("That player has the same or higher rights than you");
    return {};
}

bool FVornCommandContext::HasBackend() const
{
    return Game.Backend->CanSend();
}

bool FVornCommandContext::RequireBackend() const
{
    if (!HasBackend())
        Reply("This needs the backend (dedicated server)");
    return HasBackend();
}

bool FVornCommandContext::RequireAccount(const FVornCommandTarget& Target) const
{
    if (Target.AccountId == 0)
        Reply("That player has no account");
    return Target.AccountId != 0;
}

void FVornCommandContext::AskBackend(std::string_view Route, const FJson& Body, FOnBackendReply OnSuccess) const
{
    if (!RequireBackend())
        return;
    // Captures a copy of the answer and not the context, which is gone when the reply comes.
    Game.Backend->Send(Route, Body, [Later = Answer, OnSuccess](int32 Status, const FJson& Json) {
        if (!Later.Game)
            return;
        // Any status but 200 is a failure, other 2xx codes included.
        if (Status != 200)
            ReportFailure(Later, Status, Json);
        else if (OnSuccess)
            OnSuccess(Later, Json);
    });
}
