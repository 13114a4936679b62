#pragma once

#include "Engine/Core/Types.h"

#include <optional>
#include <string>

// Where to play: a level, "/Game/Maps/Level?listen?Key=Value", or a server, "host:port?Key=Value".
struct FURL
{
    static constexpr int32 DefaultPort = 28960;

    // Nothing when the port or the host is malformed. Options alone name neither a level nor a host.
    static std::optional<FURL> Parse(std::string_view Text);

    bool IsRemote() const { return !Host.empty(); }
    std::string ToString() const;

    std::string Host;
    int32 Port = DefaultPort;
    std::string Map;
    // "?Key=Value?Flag"
    std::string Options;
};
