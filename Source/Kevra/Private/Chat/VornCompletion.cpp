/*
 * Works out what the argument at the end of a chat command line may become, and writes a chosen
 * value into the line. A context gathers the rights and the player names that the client knows.
 * VornCompleteArgument finds the command and the argument, collects the values of its kind and
 * filters them by what has been typed. VornApplyCompletion must get the same line again, because
 * the result holds an offset into it, and it reduces the value to one word that fits an argument.
 */
#include "Chat/VornCompletion.h"

#include "Armory/VornArmory.h"
#include "Chat/VornClosestMatch.h"
#include "Chat/VornCommandText.h"
#include "Chat/VornTargets.h"
#include "Engine/Core/Text.h"
#include "Engine/World/World.h"
#include "Game/VornGameState.h"
#include "Game/VornPlayerController.h"
#include "Game/VornPlayerState.h"
#include "Map/VornMapFolders.h"
#include "Text/VornColorCodes.h"
#include "Weather/VornWeather.h"

namespace
{
using FValues = std::vector<std::string>;

// Count and order stay as they were, so an index into the result is also one into the coloured
// names. GetWordFor relies on that.
FValues GetPlayerValues(FValues Names)
{
    for (std::string& Name : Names)
        Name = VornUI::StripColorCodes(Name);
    return Names;
}

FValues GetWeatherValues()
{
    FValues Names;
    for (int32 Index = 0; Index < VornWeather::GetPresetCount(); ++Index)
        Names.push_back(VornWeather::GetPresetName(static_cast<uint8>(Index)));
    Names.push_back("auto");
    return Names;
}

FValues GetPerkValues()
{
    FValues Ids;
    // Perks that are marked bLater or have no id are not offered.
    for (const UVornPerkData& Perk : UVornArmory::GetPerkMap())
        if (!Perk.bLater && !Perk.Id.IsNone())
            Ids.push_back(Str::ToLower(Perk.Id.ToString()));
    return Ids;
}

FValues GetValues(EVornArgKind Kind, const FVornCompletionContext& Context)
{
    switch (Kind)
    {
    case EVornArgKind::Player: return GetPlayerValues(Context.Players);
    case EVornArgKind::Weapon: return VornGiveableWeaponIds();
    case EVornArgKind::Weather: return GetWeatherValues();
    case EVornArgKind::Hour: return {"6", "9", "12", "15", "18", "21", "0"};
    case EVornArgKind::Map: return VornMapData::ListInstalledMaps();
    case EVornArgKind::Perk: return GetPerkValues();
    case EVornArgKind::Team: return {"hunter", "zombie", "spec"};
    case EVornArgKind::Level: return VornGiveableRightsWords();
    case EVornArgKind::Command: return VornCommandNames(Context.Rights);
    // An argument of another kind is still recognised, but no values are offered for it.
    default: return {};
    }
}

FValues GetOfferedValues(const FVornArgDecl& Arg, const std::string& Partial, const FVornCompletionContext& Context)
{
    // Typing "jo" adds no groups, while an empty word, "#" or "$h" brings in those that these
    // rights allow, before the matching below narrows them.
    const bool bMayBeGroup = Arg.bGroups && (Partial.empty() || Partial.starts_with('#') || Partial.starts_with('$'));
    FValues Values = GetValues(Arg.Kind, Context);
    for (const FValues& More :
         {GetValues(Arg.AltKind, Context), bMayBeGroup ? VornGroupTargets(Context.Rights) : FValues()})
        Values.insert(Values.end(), More.begin(), More.end());
    return VornMatchValues(Values, Partial);
}

// An argument is one word, and a player's must not be mistaken for another player, a number or a team.
std::string GetWordFor(std::string_view Value, const FValues& Players)
{
    const int32 PlayerIndex = IndexOf(GetPlayerValues(Players), Value);
    if (PlayerIndex == INDEX_NONE)
    {
        // Any other value shrinks to its longest word, the first of them on a tie: "big old mill"
        // becomes "mill".
        const FValues Words = Str::SplitWords(VornUI::StripColorCodes(Value));
        return Words.empty() ? std::string() : std::ranges::max(Words, {}, Str::Len);
    }

    // The ids are just positions in the list, since VornTargetWord only compares them with one
    // another.
    std::vector<FVornTargetCandidate> Candidates;
    for (const std::string& Name : Players)
        Candidates.push_back({Num(Candidates), Name});
    return VornTargetWord(Candidates, PlayerIndex);
}
} // namespace

