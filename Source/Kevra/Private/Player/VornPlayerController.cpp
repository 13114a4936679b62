/*
 * Handles the player's side of the menu and the match: it sets up settings, loadouts and screens,
 * sends his name, chat and classes to the server, and takes in what the server sends back.
 * BeginPlay and Tick do their own work for the local controller only, since a host also has
 * controllers for its remote players. Incoming chat, notices, banners and score gains are stored
 * with the state they belong to. Answers from the backend come through callbacks that hold the
 * controller weakly, as it may be gone by then.
 */
#include "Game/VornPlayerController.h"

#include "Backend/VornAccountState.h"
#include "Backend/VornRank.h"
#include "Engine/Core/Clock.h"
#include "Engine/Core/CommandLine.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Text.h"
#include "Engine/Framework/Engine.h"
#include "Engine/Net/NetConnection.h"
#include "Engine/Widgets/Viewport.h"
#include "Engine/World/World.h"
#include "Game/VornCharacter.h"
#include "Game/VornClientParts.h"
#include "Game/VornGameMode.h"
#include "Game/VornGameState.h"
#include "Game/VornPlayerScreens.h"
#include "Game/VornPlayerState.h"
#include "Game/VornSceneHooks.h"
#include "Match/VornPlayerNames.h"
#include "Player/VornPendingMenuMessage.h"
#include "Settings/VornPlayerSettings.h"
#include "Sound/VornSounds.h"

#include <algorithm>

namespace
{
// Nothing takes them while the HUD is not drawn.
constexpr size_t MaxPendingNotices = 8;
constexpr double ScorePopupSeconds = 2.4;
// The commands that the server answers by asking this client to go to the backend with its own account.
constexpr std::string_view GlobalAdminCommands[] = {"!setrights", "!xp", "!blacklist", "!audit", "!weblogin"};
} // namespace

AVornPlayerController::AVornPlayerController() = default;
AVornPlayerController::~AVornPlayerController() = default;

void AVornPlayerController::BeginPlay()
{
    if (!IsLocalController())
        return;
    VornSound::SetUiWorld(GetWorld());
    if (IVornPlayerScreens* Screens = GetScreens())
        Screens->Begin(*this);
    FVornPlayerSettings::Get().Apply(*GetLocalPlayer());
    FVornAccountState::CheckStoredToken();
    // The order matters: the local loadouts are loaded and sent at once, so the server need not
    // wait for the backend. The account's set replaces them, and is sent again, when its answer
    // arrives.
    LoadLocalLoadouts();
    SendLocalClasses();
    LoadAccountLoadouts();
    bShowScores = CommandLine::HasSwitch<"VornShowScores">();
    if (const auto& StartScenes = FVornSceneHooks::Get().StartControllerScenes)
        StartScenes(*this);

    if (IsFrontEnd())
        OpenMenu(true);
    else
        GiveInputBack();
}

void AVornPlayerController::EndPlay(EEndPlayReason Reason)
{
    if (IsLocalController())
    {
        CloseMotd();
        EndShockMix();
        GetViewport()->UnregisterInputPreProcessor(ConsoleKeys);
    }
    // Outside the check above, because the controllers of remote players have to end as well.
    APlayerController::EndPlay(Reason);
}

void AVornPlayerController::Tick(float DeltaSeconds)
{
    APlayerController::Tick(DeltaSeconds);
    if (!IsLocalController())
        return;
    RepairOverlayInput();
    PruneHeldKeys();
    UpdateSpectatorContext();
    TickDeathCam(DeltaSeconds);
    UpdateClassMenuGate();
}

void AVornPlayerController::AcknowledgePossession(APawn*)
{
    StopDeathCam();
    EndKillcam();
}

AVornCharacter* AVornPlayerController::GetVornCharacter() const
{
    return GetPawn<AVornCharacter>();
}

AVornPlayerState* AVornPlayerController::GetVornPlayerState() const
{
    return GetPlayerState<AVornPlayerState>();
}

