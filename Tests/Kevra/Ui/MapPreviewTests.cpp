/*
 * Looks up preview pictures by map name in a project made for the test.
 */
#include "Engine/Assets/Texture.h"
#include "Engine/Core/Files.h"
#include "Support/Engine/Sandbox.h"
#include "Ui/VornMapPreview.h"

#include <gtest/gtest.h>

TEST(MapPreview, IsFoundInAnyCaseButNeverOutsideItsFolder)
{
    // Read before UseAsProject below, while the content folder is still the real one.
    const std::optional<std::string> Picture = Files::LoadText(Paths::ContentDir() + "/UI/Icons/cause_fall.png");
    ASSERT_TRUE(Picture);
    FSandbox Sandbox;
    Sandbox.WriteFile("Content/UI/Maps/harbour.png", *Picture);
    Sandbox.WriteFile("Content/UI/private.png", *Picture);
    Sandbox.UseAsProject();

    EXPECT_TRUE(VornUI::FindMapPreview("HarBour"));
    // The last two lead to pictures that do exist, so it is the path in the name that is refused.
    for (const char* Name : {"", "missing", "../private", "../Maps/harbour"})
        EXPECT_FALSE(VornUI::FindMapPreview(Name)) << Name;
}
