#include "Ui/VornMapPreview.h"

#include "Engine/Assets/Texture.h"
#include "Engine/Core/Files.h"
#include "Engine/Core/Printf.h"
#include "Engine/Core/Text.h"
#include "Engine/Widgets/Brush.h"

#include <map>

const UTexture2D* VornUI::FindMapPreview(std::string_view MapName)
{
    // The name comes from the server.
    if (MapName.empty() || !Paths::StaysInside(MapName))
        return nullptr;

    const std::string Stem = Printf("%s/UI/Maps/%s", Paths::ContentDir(), Str::ToLower(MapName));
    const UTexture2D* Photo = LoadTextureFile(Stem + ".jpg");
    return Photo ? Photo : LoadTextureFile(Stem + ".png");
}

const FBrush* VornUI::FindMapPreviewBrush(std::string_view MapName)
{
    const UTexture2D* Texture = FindMapPreview(MapName);
    if (!Texture)
        return nullptr;

    static std::map<const UTexture2D*, FBrush> Brushes;
    const FBrush Brush = FBrush::Image(Texture, FVector2D(Texture->Width, Texture->Height));
    return &Brushes.try_emplace(Texture, Brush).first->second;
}
