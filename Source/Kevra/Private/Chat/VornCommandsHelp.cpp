/*
 * Answers the commands that only give information: help, rules, server info, time and maps. Rules,
 * Rule and Info share SendAllLines and SendChosenLine, which get the configured lines and their
 * wording together in an FNumberedLines. Longer lists go out through SendList or SendPaced at
 * intervals taken from the chat settings, and the other answers are sent at once.
 */
#include "Chat/VornCommands.h"

#include "Backend/VornServerConfig.h"
#include "Chat/VornChatSettings.h"
#include "Chat/VornCommandContext.h"
#include "Engine/Core/Text.h"
#include "Map/VornMapFolders.h"

#include <ctime>

namespace
{
void ExplainCommand(const FVornCommandContext& Command, std::string_view Name)
{
    // Each sign is removed at most once, "!" before "@", so "!help !kick" and "!help kick" find
    // the same row.
    for (const char Prefix : {'!', '@'})
        if (Name.starts_with(Prefix))
            Name.remove_prefix(1);
    const FVornCommandInfo* Row = VornFindCommandInfo(Name);
    if (!Row)
        return Command.Send(Printf("Close, but no cigar! There is no !%s", Name));

    Command.Send(Printf("!%s [%d, %s]: %s", Row->Name, Row->Level, VornRightsName(Row->Level), Row->Help));
    Command.Send("Usage: " + Row->Usage);
    if (const std::string Arguments = VornArgumentHelp(*Row); !Arguments.empty())
        Command.Send(Arguments);
}

void ListCommands(const FVornCommandContext& Command, int32 Level)
{
    std::vector<std::string> Names = VornCommandNames(Level);
    for (std::string& Name : Names)
        Name.insert(0, "!");
    // A requested level that ends up equal to the caller's rights gets the same heading as a plain
    // !help.
    const std::string Head = Level == Command.Rights
                                 ? Printf("%s (%d). Available commands:", VornRightsName(Level), Level)
                                 : Printf("Commands for level %d:", Level);
    Command.SendList(Head, Names, FVornChatSettings::Get().LineIntervalSeconds);
}

// A level to list; a lone sign reads as level 0.
bool IsLevelWord(std::string_view Word)
{
    return Word == "+" || Word == "-" || Str::IsNumeric(Word);
}

// The server's numbered lines, and what is said of them.
struct FNumberedLines
{
    // Refers to the list instead of copying it, so the object is meant for use within a single
    // command.
    const std::vector<std::string>& Lines;
    // Must take the number first and the text second, the order in which both senders pass them.
    const char* LineFormat;
    const char* NoneSet;
    const char* NoSuchLine;
};

FNumberedLines GetRules()
{
    return {FVornChatSettings::Get().Rule, "Rule #%d: %s", "This server has no rules set.",
            "This rule does not exist."};
}

FNumberedLines GetInfo()
{
    return {FVornChatSettings::Get().Info, "Info #%d: %s", "This server has no information set.",
            "This info does not exist."};
}

void SendAllLines(const FVornCommandContext& Command, const FNumberedLines& Text)
{
    if (Text.Lines.empty())
        return Command.Send(Text.NoneSet);
    std::vector<std::string> Numbered;
    for (int32 Number = 1; Number <= Num(Text.Lines); ++Number)
        Numbered.push_back(Printf(Text.LineFormat, Number, Text.Lines[Number - 1]));
    Command.SendPaced(Numbered, FVornChatSettings::Get().LineIntervalSeconds);
}

void SendChosenLine(const FVornCommandContext& Command, const FNumberedLines& Text)
{
    // Players count from 1, so the line is found at Number - 1. A word that is no number becomes
    // 0, which no line has; with three lines, 0 and 4 both get the NoSuchLine text.
    const int32 Number = Str::IsNumeric(Command.Arg(0)) ? Str::ToInt(Command.Arg(0)) : 0;
    const bool bExists = Number >= 1 && Number <= Num(Text.Lines);
    Command.Send(bExists ? Printf(Text.LineFormat, Number, Text.Lines[Number - 1]) : std::string(Text.NoSuchLine));
}
} // namespace

void VornCommands::Help(FVornCommandContext& Command)
{
    const std::string Word = Command.Arg(0);
    if (Word.empty())
        ListCommands(Command, Command.Rights);
    else if (IsLevelWord(Word))
        ListCommands(Command, FMath::Clamp(Str::ToInt(Word), 0, Command.Rights));
    else
        ExplainCommand(Command, Word);
}

void VornCommands::Time(FVornCommandContext& Command)
{
    const std::time_t Now = std::time(nullptr);
    // localtime returns a pointer to storage that later calls may overwrite, so the result is
    // copied at once.
    const std::tm Local = *std::localtime(&Now);
    // Partial seconds are dropped and a negative rest counts as 0: 125.9 becomes 125 and is shown
    // as "2:05".
    const int32 SecondsLeft = FMath::Max(FMath::FloorToInt(Command.Game.Rules.MapTimeLeft), 0);
    Command.Send(Printf("Ding dong! It is currently %02d:%02d (%s), %d:%02d left on %s", Local.tm_hour, Local.tm_min,
                        FVornChatSettings::Get().ClockLabel, SecondsLeft / 60, SecondsLeft % 60,
                        FormatMapName(Command.Game.CurrentMap)));
}

void VornCommands::Rules(FVornCommandContext& Command)
{
    SendAllLines(Command, GetRules());
}

void VornCommands::Rule(FVornCommandContext& Command)
{
    // A word that is no number gets the usage here, whereas Info answers it with "This info does
    // not exist."
    if (!Str::IsNumeric(Command.Arg(0)))
        return Command.ReplyUsage();
    SendChosenLine(Command, GetRules());
}

void VornCommands::Info(FVornCommandContext& Command)
{
    // With no lines configured, even a numbered request goes to SendAllLines, so that the caller
    // reads that nothing is set and not that his number is wrong.
    if (Command.Args.empty() || FVornChatSettings::Get().Info.empty())
        SendAllLines(Command, GetInfo());
    else
        SendChosenLine(Command, GetInfo());
}

void VornCommands::Chatbot(FVornCommandContext& Command)
{
    Command.Send("Enjoy using our nice chatbot.");
}

void VornCommands::Maps(FVornCommandContext& Command)
{
    Command.Reply("Maps: " + Str::Join(VornMapData::ListInstalledMaps(), ", "));
}

void VornCommands::MapRotation(FVornCommandContext& Command)
{
    const std::vector<std::string>& Rotation = FVornServerConfig::Get().MapRotation;
    const double IntervalSeconds = FVornChatSettings::Get().ListIntervalSeconds;
    // An empty rotation stands for all installed maps, so those are listed under a heading that
    // says so.
    if (Rotation.empty())
        Command.SendList("Rotation (all maps):", VornMapData::ListInstalledMaps(), IntervalSeconds);
    else
        Command.SendList("Rotation:", Rotation, IntervalSeconds);
}
