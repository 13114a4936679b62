#pragma once

#include <string>

namespace Machine
{
std::string GetComputerName();
// The same for one user on one installation of the system; may be empty.
std::string GetLoginId();
} // namespace Machine
