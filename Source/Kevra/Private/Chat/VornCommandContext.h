#pragma once

#include "Chat/VornCommandTable.h"
#include "Chat/VornCommandText.h"
#include "Chat/VornTargets.h"
#include "Game/VornGameMode.h"

// A private line in the server's name.
void VornReplyTo(AVornPlayerController& Player, const std::string& Text);
// Whether the player is muted, in which case he is told so.
bool VornRefuseMuted(const AVornGameMode& Game, AVornPlayerController& Player);

// Where a command's answers go. Timers and backend requests keep a copy; what comes after the caller has left or the
// map has ended is dropped.
struct FVornCommandAnswer
{
    // To the caller alone.
    void Reply(const std::string& Text) const;
    // To everyone when the command was typed in public, else to the caller.
    void Send(const std::string& Text) const;
    // The first line goes at once.
    void SendPaced(const std::vector<std::string>& Lines, double IntervalSeconds) const;

    TWeakObjectPtr<AVornGameMode> Game;
    TWeakObjectPtr<AVornPlayerController> Caller;
    bool bPublic = false;
};

// The player whom a command names.
struct FVornCommandTarget
{
    int32 Id = 0;
    std::string Name;
    // 0 without an account.
    int32 AccountId = 0;
};

// One command being carried out on the server: what was typed and by whom, and the steps that the commands share.
// A step that answers nothing or false has told the caller why, and the command just ends.
class FVornCommandContext : public FVornCommandLine
{
public:
    using FOnBackendReply = std::function<void(const FVornCommandAnswer& Answer, const FJson& Reply)>;

    // Runs a line that begins with "!" or "@", if the caller may.
    static void Execute(AVornGameMode& Game, AVornPlayerController& Caller, const std::string& Line);

    // ---- Answering
    void Reply(const std::string& Text) const { Answer.Reply(Text); }
    void ReplyUsage() const;
    void Send(const std::string& Text) const { Answer.Send(Text); }
    // These two hold the caller's cooldown until the last line is out.
    void SendPaced(const std::vector<std::string>& Lines, double IntervalSeconds) const;
    void SendList(const std::string& Head, const std::vector<std::string>& Items, double IntervalSeconds) const;
    // A line in everybody's corner.
    void SendEvent(const std::string& Text) const;
    void HoldCooldown(double Seconds) const;
    // Adds what came of the command to its entry in the backend's command log.
    void RecordOutcome(const std::string& Summary) const;

    // ---- Naming players
    // Players and bots; "#n" is the n-th of them.
    std::vector<FVornTargetCandidate> GetCandidates() const;
    FVornCommandTarget GetTarget(int32 PlayerId) const;
    std::optional<FVornCommandTarget> ResolvePlayer(std::string_view Word) const;
    // The first argument, or else the caller.
    std::optional<FVornCommandTarget> ResolveOptionalTarget() const;
    // The first argument, who must be the caller or stand below him.
    std::optional<FVornCommandTarget> ResolveProtectedTarget() const;

    // ---- The backend
    bool HasBackend() const;
    bool RequireBackend() const;
    bool RequireAccount(const FVornCommandTarget& Target) const;
    // OnSuccess runs only while this map does, so its answer has a game mode. A failure is told to the caller.
    void AskBackend(std::string_view Route, const FJson& Body, FOnBackendReply OnSuccess = {}) const;

    AVornGameMode& Game;
    AVornPlayerController& Caller;
    const FVornCommandInfo& Info;
    const FVornCommandTarget Self;
    const int32 Rights;

private:
    FVornCommandContext(AVornGameMode& InGame, AVornPlayerController& InCaller, const FVornCommandInfo& InInfo,
                        FVornCommandLine Words);

    bool PassCooldowns();
    void Record(const std::string& Line) const;

    FVornCommandAnswer Answer;
};
