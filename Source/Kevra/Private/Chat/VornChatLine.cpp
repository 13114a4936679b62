#include "Chat/VornChatLine.h"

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
