#pragma once

#include "Engine/Core/Types.h"

#include <string>

// ProjectVersion of the game ini; empty when it is not set.
std::string VornGetProjectVersion();
// One to four numbers of up to nine digits, with points between them.
bool VornIsValidVersion(std::string_view Version);
// -1, 0 or 1. A missing number, and one that is no number, counts as 0.
int32 VornCompareVersions(std::string_view A, std::string_view B);

bool VornIsVersionFailure(bool bVersionFlag, std::string_view FailureText);
std::string VornVersionMismatchText(std::string_view ServerVersion, std::string_view ClientVersion,
                                    bool bUpdateAvailable);
