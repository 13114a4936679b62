#pragma once

#include "Engine/Core/Types.h"

#include <string>

// The options of a URL: "?listen?Map=harbour". Keys ignore case; of a repeated key the first counts.
namespace UrlOptions
{
bool HasOption(std::string_view Options, std::string_view Key);
// Empty when absent.
std::string ParseOption(std::string_view Options, std::string_view Key);
int32 GetIntOption(std::string_view Options, std::string_view Key, int32 Default);
// Options followed by those of Defaults whose keys it lacks.
std::string AddMissing(std::string_view Options, std::string_view Defaults);
} // namespace UrlOptions
