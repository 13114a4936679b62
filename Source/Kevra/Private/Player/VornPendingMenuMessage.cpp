/*
 * Keeps one pending message for the process; Set replaces only its text, while Take hands over and
 * resets everything.
 */
#include "Player/VornPendingMenuMessage.h"

#include <utility>

FVornPendingMenuMessage& FVornPendingMenuMessage::Get()
{
    static FVornPendingMenuMessage Pending;
    return Pending;
}

void FVornPendingMenuMessage::Set(std::string Text)
{
    Get().Message = std::move(Text);
}

FVornPendingMenuMessage FVornPendingMenuMessage::Take()
{
    return std::exchange(Get(), {});
}