AVornGameMode* AVornPlayerController::GetVornGameMode() const
{
    // Null on a client, since the game mode exists on the server alone.
    return GetWorld()->GetAuthGameMode<AVornGameMode>();
}

AVornGameState* AVornPlayerController::GetVornGameState() const
{
    return GetWorld()->GetGameState<AVornGameState>();
}

int32 AVornPlayerController::GetPlayerId() const
{
    // -1 stands for a player state that has not arrived yet.
    return PlayerState ? PlayerState->GetPlayerId() : -1;
}

bool AVornPlayerController::IsFrontEnd() const
{
    // A standalone game counts as the menu. With the switch it is treated as a match, so the
    // classes and the name go out through the server calls there too.
    return GetNetMode() == NM_Standalone && !CommandLine::HasSwitch<"VornNoMenu">();
}

void AVornPlayerController::LoadAccountLoadouts()
{
    FVornBackend::LoadLoadoutsWhenChecked(
        [Self = TWeakObjectPtr(this)](bool bSuccess, const FVornLoadoutSet& Loadouts) {
            // A failed answer changes nothing, and the local loadouts stay in force.
            if (!Self || !bSuccess)
                return;
            Self->LocalClasses = Loadouts.CustomClasses;
            Self->SelectedClass = Loadouts.Selected;
            Self->StockKnifeSlots = Loadouts.StockKnife;
            // An answer without a list leaves the present one alone instead of emptying it.
            if (Loadouts.bHasBlacklist)
                AVornGameMode::ApplyBlacklist(Loadouts.Blacklist);
            // Saved as the local set as well, then sent to replace the classes that went out in
            // BeginPlay.
            Self->SaveLocalLoadouts();
            Self->SendLocalClasses();
        });
}

void AVornPlayerController::SendLocalClasses()
{
    if (!IsFrontEnd())
        ServerSetCustomClasses(LocalClasses, SelectedClass, StockKnifeSlots);
}

void AVornPlayerController::ClientResetLocalClasses_Implementation()
{
    // The selected class keeps its number, and nothing is sent back to the server from here.
    LocalClasses = VornLoadouts::WithDefaultCustomClasses();
    StockKnifeSlots.clear();
    SaveLocalLoadouts();
}

void AVornPlayerController::ApplyPlayerName()
{
    if (IVornPlayerScreens* Screens = GetScreens())
        Screens->RefreshPlayerName(*this);
    // A remote call carries the name whole; only an address needs it escaped.
    if (IsLocalController() && !IsFrontEnd())
    {
        // Stamped for every request, whatever the server makes of it. ForeseeRename counts the
        // wait from here, in world time on both sides.
        LastRenameRequestTime = GetWorld()->GetTimeSeconds();
        ServerSetVornName(FVornPlayerSettings::Get().PlayerName);
    }
}

FVornRename AVornPlayerController::ForeseeRename(const std::string& Name) const
{
    // Works out what a rename would come to without sending anything. In the menu, or before the
    // player state is there, neither rights nor other players can be consulted, so the name is
    // judged by itself.
    const AVornPlayerState* Own = GetVornPlayerState();
    if (IsFrontEnd() || !Own)
        return VornJudgeRename(Name);
    if (GetWorld()->GetTimeSeconds() - LastRenameRequestTime < MinRenameSeconds)
        return {"", RenameTooSoon};
    // The host has every right; a client's come with his player state.
    const int32 Rights = HasAuthority() ? EVornRights::Owner : Own->Rights;
    const AGameStateBase* Game = GetWorld()->GetGameState<AGameStateBase>();
    const std::vector<APlayerState*> Players = Game ? Game->GetPlayerArray() : std::vector<APlayerState*>();
    return VornJudgeRename(Name, Rights, [&](std::string_view Wanted) {
        // The player's own entry is passed over, or his present name would count as taken. Without
        // a game state the list is empty and no name is taken.
        return std::ranges::any_of(Players, [&](const APlayerState* Other) {
            return Other != Own && VornNamesMatch(Other->GetPlayerName(), Wanted);
        });
    });
}

