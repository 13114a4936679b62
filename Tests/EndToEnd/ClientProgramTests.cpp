#include "Support/Engine/Program.h"

#include <gmock/gmock.h>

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
} // namespace
