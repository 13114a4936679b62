/*
 * Adds lines to a bounded chat history and splits a line into team mark, speaker and message for
 * display. The split goes by the line's kind and wording alone. Message is a view into the line's
 * text, so the line must outlive its parts.
 */
#include "Game/VornChatLine.h"

#include "Engine/Core/Clock.h"

namespace
{
constexpr size_t MaxChatLines = 8;
} // namespace

void VornAddChatLine(std::vector<FVornChatLine>& History, const std::string& Text, EVornChatKind Kind)
{
    History.push_back({Text, Kind, FPlatformTime::Seconds()});
    if (History.size() > MaxChatLines)
        History.erase(History.begin());
}

FVornChatParts::FVornChatParts(const FVornChatLine& Line) : Message(Line.Text)
{
    const auto RemovePrefix = [this](std::string_view Prefix) {
        const bool bFound = Message.starts_with(Prefix);
        Message.remove_prefix(bFound ? Prefix.size() : 0);
        return bFound;
    };

    // The line's tag says "SERVER" already, also for the message of the day, which comes as "SERVER: ...".
    if (Line.Kind == EVornChatKind::Server)
        RemovePrefix("* ") || RemovePrefix("SERVER: ");
    else if (Line.Kind != EVornChatKind::System)
    {
        bTeamOnly = RemovePrefix("(Team) ");
        constexpr std::string_view Separator = ": ";
        // Only the first separator counts: "Bob: note: hi" gives "Bob" and "note: hi".
        if (const size_t End = Message.find(Separator); End != std::string_view::npos)
        {
            Speaker = Message.substr(0, End);
            Message.remove_prefix(End + Separator.size());
        }
    }
}
