/*
 * Splits text at the first '?' into a place and its options. A place that is empty or starts with
 * '/' becomes the level; otherwise it must read as a host with an optional port.
 */
#include "Engine/Net/Url.h"

#include "Engine/Core/Text.h"

#include <algorithm>

namespace
{
bool ParseAddress(std::string_view Address, FURL& Url)
{
    const size_t Colon = Address.find(':');
    Url.Host = Address.substr(0, Colon);
    if (Url.Host.empty() || Url.Host.find_first_of("/ \t") != std::string::npos)
        return false;
    // Without a colon the port stays at DefaultPort.
    if (Colon == std::string_view::npos)
        return true;

    const std::string_view Digits = Address.substr(Colon + 1);
    Url.Port = Str::ToInt(Digits);
    return std::ranges::all_of(Digits, Str::IsDigit) && Url.Port > 0 && Url.Port <= UINT16_MAX;
}
} // namespace

std::optional<FURL> FURL::Parse(std::string_view Text)
{
    const std::string_view Place = Text.substr(0, Text.find('?'));
    FURL Url;
    Url.Options = Text.substr(Place.size());
    if (Place.empty() || Place.starts_with('/'))
        Url.Map = Place;
    else if (!ParseAddress(Place, Url))
        return std::nullopt;
    return Url;
}

std::string FURL::ToString() const
{
    // The port is written even when it is the default: "host" comes back as "host:28960".
    return (IsRemote() ? Printf("%s:%d", Host, Port) : Map) + Options;
}
