/*
 * Checks the form of a server address by splitting it at the first colon; nothing is looked up or
 * contacted.
 */
#include "Backend/VornServerAddress.h"

#include "Engine/Core/Text.h"

namespace
{
constexpr int32 MaxHostLength = 253;

bool IsHost(std::string_view Text)
{
    const std::u32string Host = Str::ToUtf32(Text);
    return !Host.empty() && Num(Host) <= MaxHostLength && Host[0] != '.' && Host[0] != '-' &&
           std::ranges::all_of(Host, [](char32_t C) { return Str::IsAlnum(C) || C == '-' || C == '.' || C == '_'; });
}

bool IsPort(std::string_view Text)
{
    const int32 Port = Str::ToInt(Text);
    return Text.size() <= 5 && Text.find_first_not_of("0123456789") == Text.npos && Port >= 1 && Port <= UINT16_MAX;
}
} // namespace

bool VornIsServerAddress(std::string_view Text)
{
    // A second colon lands in the port part and fails its digit test. Without a colon, substr
    // takes the whole text as host.
    const size_t Colon = Text.find(':');
    return IsHost(Text.substr(0, Colon)) && (Colon == Text.npos || IsPort(Text.substr(Colon + 1)));
}
