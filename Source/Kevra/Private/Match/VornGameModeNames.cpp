#include "Engine/Core/Log.h"
#include "Engine/Core/Text.h"
#include "Engine/Framework/UrlOptions.h"
#include "Match/VornGameMode.h"
#include "Match/VornPlayerNames.h"
#include "Match/VornPlayerState.h"
#include "Player/VornPlayerController.h"
#include "Ui/VornColorCodes.h"

namespace
{
// Leaves room for the suffix "(99)".
constexpr int32 DuplicateBaseLength = 16;
constexpr int32 MaxDuplicateNumber = 99;
constexpr const char* ClanTagNotice = "The KV clan tag is only for clan members";
} // namespace

void AVornGameMode::InitNewPlayer(APlayerController* NewPlayer, const std::string& Options)
{
    AGameModeBase::InitNewPlayer(NewPlayer, Options);
    const std::string Name = VornClampPlayerName(UrlOptions::ParseOption(Options, "VornName"));
    if (Name.empty())
        UnnamedJoiners.insert(NewPlayer->PlayerState->GetPlayerId());
    else
        ChangeName(NewPlayer, Name);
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
    std::string Name = VornClampPlayerName(RequestedName);
    if (!Controller || !Controller->PlayerState || Name.empty())
        return;
    const int32 PlayerId = Controller->PlayerState->GetPlayerId();
    if (GetRights(PlayerId) < VornRequiredRightsForName(Name))
    {
        Name = VornStripClanTags(Name);
        NoticeToPlayer(PlayerId, ClanTagNotice);
    }

    if (IsNameTaken(Name, PlayerId))
        NoticeToPlayer(PlayerId, "That name is already taken on this server");
    else
        RenamePlayer(PlayerId, Name);
}

void AVornGameMode::EnforceClanTag(int32 PlayerId)
{
    const std::string OldName = GetPlayerName(PlayerId);
    if (!FindPlayerControllerById(PlayerId) || GetRights(PlayerId) >= VornRequiredRightsForName(OldName))
        return;
    const std::string NewName = MakeNameUnique(VornStripClanTags(OldName), PlayerId);
    Log::Info("[naam] clantag weggehaald: %s -> %s", OldName, NewName);
    RenamePlayer(PlayerId, NewName);
    NoticeToPlayer(PlayerId, ClanTagNotice);
}
