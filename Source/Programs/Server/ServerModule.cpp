#include "KevraGameModule.h"

// The dedicated server holds the game without the client's part.
std::unique_ptr<IGameModule> CreateGameModule()
{
    return std::make_unique<FKevraGameModule>();
}
