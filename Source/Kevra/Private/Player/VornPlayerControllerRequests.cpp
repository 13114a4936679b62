/*
 * Carries out on the server what a client asks for through the Server calls. A handler looks up
 * the game mode or player state it needs, gives up without it, and then passes the work on or
 * changes the state itself. Those that call AllowServerRequest draw on one shared allowance, so
 * many requests of one kind also hold up the others. Class and knife choices are kept on the
 * player state and, where the rules allow it, put on the living character at once.
 */
#include "Engine/Core/Text.h"
#include "Engine/World/World.h"
#include "Game/VornCharacter.h"
#include "Game/VornGameMode.h"
#include "Game/VornPlayerController.h"
#include "Game/VornPlayerState.h"

// The server's side of what a client may ask. A refused request is dropped without an answer, and so is one that
// finds no game mode to carry it out: run on a client, or once the map's game mode is gone.

namespace
{
constexpr double RequestTokensPerSecond = 20;
constexpr double MinSaySeconds = 0.7;

// Leaves out repeats and slots that are not stock, so callers can pass any slot.
void AddStockKnife(AVornPlayerState& Player, int32 Slot)
{
    if (Slot >= 0 && Slot < VornLoadouts::StockSlotCount && !Contains(Player.StockKnife, Slot))
        Player.StockKnife.push_back(Slot);
}
} // namespace

// Refills by the time that has passed and takes one token for a request. With 0.5 left, 0.1 s adds
// 2 and the request leaves 1.5; the cap limits how many can come in one burst after a quiet spell.
bool AVornPlayerController::AllowServerRequest()
{
    const double Now = GetWorld()->GetTimeSeconds();
    RequestTokens = FMath::Min(RequestTokens + (Now - RequestRefillTime) * RequestTokensPerSecond, MaxRequestTokens);
    RequestRefillTime = Now;
    if (RequestTokens < 1)
        return false;
    RequestTokens -= 1;
    return true;
}

void AVornPlayerController::ServerJoinField_Implementation()
{
    // The game mode is tested first, so without one no token is spent.
    if (AVornGameMode* Game = GetVornGameMode(); Game && AllowServerRequest())
        Game->JoinField(this);
}

void AVornPlayerController::ServerSetVornName_Implementation(const std::string& NewName)
{
    AVornGameMode* Game = GetVornGameMode();
    if (!Game)
        return;
    if (!AllowServerRequest() || GetWorld()->GetTimeSeconds() - LastRenameTime < MinRenameSeconds)
        return ClientNotice(RenameTooSoon);
    // Set before the name is checked, so a name that is turned down also starts the wait.
    LastRenameTime = GetWorld()->GetTimeSeconds();
    Game->ValidatePlayerName(this, NewName);
}

void AVornPlayerController::ServerSay_Implementation(const std::string& Text, bool bTeam)
{
    AVornGameMode* Game = GetVornGameMode();
    // Chat has its own pause in place of tokens: after a line at 10.0 the next one counts from
    // 10.7.
    if (!Game || GetWorld()->GetTimeSeconds() - LastSayTime < MinSaySeconds)
        return;
    LastSayTime = GetWorld()->GetTimeSeconds();
    Game->Say(this, Text, bTeam);
}

void AVornPlayerController::ServerSelectClass_Implementation(int32 Slot)
{
    AVornPlayerState* State = GetVornPlayerState();
    AVornGameMode* Game = GetVornGameMode();
    if (!State || !Game || !AllowServerRequest() || Slot < 0 || Slot >= VornLoadouts::SlotCount)
        return;
    AVornPlayerState& Player = *State;
    Player.SelectedClass = Slot;
    AVornCharacter* Character = GetVornCharacter();
    if (Character)
        Character->LastActionTime = GetWorld()->GetTimeSeconds();
    // A player who may no longer choose, or is a zombie, keeps his weapons and gets the class when
    // he respawns.
    const bool bAtOnce = Character && Character->bCanChooseWeapon && !Player.IsZombie();
    if (bAtOnce)
        Character->ApplyClassLoadout(true);
    if (GetPawn())
        ClientNotice(Printf(bAtOnce ? "Class: %s" : "You will respawn with %s", Player.ResolveSelectedClass().Name));
    Game->Rules.ChooseClass(GetPlayerId());
    Game->SyncPlayerStates();
}