FVornCompletionContext FVornCompletionContext::For(const AVornPlayerController& Player)
{
    FVornCompletionContext Context;
    // Without a player state the rights stay 0, which hides the commands of higher levels.
    if (const AVornPlayerState* Own = Player.GetVornPlayerState())
        Context.Rights = Own->Rights;
    if (const AVornGameState* Match = Player.GetWorld()->GetGameState<AVornGameState>())
    {
        std::vector<APlayerState*> States = Match->GetPlayerArray();
        // The order decides which player a word like "#3" stands for, so it must not depend on how
        // the array happens to be filled.
        std::ranges::sort(States, {}, &APlayerState::GetPlayerId);
        for (const APlayerState* State : States)
            Context.Players.push_back(State->GetPlayerName());
    }
    return Context;
}

FVornArgCompletion VornCompleteArgument(std::string_view Line, const FVornCompletionContext& Context, int32 MaxValues)
{
    // Before the first blank the command's name is still being typed, and there is no argument to
    // complete.
    const size_t Blank = Line.find(' ');
    if (Blank == std::string_view::npos || (!Line.starts_with('!') && !Line.starts_with('@')))
        return {};
    const FVornCommandInfo* Command = VornFindCommandInfo(Line.substr(1, Blank - 1));
    if (!Command || Command->Level > Context.Rights)
        return {};

    const FValues Words = Str::SplitWords(Line.substr(Blank));
    // "!kick jo" ends in its last word, so argument 0 is completed from "jo". "!kick jo " ends in
    // a blank, so argument 1 begins with an empty word.
    const bool bInsideWord = !Words.empty() && Line.ends_with(Words.back());
    const int32 ArgIndex = Num(Words) - bInsideWord;
    if (!IsValidIndex(Command->Args, ArgIndex))
        return {};

    const FVornArgDecl& Arg = Command->Args[ArgIndex];
    const std::string Partial = bInsideWord ? Words.back() : std::string();
    FValues Values = GetOfferedValues(Arg, Partial, Context);
    // The cut comes after the matching, so the limit counts only values that fit what was typed.
    if (MaxValues > 0 && Num(Values) > MaxValues)
        Values.resize(MaxValues);
    // WordStart is counted back from the end: for "!kick jo" it is 8 - 2 = 6, and with an empty
    // word it is the end of the line. Players stays empty for other kinds, so GetWordFor treats
    // their values as plain text.
    return {.bActive = true,
            .Command = Command->Name,
            .ArgIndex = ArgIndex,
            .Arg = Arg,
            .WordStart = Num(Line) - Num(Partial),
            .Partial = Partial,
            .Values = std::move(Values),
            .Players = Arg.Kind == EVornArgKind::Player ? Context.Players : FValues()};
}

std::string VornApplyCompletion(std::string_view Line, const FVornArgCompletion& Completion, std::string_view Value)
{
    // What was typed of the word is dropped, not extended, so the value may differ from it in case
    // or beginning. The blank at the end makes the next completion move on to the following
    // argument.
    return Printf("%s%s ", Line.substr(0, Completion.WordStart), GetWordFor(Value, Completion.Players));
}

std::vector<std::string> VornGiveableWeaponIds()
{
    // Stays empty when there is no armory.
    FValues Ids;
    if (const UVornArmory* Armory = UVornArmory::Get())
        for (const UVornWeaponData& Weapon : Armory->Weapons)
            if (!Weapon.Id.IsNone() && Weapon.Id != "binoculars")
                Ids.push_back(Str::ToLower(Weapon.Id.ToString()));
    return Ids;
}
