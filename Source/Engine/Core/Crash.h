#pragma once

#include <string_view>

// A crash prints a backtrace with the context values, then ends the process.
namespace Crash
{
void InstallHandlers();
void SetContextValue(std::string_view Key, std::string_view Value);
} // namespace Crash
