#pragma once

#include "Armory/VornLoadouts.h"
#include "Engine/Framework/PlayerController.h"
#include "Engine/Input/InputAction.h"
#include "Game/VornChatLine.h"
#include "Game/VornKillcamHeader.h"

class AVornCharacter;
class AVornGameMode;
class AVornGameState;
class AVornKillcamView;
class AVornPlayerState;
class IInputProcessor;
class IVornPlayerScreens;
class SWidget;
struct FVornRename;
class SVornChatInput;
class SVornClassMenu;
class SVornConsole;
class SVornJoinOverlay;
class SVornMenu;
class SVornMotd;
class SVornQuickMenu;
struct FVornClassEntry;
struct FVornClassProgress;
enum class EVornScreen : uint8;

// A person's controller: every call between the server and one player passes through it, and on that player's machine
// it owns the overlays. Each topic below has a source file of its own.
class AVornPlayerController : public APlayerController
{
public:
    AVornPlayerController();
    ~AVornPlayerController() override;

    // ---- Life
    void Tick(float DeltaSeconds) override;
    AVornCharacter* GetVornCharacter() const;
    AVornPlayerState* GetVornPlayerState() const;
    // -1 without a player state.
    int32 GetPlayerId() const;
    // The standalone level behind the main menu.
    bool IsFrontEnd() const;
    void ClientWasKicked_Implementation(const std::string& Reason) override;

    // ---- Requests to the server
    // Spends a token of this player's request budget, which the character's requests share.
    bool AllowServerRequest();
    void Say(const std::string& Text, bool bTeam);
    void ApplyPlayerName();
    // What the server will make of a rename to this name, as far as this machine can see the match; in the menu only
    // the rules that need no server.
    FVornRename ForeseeRename(const std::string& Name) const;
    // The server takes one rename in this many seconds.
    static constexpr double MinRenameSeconds = 2;
    static constexpr const char* RenameTooSoon = "Wait a moment before changing your name again";
    SERVER_CALL(Reliable, ServerJoinField);
    SERVER_CALL(Reliable, ServerSetVornName, const std::string& NewName);
    SERVER_CALL(Reliable, ServerSay, const std::string& Text, bool bTeam);
    SERVER_CALL(Reliable, ServerVote, int32 Option);
    SERVER_CALL(Reliable, ServerSelectClass, int32 Slot);
    SERVER_CALL(Reliable, ServerSelectKnife);
    SERVER_CALL(Reliable, ServerSetCustomClasses, const std::vector<FVornClassDef>& Classes, int32 Selected,
                const std::vector<int32>& StockKnife);
    SERVER_CALL(Reliable, ServerReloadLoadouts);
    SERVER_CALL(Reliable, ServerSubmitTicket, const std::string& Ticket);
    SERVER_CALL(Reliable, ServerPrestige, const FName& KeepWeapon);
    SERVER_CALL(Reliable, ServerUseKillstreak);
    SERVER_CALL(Reliable, ServerSkipKillcam, int32 Session);

    // The last line typed that may ask for a global admin request, and its platform time.
    std::string TypedAdminLine;
    double TypedAdminTime = -1;

    // ---- Messages from the server, kept for the HUD with their platform times
    CLIENT_CALL(Reliable, ClientChat, const std::string& Line, EVornChatKind Kind);
    CLIENT_CALL(Reliable, ClientNotice, const std::string& Text);
    CLIENT_CALL(Reliable, ClientBold, const std::string& Text);
    CLIENT_CALL(Reliable, ClientScoreGain, int32 Amount);
    CLIENT_CALL(Reliable, ClientRequestTicket);
    // Defined with the chat commands.
    CLIENT_CALL(Reliable, ClientGlobalAdmin, const std::string& Route, const std::string& JsonBody);
    // A request that the server sent without the player having typed it.
    void ShowIgnoredAdminRequest(const std::string& Route);

