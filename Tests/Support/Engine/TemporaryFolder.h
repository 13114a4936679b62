#pragma once

#include "Engine/Core/Types.h"

#include <string>

// A new, empty folder that is removed with this object.
class FTemporaryFolder : FNonCopyable
{
public:
    FTemporaryFolder();
    ~FTemporaryFolder();

    const std::string Path;
};