void AVornPlayerController::ServerSelectKnife_Implementation()
{
    AVornPlayerState* State = GetVornPlayerState();
    if (!State || !AllowServerRequest())
        return;
    AVornPlayerState& Player = *State;
    if (const int32 Custom = Player.SelectedClass - VornLoadouts::StockSlotCount;
        IsValidIndex(Player.CustomClasses, Custom))
        Player.CustomClasses[Custom].Secondary = "knife";
    // Does nothing for a custom slot, so the two cases need no branch.
    AddStockKnife(Player, Player.SelectedClass);

    if (AVornCharacter* Character = GetVornCharacter(); Character && !Player.IsZombie())
    {
        Character->SecondaryId = "knife";
        Character->TakeInHand(AVornCharacter::SecondarySlot);
    }
}

void AVornPlayerController::ServerSetCustomClasses_Implementation(const std::vector<FVornClassDef>& Classes,
                                                                  int32 Selected, const std::vector<int32>& StockKnife)
{
    // A verified player keeps the classes that the backend gave him.
    AVornPlayerState* State = GetVornPlayerState();
    if (!State || State->bHasAccount)
        return;
    AVornPlayerState& Player = *State;
    const UVornLoadoutConfig* Config = UVornArmory::GetLoadoutConfig();
    // Extra classes are cut off, and a shorter list is taken as it is.
    Player.CustomClasses.assign(Classes.begin(),
                                Classes.begin() + FMath::Min(Num(Classes), VornLoadouts::CustomSlotCount));
    // Names are trimmed before they are cut, so leading spaces do not use up the length.
    for (FVornClassDef& Class : Player.CustomClasses)
        Class.Name =
            Str::Left(Str::Trim(Class.Name), Config ? Config->NameMaxLength : UVornLoadoutConfig().NameMaxLength);
    Player.SelectedClass = FMath::Clamp(Selected, 0, VornLoadouts::SlotCount - 1);
    // Rebuilt from nothing: a list of 2, 2 and -1 leaves just slot 2, if that is a stock slot.
    Player.StockKnife.clear();
    for (const int32 Slot : StockKnife)
        AddStockKnife(Player, Slot);
}

void AVornPlayerController::ServerVote_Implementation(int32 Option)
{
    // Spends no token, so clicking through the options does not eat into the other requests.
    if (AVornGameMode* Game = GetVornGameMode())
        Game->CastVote(this, Option);
}

// This and the prestige each cost the server a request to the backend.
void AVornPlayerController::ServerReloadLoadouts_Implementation()
{
    if (AVornGameMode* Game = GetVornGameMode(); Game && AllowServerRequest())
        Game->ReloadLoadouts(this);
}

void AVornPlayerController::ServerSubmitTicket_Implementation(const std::string& Ticket)
{
    if (AVornGameMode* Game = GetVornGameMode())
        Game->RedeemTicket(this, Ticket);
}

void AVornPlayerController::ServerPrestige_Implementation(const FName& KeepWeapon)
{
    if (AVornGameMode* Game = GetVornGameMode(); Game && AllowServerRequest())
        Game->HandlePrestige(this, KeepWeapon);
}

void AVornPlayerController::ServerUseKillstreak_Implementation()
{
    if (AVornGameMode* Game = GetVornGameMode())
        Game->UseKillstreak(this);
}

void AVornPlayerController::ServerSkipKillcam_Implementation(int32 Session)
{
    if (AVornGameMode* Game = GetVornGameMode(); Game && AllowServerRequest())
        Game->HandleKillcamDone(this, Session);
}
