/*
 * Reports the server to the backend and applies what comes back: ranked state, XP multiplier,
 * blacklist and commands. SendHeartbeat builds the body from the rules and the configuration, and
 * its callback hands the reply to OnHeartbeatReply. The standing that must outlast a map, such as
 * whether a heartbeat was ever answered, is kept in FVornServerStanding and not in the game mode.
 * Server settings are fetched by a separate request, which the dashboard can ask for.
 */
#include "Backend/VornServerConfig.h"
#include "Backend/VornServerPerf.h"
#include "Backend/VornServerStanding.h"
#include "Backend/VornVersion.h"
#include "Engine/Core/Log.h"
#include "Engine/World/World.h"
#include "Game/VornGameMode.h"
#include "Game/VornGameState.h"
#include "Game/VornPlayerController.h"

#include <utility>

namespace
{
constexpr const char* UnrankedLine = "Unranked server: XP not saved";

// An operator whose server is missing from the list learns why from the log, without a line every 30 s.
void ReportHeartbeat(FVornServerStanding& Standing, int32 Status, const FJson& Reply)
{
    const bool bFailing = Status != 200;
    // Logs changes only: the statuses 200, 500, 500, 200 give one warning and one line of
    // recovery.
    if (bFailing == std::exchange(Standing.bHeartbeatFailing, bFailing))
        return;
    if (bFailing)
        Log::Warning("[backend] heartbeat: %s; de server staat niet in de serverlijst tot de backend antwoordt",
                     FVornBackend::ErrorText(Status, Reply));
    else
        Log::Info("[backend] heartbeat weer beantwoord");
}
} // namespace

void AVornGameMode::SendHeartbeat()
{
    if (!HasBackend())
        return;
    // The game mode may be gone when the reply arrives, hence the weak pointer. The standing is
    // updated even then.
    Backend->Send("/api/server/heartbeat", BuildHeartbeat(),
                  [Self = TWeakObjectPtr(this)](int32 Status, const FJson& Reply) {
                      FVornServerStanding& Standing = FVornServerStanding::Get();
                      // Once true it stays true, so a later failure does not make the server look
                      // newly started.
                      Standing.bHeartbeatAnswered |= Status == 200;
                      ReportHeartbeat(Standing, Status, Reply);
                      if (Self)
                          Self->OnHeartbeatReply(Status, Reply);
                  });
}

FJson AVornGameMode::BuildHeartbeat() const
{
    FJson Bots = FJson::Array();
    for (const FVornRulesPlayer& Record : Rules.Players)
        if (!Record.bHuman)
            Bots.Add(FJson::Object({{"id", Record.Id}, {"name", Record.Name}}));

    const FVornServerConfig& Config = FVornServerConfig::Get();
    FJson Body = FJson::Object({{"name", Config.Name},
                                {"map", CurrentMap},
                                {"players", CountHumanPlayers()},
                                {"maxPlayers", Config.MaxPlayers},
                                {"bots", Num(Bots.GetElements())},
                                {"botFill", BotFillTarget},
                                {"botList", Bots}});
    // Repeated with each heartbeat until one is answered with 200, so a lost first request does
    // not lose the news of the start.
    if (!FVornServerStanding::Get().bHeartbeatAnswered)
        Body.Set("startup", true);
    // Tells whether there is a password, not what it is.
    Body.Set("passworded", !Config.Password.empty());
    Body.Set("motd", Config.Motd);
    Body.Set("version", VornGetProjectVersion().empty() ? "dev" : VornGetProjectVersion());
    Body.Set("perf", FVornServerPerf::BuildStatus(*GetWorld()));
    Body.Set("settingsVersion", GetSettingsVersion());
    return Body;
}

void AVornGameMode::OnHeartbeatReply(int32 Status, const FJson& Reply)
{
    if (Status == 200)
    {
        // An explicit ranked value goes before a suspension. With neither in the reply, the state
        // stays as it was.
        if (const std::optional<bool> bRanked = Reply["ranked"].AsBool())
            SetRanked(*bRanked, "heartbeat");
        else if (Reply.Has("suspended"))
            SetRanked(false, "stopped by an admin");
        // A missing multiplier becomes 0, which SetXpMultiplier ignores, so the old one stays.
        SetXpMultiplier(static_cast<float>(Reply["xpMultiplier"].AsDouble().value_or(0)));
        // Without a list the old one stays in force, while an empty list is applied as such.
        if (Reply["blacklist"].IsArray())
        {
            std::vector<FName> Ids;
            for (const FJson& Entry : Reply["blacklist"].GetElements())
                if (const std::optional<std::string> Id = Entry.AsString())
                    Ids.emplace_back(*Id);
            ApplyBlacklist(Ids);
        }
    }
    else if (VornIsRefusal(Status))
    {
        // A refusal costs the server its ranked state; other failures, such as a backend that is
        // down, leave it alone.
        SetRanked(false, FVornBackend::ErrorText(Status, Reply));
    }

    // Commands come last, so that they run under the state which this same reply has just set.
    for (const FJson& Command : Reply["commands"].GetElements())
        if (Command.IsObject())
            ExecuteServerCommand(Command);
}

void AVornGameMode::SetRanked(bool bRanked, const std::string& Reason) const
{
    const EVornRankedState NewState = bRanked ? EVornRankedState::Ranked : EVornRankedState::Unranked;
    // Kept outside the game mode, so a new map does not announce the same state again.
    const EVornRankedState OldState = std::exchange(FVornServerStanding::Get().RankedState, NewState);
    if (NewState == OldState)
        return;
    Log::Info("[backend] server is nu %s (%s)", bRanked ? "ranked" : "unranked", Reason);
    // Becoming ranked is told in the chat if the server was unranked before; a first ranked answer
    // goes to the log alone.
    if (!bRanked)
        BroadcastServerChat(UnrankedLine);
    else if (OldState == EVornRankedState::Unranked)
        BroadcastServerChat("Ranked server: XP is saved again");
}

void AVornGameMode::NotifyUnranked(AVornPlayerController& Player) const
{
    Player.ClientChat(UnrankedLine, EVornChatKind::Server);
}

void AVornGameMode::SetXpMultiplier(float Multiplier)
{
    // NaN passes the comparison with 0, so it needs the check for finite values. An unchanged
    // value stops here too, or each heartbeat would announce it again.
    if (Multiplier <= 0 || !std::isfinite(Multiplier) || Multiplier == XpMultiplier)
        return;
    // The three copies must stay equal: the rules and the game state each hold their own. A return
    // to 1 is not announced.
    XpMultiplier = Rules.XpMultiplier = GetGameState().XpMultiplier = Multiplier;
    if (Multiplier > 1)
        GetGameState().MulticastEvent(Printf("%gx XP is active!", Multiplier));
}

void AVornGameMode::RequestServerSettings()
{
    if (!HasBackend())
        return;
    Backend->Send("/api/server/settings", FJson::Object(),
                  [Self = TWeakObjectPtr(this)](int32 Status, const FJson& Reply) {
                      if (Self)
                          Self->OnServerSettingsReply(Status, Reply);
                  });
}

void AVornGameMode::OnServerSettingsReply(int32 Status, const FJson& Reply)
{
    bool bRestartNeeded = false;
    // Sets the flag through its reference when a changed setting cannot take effect in the running
    // server.
    if (Status == 200)
        ApplyServerSettings(Reply, bRestartNeeded);
    if (bRestartNeeded)
        Log::Warning("[settings] tickrate/client-rate gewijzigd: werkt pas na een herstart");
}
