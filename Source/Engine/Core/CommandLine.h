#pragma once

#include "Engine/Core/Types.h"

#include <optional>
#include <string>
#include <vector>

// The process's arguments. Names ignore case and are given without the dash and the "=".
namespace CommandLine
{
// Without the program's own name.
void Set(std::vector<std::string> Arguments);
const std::vector<std::string>& Get();

// "-Name".
bool HasSwitch(std::string_view Name);
// "-Name=value"; the value runs to the end of its argument.
std::optional<std::string> GetValue(std::string_view Name);
std::optional<int32> GetInt(std::string_view Name);
std::optional<double> GetDouble(std::string_view Name);
// Every value of an option that may be repeated.
std::vector<std::string> GetValues(std::string_view Name);
} // namespace CommandLine
