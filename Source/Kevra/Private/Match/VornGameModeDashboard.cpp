/*
 * Carries out the commands that the dashboard sends along with a heartbeat reply.
 * ExecuteServerCommand looks the name up in a table, runs the matching function on the game mode
 * and sends its outcome back under the command's id. It also uploads the log of commands, and
 * shuts the server down in timed steps: announce, then save and kick, then exit. Once a shutdown
 * has begun, further commands are refused.
 */
#include "Backend/VornBackend.h"
#include "Bots/VornBotRules.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Text.h"
#include "Engine/Framework/Engine.h"
#include "Engine/World/World.h"
#include "Game/VornGameMode.h"
#include "Game/VornGameState.h"
#include "Game/VornPlayerController.h"
#include "Map/VornMapData.h"
#include "Text/VornColorCodes.h"

#include <utility>

namespace
{
constexpr int32 MaxSayLength = 150;
constexpr int32 MaxConfirmationLength = 200;
// A supervisor starts the server again after 0 and leaves it down after 3.
constexpr int32 RestartExitCode = 0;
constexpr int32 StopExitCode = 3;
constexpr double ShutDownWarningSeconds = 5;
// Time for the last uploads to get out before the process ends.
constexpr double ShutDownUploadSeconds = 3;

struct FOutcome
{
    bool bOk = false;
    std::string Message;
};

// A key that is missing, is no string or holds nothing but blanks gives the default.
std::string GetText(const FJson& Command, std::string_view Key, const char* Default = "")
{
    const std::string Text = Str::Trim(Command[Key].AsString().value_or(""));
    return Text.empty() ? Default : Text;
}

FOutcome RunSay(AVornGameMode& Game, const FJson& Command)
{
    const std::string Text = Str::Left(GetText(Command, "text"), MaxSayLength);
    if (Text.empty())
        return {false, "empty text"};
    const std::string From = GetText(Command, "from");
    // EndColorsAfter keeps a colour in the sender's name from running on into his text.
    const std::string Line =
        From.empty() ? Printf("[Admin] %s", Text) : Printf("[Admin] %s: %s", VornUI::EndColorsAfter(From), Text);
    Log::Info("[chat] %s", Line);
    return {true, Printf("sent to %d players", Game.BroadcastServerChat(Line))};
}

FOutcome RunKick(AVornGameMode& Game, const FJson& Command)
{
    // The dashboard knows people by account and the match by player id, hence the translation.
    const int32 PlayerId = Game.FindPlayerByAccountId(Command["account"].AsInt().value_or(0));
    if (!Game.FindPlayerControllerById(PlayerId))
        return {false, "not here"};
    // Must come before the kick, while the player's progress is still at hand.
    Game.UploadProgress(PlayerId);
    Game.KickPlayer(PlayerId, GetText(Command, "reason", "Kicked by an admin"));
    return {true, "kicked"};
}

FOutcome RunMap(AVornGameMode& Game, const FJson& Command)
{
    const std::string Map = Str::ToLower(GetText(Command, "map"));
    if (!VornMapData::FindInstalledMap(Map))
        return {false, "unknown map"};
    Game.ChangeMap(Map);
    return {true, Printf("changing to %s", Map)};
}

FOutcome RunBots(AVornGameMode& Game, const FJson& Command)
{
    const std::optional<int32> Fill = VornBot::ParseBotFill(Command);
    if (!Fill)
        return {false, "fill missing"};
    // Sets the target and nothing more; UpdateBotFill moves towards it by one bot at a time.
    Game.BotFillTarget = *Fill;
    Log::Info("[dashboard] bots vullen aan tot %d", Game.BotFillTarget);
    return {true, Game.BotFillTarget == 0 ? "bots off" : Printf("bots fill up to %d players", Game.BotFillTarget)};
}

FOutcome RunKickBots(AVornGameMode& Game, const FJson&)
{
    // The bots leave one by one: at one run every 2 seconds, six bots take about 12 seconds.
    Game.BotFillTarget = 0;
    Log::Info("[dashboard] bots eruit");
    return {true, "bots leaving"};
}

FOutcome RunKickBot(AVornGameMode& Game, const FJson& Command)
{
    const int32 BotId = Command["bot"].AsInt().value_or(FVornMatchRules::NoPlayer);
    // An id that belongs to a person is refused too. This check also keeps a missing id away from
    // RemoveBot, which would take a negative one to mean whichever bot comes first.
    if (!Game.FindControllerById(BotId) || Game.FindPlayerControllerById(BotId))
        return {false, "not here"};
    // Without lowering the target, the next UpdateBotFill would fill the empty place again. With 2
    // people and a target of 8, 6 bots become 5 and the target 7.
    Game.BotFillTarget = FMath::Max(Game.BotFillTarget - 1, 0);
    Game.RemoveBot(BotId);
    return {true, Printf("bot kicked, bots fill up to %d players", Game.BotFillTarget)};
}

FOutcome RunRestart(AVornGameMode& Game, const FJson& Command)
{
    Game.ShutDownServer(GetText(Command, "reason", "Server restarting"), RestartExitCode);
    return {true, "restarting"};
}

FOutcome RunStop(AVornGameMode& Game, const FJson& Command)
{
    Game.ShutDownServer(GetText(Command, "reason", "Server stopped by an admin"), StopExitCode);
    return {true, "stopping"};
}

// Names must be in lower case here, because the incoming name is lowered before it is compared.
constexpr struct
{
    std::string_view Name;
    FOutcome (*Run)(AVornGameMode&, const FJson&);
} ServerCommands[] = {{"say", RunSay},           {"kick", RunKick},       {"map", RunMap},         {"bots", RunBots},
                      {"kickbots", RunKickBots}, {"kickbot", RunKickBot}, {"restart", RunRestart}, {"stop", RunStop}};
} // namespace

