/*
 * Turns a map name into a picture under the content folder, trying one file type and then the
 * other.
 */
#include "Ui/VornMapPreview.h"

#include "Engine/Assets/Texture.h"
#include "Engine/Core/Files.h"
#include "Engine/Core/Printf.h"
#include "Engine/Core/Text.h"

const UTexture2D* VornUI::FindMapPreview(std::string_view MapName)
{
    // The name comes from the server.
    if (MapName.empty() || !Paths::StaysInside(MapName))
        return nullptr;

    // Just the map name is lowered; the rest of the path keeps its case.
    const std::string Stem = Printf("%s/UI/Maps/%s", Paths::ContentDir(), Str::ToLower(MapName));
    const UTexture2D* Photo = LoadTextureFile(Stem + ".jpg");
    return Photo ? Photo : LoadTextureFile(Stem + ".png");
}
