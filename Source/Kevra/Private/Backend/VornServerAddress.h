#pragma once

#include <string_view>

// "host" or "host:port", and nothing that could add an option or name a level.
bool VornIsServerAddress(std::string_view Text);
