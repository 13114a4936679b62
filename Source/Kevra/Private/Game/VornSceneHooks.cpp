/*
 * One shared set of hooks, built on the first call, so that start-up code can fill it whatever the
 * order.
 */
#include "Game/VornSceneHooks.h"

FVornSceneHooks& FVornSceneHooks::Get()
{
    static FVornSceneHooks Hooks;
    return Hooks;
}
