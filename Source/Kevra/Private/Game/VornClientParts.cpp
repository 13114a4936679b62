/*
 * Hands every caller the same record, created empty on first use.
 */
#include "Game/VornClientParts.h"

FVornClientParts& FVornClientParts::Get()
{
    static FVornClientParts Parts;
    return Parts;
}
