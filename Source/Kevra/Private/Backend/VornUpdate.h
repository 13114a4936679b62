#pragma once

#include "Engine/Core/Types.h"

#include <optional>
#include <string>

class FPlatform;

// One release of the game.
struct FVornUpdateInfo
{
    std::string Version;
    std::string Url;
    std::string Message;
    // In bytes; 0 when not given.
    int64 Size = 0;
};

// Whether the backend knows of a newer release. A failed check changes nothing and is not reported.
struct FVornUpdate
{
    // Once per process; later calls do nothing.
    static void CheckLatest();
    static std::optional<FVornUpdateInfo> ParseLatest(std::string_view Body);
    static void ApplyLatest(const FVornUpdateInfo& Release);

    static bool IsUpdateAvailable();
    static const FVornUpdateInfo& GetLatest();
    // Opens the address, or else the latest release's, in the browser, but only on a trusted host.
    static bool OpenDownload(FPlatform& Platform, std::string_view Url = {});
    // Whether OpenDownload would open it: a button that cannot is not shown.
    static bool CanOpenDownload(std::string_view Url = {});

    // In lower case. Empty for anything but a plain https address.
    static std::string HttpsHost(std::string_view Url);
    // The hosts that are trusted are those of the game ini.
    static bool IsAllowedUrl(std::string_view Url);
};
