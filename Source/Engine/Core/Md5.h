#pragma once

#include <string>
#include <string_view>

// 32 lower-case hexadecimal digits. For deriving names, never for protecting anything.
std::string Md5Hex(std::string_view Bytes);