    std::vector<FVornChatLine> ChatLines;
    // The notices that the HUD has not taken yet, oldest first.
    std::vector<std::string> PendingNotices;
    int32 ScoreGainSum = 0;
    double ScoreGainTime = -100;
    double ScoreGainShowTime = -100;

    // ---- Shellshock, death camera and killcam
    float GetShellshockLookFactor() const;
    float GetShellshockFadeFactor() const;
    void EndKillcam();
    // Where he looks from until his first spawn.
    CLIENT_CALL(Reliable, ClientPlaceView, FVector Location, FRotator Rotation);
    CLIENT_CALL(Reliable, ClientShellshock, float Seconds);
    CLIENT_CALL(Reliable, ClientStartDeathCam, FVector Position, APawn* Killer, const std::string& KillerName,
                float InRespawnDelay);
    CLIENT_CALL(Reliable, ClientKillcamStart, const FVornKillcamHeader& Header);
    CLIENT_CALL(Reliable, ClientKillcamChunk, int32 Session, uint8 Part, const std::vector<uint8>& Bytes, bool bLast);
    CLIENT_CALL(Reliable, ClientKillcamStop, int32 Session);

    TWeakObjectPtr<AActor> DeathCam;
    std::string DeathCamKillerName;
    float RespawnDelay = 2;
    TWeakObjectPtr<AVornKillcamView> Killcam;
    FVornKillcamView KillcamView;

    // ---- The local player's classes
    void LoadLocalLoadouts();
    bool SaveLocalLoadouts();
    FVornClassProgress GetClassProgress() const;
    std::vector<FVornClassEntry> GetLocalClasses() const;
    void SelectClassSlot(int32 Slot);
    // Makes the knife the secondary weapon of the selected class.
    void SelectKnife();
    // A refused class changes nothing anywhere.
    bool SaveCustomClass(int32 Slot, const FVornClassDef& Candidate, std::string& OutError);
    CLIENT_CALL(Reliable, ClientResetLocalClasses);

    int32 SelectedClass = 1;
    std::vector<FVornClassDef> LocalClasses;
    std::vector<int32> StockKnifeSlots;

    // ---- Keys
    // The first two are defined with the key binds.
    void ApplyMenuBinds();
    void ReapplyKeyBinds();
    void ReAddControllerContexts();
    // True while the quick menu, or a key that it used, keeps the number keys from the game.
    bool PruneHeldKeys();
    void OnMenuKey();
    // Takes an option of the map vote; any other number is ignored.
    void Vote(int32 Option);

    UInputMappingContext BindMapping, KillcamMapping;
    UInputAction ChatAction, TeamChatAction, ScoresAction, ScreenshotAction, StreakAction, QuickMessageAction,
        SkipKillcamAction;
    FKey SkipKey;
    bool bShowScores = false;
    int32 VoteChoice = -1;

    // ---- Input holds, which outlast the closing of an overlay
    void SetNewRoundFrozen(bool bFrozen);
    void ResetIgnoreMoveInput() override;
    void ResetIgnoreLookInput() override;
    void ResetIgnoreInputFlags() override;
    CLIENT_CALL(Reliable, ClientSetNewRoundFrozen, bool bFrozen);

    // ---- Overlays. Each is open exactly while its widget is set.
    void OpenChat(bool bTeam);
    void CloseChat();
    void OpenQuickMenu();
    void ToggleQuickMenu();
    void CloseQuickMenu(bool bPlaySound);
    void OpenClassMenu(float AutoCloseSeconds);
    void CloseClassMenu();
    bool IsClassMenuOpen() const { return ClassMenu != nullptr; }
    void JoinFromOverlay();
    void CloseMotd();
    void OpenMenu(bool bFrontEnd);
    void CloseMenu();
    void OpenConsole(bool bDropFirstChar);
    void CloseConsole();
    CLIENT_CALL(Reliable, ClientOpenClassMenu, float AutoCloseSeconds);
    CLIENT_CALL(Reliable, ClientShowJoinOverlay, const std::string& ServerName, const std::string& Motd);
    CLIENT_CALL(Reliable, ClientShowMotd, const std::string& ServerName, const std::string& Text);

