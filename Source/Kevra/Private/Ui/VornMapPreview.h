#pragma once

#include <string_view>

class UTexture2D;

// A map's picture is Content/UI/Maps/<name in lower case>.jpg, or else .png. Null when there is none, and for a name
// that leads out of that folder. Either answer holds for the rest of the process.
namespace VornUI
{
const UTexture2D* FindMapPreview(std::string_view MapName);
} // namespace VornUI