void AVornGameMode::ExecuteServerCommand(const FJson& Command)
{
    // A command without an id still runs, but as number 0 it is not confirmed.
    const int32 CommandId = Command["id"].AsInt().value_or(0);
    const std::string Name = Str::ToLower(GetText(Command, "cmd"));
    Log::Info("[dashboard] opdracht %d: %s", CommandId, Name);
    if (bStopPending)
        return ConfirmServerCommand(CommandId, false, "shutting down");
    // The request that follows is all the confirmation that this one needs.
    if (Name == "settings")
        return RequestServerSettings();

    FOutcome Outcome{false, "unknown command"};
    for (const auto& Known : ServerCommands)
        if (Known.Name == Name)
            Outcome = Known.Run(*this, Command);
    // For a restart or a stop this still goes out in time, as the shutdown waits on its timers
    // first.
    ConfirmServerCommand(CommandId, Outcome.bOk, Outcome.Message);
}

void AVornGameMode::ConfirmServerCommand(int32 CommandId, bool bOk, const std::string& Message) const
{
    if (CommandId < 1)
        return;
    const FJson Body =
        FJson::Object({{"id", CommandId}, {"ok", bOk}, {"message", Str::Left(Message, MaxConfirmationLength)}});
    // Captures the id and not the game mode, so the answer may come after a map change has
    // replaced it.
    Backend->Send("/api/server/command", Body,
                  [CommandId](int32 Status, const FJson& Reply) { OnCommandConfirmed(CommandId, Status, Reply); });
}

void AVornGameMode::OnCommandConfirmed(int32 CommandId, int32 Status, const FJson& Reply)
{
    if (Status != 200)
        Log::Warning("[dashboard] opdracht %d bevestigen lukt niet: %s", CommandId,
                     FVornBackend::ErrorText(Status, Reply));
}

void AVornGameMode::UploadCommandLog()
{
    FJson Entries;
    // Takes the entries and empties the log in one step, so that none is uploaded twice.
    for (const FVornCommandLogEntry& Entry : std::exchange(CommandLog, {}))
        Entries.Add(FJson::Object({{"id", Entry.AccountId}, {"cmd", Entry.Command}}));
    // Entries stays null until something is added, so an empty log sends no request.
    if (!Entries.IsNull())
        Backend->Send("/api/cmdlog", FJson::Object({{"entries", Entries}}));
}

void AVornGameMode::ShutDownServer(const std::string& Reason, int32 ExitCode)
{
    // The first call wins: a second one changes neither the reason nor the exit code.
    if (std::exchange(bStopPending, true))
        return;
    bMapVoteRunning = false;
    // Among other things this stops UpdateBotFill from adding bots to a server that is closing.
    bMapChanging = true;
    Log::Info("[dashboard] afsluiten (exitcode %d): %s", ExitCode, Reason);
    GetGameState().MulticastAnnounce(Reason);
    // The capture copies Reason, which the caller's string would not outlive until the timer
    // fires.
    GetWorldTimerManager().SetTimer(this, ShutDownWarningSeconds, [=, this] { FinishShutDown(Reason, ExitCode); });
}

void AVornGameMode::FinishShutDown(const std::string& Reason, int32 ExitCode)
{
    // Progress is saved before the kicks, while everybody is still in the match.
    UploadProgress();
    UploadCommandLog();
    for (AVornPlayerController* Player : GetPlayerControllers())
        KickPlayer(Player, Reason);
    GetWorldTimerManager().SetTimer(this, ShutDownUploadSeconds,
                                    [this, ExitCode] { GetWorld()->GetEngine()->RequestExit(ExitCode); });
}
