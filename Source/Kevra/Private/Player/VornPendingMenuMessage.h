#pragma once

#include <string>

// Why the player is back in the menu. It is kept by the process, because the world in which it happened is gone by the
// time that the next front end shows it.
struct FVornPendingMenuMessage
{
    // Empty when nothing is pending.
    std::string Message;
    bool bVersionFailure = false;
    // "host:port" of the server that refused or dropped the player, or of the one with the other version, when known.
    std::string FailedServer;

    static void Set(std::string Text);
    // Leaves nothing pending.
    static FVornPendingMenuMessage Take();
    // The one pending now, for those that explain a failure.
    static FVornPendingMenuMessage& Get();
};
