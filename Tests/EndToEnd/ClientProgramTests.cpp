#include "Engine/Assets/Texture.h"
#include "Support/Engine/Program.h"
#include "Support/Engine/VirtualDisplay.h"

#include <gmock/gmock.h>

#include <chrono>
#include <thread>

using testing::HasSubstr;
using testing::Not;

namespace
{
TEST(ClientProgram, DrawsOffScreenWithoutAnErrorAndExits)
{
    FProgram Client("Kevra", {"-ResX=320", "-ResY=180", "-FixedStep", "-ExitAfter=0.2"});
    EXPECT_EQ(Client.WaitForExit(), 0) << Client.GetOutput();
    EXPECT_THAT(Client.GetOutput(), HasSubstr(" quality on "));
    EXPECT_THAT(Client.GetOutput(), Not(HasSubstr("[render] shader")));
}

TEST(ClientProgram, SaysSoWhenThereIsNoDisplay)
{
    FProgram Client("Kevra", {}, {"DISPLAY="});
    EXPECT_EQ(Client.WaitForExit(), 1);
    EXPECT_THAT(Client.GetOutput(), HasSubstr("Cannot open a window: there is no display"));
}

TEST(ClientProgram, APlayerClicksAClassAndTakesAScreenshot)
{
    const FVirtualDisplay Display;
    FProgram Client("Kevra", {"/Game/Maps/VornBase", "-VornNoMenu", "-VornNoJoinOverlay"},
                    {"DISPLAY=" + Display.GetName()});
    ASSERT_TRUE(Client.WaitForOutput("Pick a class")) << Client.GetOutput();

    // The menu ignores what comes in its first 0.3 s, which may be meant for the screen before. The first frame may
    // still be drawn after that, and then the client reads this click together with its getting the focus.
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    ASSERT_TRUE(Display.Do("mousemove 200 187 click 1"));
    ASSERT_TRUE(Client.WaitForOutput("'Light Gunner'")) << Client.GetOutput();
    ASSERT_TRUE(Display.Do("key F12"));
    ASSERT_TRUE(Client.WaitForOutput("screenshot saved")) << Client.GetOutput();

    const UTexture2D* Picture = LoadTextureFile(Client.GetSavedDir() + "/Screenshots/Screenshot00000.png");
    ASSERT_TRUE(Picture);
    EXPECT_EQ(Picture->Width, 1280);
    EXPECT_GT(std::set(Picture->Pixels.begin(), Picture->Pixels.end()).size(), 100u) << "the picture is blank";
}
} // namespace