    std::shared_ptr<SVornChatInput> ChatInput;
    std::shared_ptr<SVornQuickMenu> QuickMenu;
    std::shared_ptr<SVornClassMenu> ClassMenu;
    std::shared_ptr<SVornJoinOverlay> JoinOverlay;
    std::shared_ptr<SVornMotd> MotdWindow;
    std::shared_ptr<SVornMenu> Menu;
    std::shared_ptr<SVornConsole> Console;
    // Registered while the message of the day is open.
    std::shared_ptr<IInputProcessor> MotdCloser;
    std::shared_ptr<IInputProcessor> ConsoleKeys;

    // ---- Leaving the level
    // False, and no travel, for what is not a server address.
    bool JoinServer(const std::string& Address, const std::string& Password);
    void HostGame();
    void ReturnToFrontEnd();
    // "host:port" as the player wrote it, on a client; otherwise empty.
    std::string GetServerAddress() const;
    // False when there is no server to go back to.
    bool Reconnect();

protected:
    void BeginPlay() override;
    void EndPlay(EEndPlayReason Reason) override;
    void SetupInputComponent(FInputComponent& Input) override;
    void AcknowledgePossession(APawn* NewPawn) override;

private:
    // ---- Life
    void LoadAccountLoadouts();
    void SendLocalClasses();
    AVornGameMode* GetVornGameMode() const;
    AVornGameState* GetVornGameState() const;

    // ---- Requests, on the server, in world time
    static constexpr double MaxRequestTokens = 20;
    double RequestTokens = MaxRequestTokens;
    double RequestRefillTime = 0;
    double LastSayTime = -100;
    double LastRenameTime = -100;
    // On the player's own machine.
    double LastRenameRequestTime = -100;

    // ---- Shellshock, death camera and killcam
    void EndShockMix();
    void TickDeathCam(float DeltaSeconds);
    void StopDeathCam();
    void SetKillcamHold(bool bHold);
    void SkipKillcam();

    // In world time.
    double ShellshockStart = -100;
    double ShellshockEnd = -100;
    FTimerHandle ShockMixTimer;
    TWeakObjectPtr<APawn> DeathCamTarget;

    // ---- Keys
    void BindSpectatorKeys(FInputComponent& Input);
    void BindNumberKeys(FInputComponent& Input);
    void SetQuickMenuContext(bool bAdd);
    void UpdateSpectatorContext();
    void OnQuickMenuKey(FKey Key);
    void CycleVote();

    UInputMappingContext MenuMapping, SpectatorMapping, QuickMapping;
    UInputAction MenuAction, SpecMoveAction, SpecLookAction, SpecNextAction, SpecPrevAction, SpecFreeAction;
    // One to nine, and Escape.
    UInputAction QuickActions[10];
    UInputAction VoteActions[6], VoteFireAction;
    // Keys that the quick menu used and that are still down.
    std::vector<FKey> HeldKeys;

    // ---- Input holds
    void ApplyInputHolds(bool bMove, bool bLook);
    void BlockInput();

    bool bNewRoundFrozen = false;
    bool bKillcamHold = false;

    // ---- Overlays
    // Null in a program without them, such as the dedicated server.
    static IVornPlayerScreens* GetScreens();
    // False when it was not open.
    bool HideScreen(EVornScreen Screen);
    std::shared_ptr<SWidget> GetTopInputOverlay() const;
    void UpdateInputMode();
    void GiveInputBack();
    bool IsInField() const;
    void RepairOverlayInput();
    void UpdateClassMenuGate();

    // The open class menu closes at the spawn; one that could not open is tried again.
    bool bClassMenuRequired = false;
    bool bClassMenuDeferred = false;
    FTimerHandle MotdTimer;
};