void AVornPlayerController::Say(const std::string& Text, bool bTeam)
{
    // The words serve to turn away blank text and to find a command; the server gets the text as
    // it was typed.
    const std::vector<std::string> Words = Str::SplitWords(Text);
    if (Words.empty())
        return;
    // Kept before the line is sent, so it is there when the server's request comes back. The
    // command matches in any case: "!XP 5 " is recognised and kept as "!XP 5".
    if (Contains(GlobalAdminCommands, Str::ToLower(Words.front())))
    {
        TypedAdminLine = Str::Trim(Text);
        TypedAdminTime = FPlatformTime::Seconds();
    }
    ServerSay(Text, bTeam);
}

void AVornPlayerController::ClientWasKicked_Implementation(const std::string& Reason)
{
    // An empty reason gets a text of its own, because an empty message means that nothing is
    // pending.
    FVornPendingMenuMessage::Set(Reason.empty() ? "You were removed from the server" : Reason);
}

void AVornPlayerController::ClientChat_Implementation(const std::string& Line, EVornChatKind Kind)
{
    VornAddChatLine(ChatLines, Line, Kind);
    if (Kind != EVornChatKind::System)
        VornSound::Play2D(GetWorld(), "UI_Chat");
    Log::Info("[chat ontvangen] %s", Line);
}

void AVornPlayerController::ClientNotice_Implementation(const std::string& Text)
{
    // A reminder that the server repeats while the class menu holds the notices back would push out the others.
    if (std::ranges::find(PendingNotices, Text) == PendingNotices.end())
        PendingNotices.push_back(Text);
    // A call adds one notice at most, so dropping the oldest one is enough: a ninth pushes out the
    // first and leaves eight.
    if (PendingNotices.size() > MaxPendingNotices)
        PendingNotices.erase(PendingNotices.begin());
    // A promotion has a sound of its own.
    if (!Str::StartsWith(Text, "Promoted to "))
        VornSound::Play2D(GetWorld(), "UI_Notice");
    Log::Info("[notice] %s", Text);
}

void AVornPlayerController::ClientBold_Implementation(const std::string& Text)
{
    // A banner that comes before the game state is logged and otherwise dropped.
    if (AVornGameState* Match = GetVornGameState())
    {
        Match->BannerText = Text;
        Match->BannerTime = FPlatformTime::Seconds();
    }
    Log::Info("[bold] %s", Text);
}

void AVornPlayerController::ClientScoreGain_Implementation(int32 Amount)
{
    const double Now = FPlatformTime::Seconds();
    // Gains that follow each other within 2.4 seconds add up. After 100 at 10.0 seconds, 50 at
    // 12.0 makes 150, but 50 at 13.0 starts again at 50. Each gain restarts the wait, so a run can
    // go on for longer than that.
    ScoreGainSum =
        FMath::TruncToInt(static_cast<double>(Amount) + (Now - ScoreGainTime > ScorePopupSeconds ? 0 : ScoreGainSum));
    ScoreGainTime = ScoreGainShowTime = Now;
}

void AVornPlayerController::ClientRequestTicket_Implementation()
{
    // Only a client has a server to name in a ticket; a host or a standalone game stops here.
    const FNetConnection* Server = GetNetMode() == NM_Client ? GetNetConnection() : nullptr;
    if (!Server)
        return;
    // The host and port of the connection, not the text typed: joining "localhost" names 127.0.0.1.
    const std::string Name = Str::Left(FVornPlayerSettings::Get().PlayerName, VornMaxVisibleNameLength);
    // The ticket is asked for this server's address and the player's name, then handed to the
    // server that requested it. An empty one means that there is none to submit.
    FVornBackend::RequestTicket(Server->GetAddress(), Name, [Self = TWeakObjectPtr(this)](const std::string& Ticket) {
        if (Self && !Ticket.empty())
            Self->ServerSubmitTicket(Ticket);
    });
}
