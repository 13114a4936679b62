#include "Engine/Core/Clock.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Text.h"
#include "Engine/Framework/UrlOptions.h"
#include "Engine/Net/NetConnection.h"
#include "Game/VornGameMode.h"
#include "Game/VornPlayerController.h"
#include "Game/VornPlayerState.h"
#include "Match/VornNameCharacters.h"
#include "Match/VornPlayerNames.h"
#include "Settings/VornPlayerSettings.h"
#include "Text/VornColorCodes.h"

namespace
{
// Leaves room for the suffix "(99)".
constexpr int32 DuplicateBaseLength = 16;
constexpr int32 MaxDuplicateNumber = 99;
// What a client asked for, fit for the log: without control, format or invisible characters.
std::string Printable(std::string_view Text)
{
    std::u32string Characters = Str::ToUtf32(Text);
    std::erase_if(Characters, VornNameCharacters::IsUnwanted);
    return Str::FromUtf32(Characters);
}

// A connection's address, or a key of the host's own that no address can be.
std::string GetRosterAddressOf(const APlayerController& Player)
{
    const FNetConnection* Connection = Player.GetNetConnection();
    return Connection ? Connection->GetAddress() : Player.IsLocalController() ? "host" : "";
}
} // namespace

void AVornGameMode::InitNewPlayer(APlayerController* NewPlayer, const std::string& Options)
{
    AGameModeBase::InitNewPlayer(NewPlayer, Options);
    const int32 PlayerId = NewPlayer->PlayerState->GetPlayerId();
    std::string Given = VornNameFromAddress(UrlOptions::ParseOption(Options, "VornName"));
    // The host plays under the name of his settings, unless the address that he started with names another.
    if (GetNetMode() == NM_ListenServer && NewPlayer->IsLocalController() && VornClampPlayerName(Given).empty())
        Given = FVornPlayerSettings::Get().PlayerName;
    const std::string Asked = VornClampPlayerName(Given);
    if (Asked.empty())
        UnnamedJoiners.insert(PlayerId);

    // A map change welcomes everybody again, in the order in which they have loaded it: with the name he asked for
    // when he first came, a player who has renamed since, or was given a "(2)", could lose his name to another. The
    // host's travel names nobody. He was told of a changed name when he first came.
    const std::optional<std::string> Former =
        FVornJoinRoster::Get().FindFormerName(GetRosterAddressOf(*NewPlayer), FPlatformTime::Seconds());
    if (!Former && !Str::Trim(Given).empty())
        JoinNamesAsked[PlayerId] = Given;
    const std::string Name = Former.value_or(Asked);
    if (!Name.empty())
        ChangeName(NewPlayer, Name);
}

std::string AVornGameMode::GetRosterAddress(int32 PlayerId) const
{
    const AVornPlayerController* Player = FindPlayerControllerById(PlayerId);
    return Player ? GetRosterAddressOf(*Player) : "";
}

std::string AVornGameMode::ChooseJoinName(const APlayerState& Player) const
{
    std::string Name = VornClampPlayerName(Player.GetPlayerName());
    if (Name.empty() || Str::Equals(Name, "Player"))
        Name = Printf("#%03d", Player.GetPlayerId() % 1000);
    return MakeNameUnique(Name, Player.GetPlayerId());
}

bool AVornGameMode::IsNameTaken(const std::string& Name, int32 ByOtherThanId) const
{
    return std::ranges::any_of(Rules.Players, [&](const FVornRulesPlayer& Record) {
        return Record.Id != ByOtherThanId && VornNamesMatch(Record.Name, Name);
    });
}

std::string AVornGameMode::MakeNameUnique(const std::string& Name, int32 PlayerId) const
{
    if (!IsNameTaken(Name, PlayerId))
        return Name;
    const std::string Base = VornUI::LeftVisible(Name, DuplicateBaseLength);
    for (int32 Number = 2; Number <= MaxDuplicateNumber; ++Number)
        if (const std::string Candidate = Printf("%s(%d)", Base, Number); !IsNameTaken(Candidate, PlayerId))
            return Candidate;
    return Name;
}

void AVornGameMode::RenamePlayer(int32 PlayerId, const std::string& Name)
{
    ChangeName(FindControllerById(PlayerId), Name);
    if (FVornRulesPlayer* Record = Rules.FindPlayer(PlayerId))
        Record->Name = Name;
}

void AVornGameMode::ValidatePlayerName(AController* Controller, const std::string& RequestedName)
{
    if (!Controller || !Controller->PlayerState)
        return;
    const int32 PlayerId = Controller->PlayerState->GetPlayerId();
    const FVornRename Rename = VornJudgeRename(RequestedName, GetRights(PlayerId), [&](std::string_view Name) {
        return IsNameTaken(std::string(Name), PlayerId);
    });
    if (Rename.bClanTagRemoved)
        NoticeToPlayer(PlayerId, VornClanTagNotice);
    if (Rename.Name.empty())
        return NoticeToPlayer(PlayerId, Rename.Refusal);
    RenamePlayer(PlayerId, Rename.Name);
    TellOfChangedName(PlayerId, RequestedName);
}

void AVornGameMode::TellOfChangedName(int32 PlayerId, const std::string& Asked)
{
    // At the join his record does not exist yet.
    const AVornPlayerState* State = FindPlayerStateById(PlayerId);
    if (!State)
        return;
    const std::string Name = State->GetPlayerName();
    const std::string Why = VornWhyNameChanged(Asked, Name);
    if (Why.empty())
        return;
    if (VornNamePosesAsAnother(Asked))
        Log::Info("[naam] leek op de server, een bot of teamchat: '%s' -> '%s'", Printable(Asked), Name);
    // A line in the chat, which he can read again: a notice at the join would pass behind the class menu.
    if (AVornPlayerController* Player = FindPlayerControllerById(PlayerId))
        Player->ClientChat(Printf("Your name was changed to \"%s\" because %s", VornUI::StripColorCodes(Name), Why),
                           EVornChatKind::Server);
}

void AVornGameMode::EnforceClanTag(int32 PlayerId)
{
    // Before his record exists, so that he is announced under the name that he plays under.
    const AVornPlayerController* Player = FindPlayerControllerById(PlayerId);
    if (!Player || !Player->PlayerState)
        return;
    const std::string OldName = Player->PlayerState->GetPlayerName();
    if (GetRights(PlayerId) >= VornRequiredRightsForName(OldName))
        return;
    const std::string NewName = MakeNameUnique(VornStripClanTags(OldName), PlayerId);
    Log::Info("[naam] clantag weggehaald: %s -> %s", OldName, NewName);
    RenamePlayer(PlayerId, NewName);
    NoticeToPlayer(PlayerId, VornClanTagNotice);
}
