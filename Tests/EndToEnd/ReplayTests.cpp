#include "Engine/Core/Printf.h"
#include "Engine/Core/Text.h"
#include "Support/Engine/Program.h"

#include <gmock/gmock.h>

namespace
{
FProgram StartBotMatch(int32 Seed)
{
    return FProgram("KevraServer", {"/Game/Maps/VornBase?VornBots=16", "-VornBotsOnly", "-VornBotDebug", "-VornLogHits",
                                    "-FixedStep", "-ExitAfter=60", Printf("-Seed=%d", Seed)});
}

// Where the bots went and what they hit, without the time stamps.
std::vector<std::string> ReadStory(FProgram& Server)
{
    EXPECT_EQ(Server.WaitForExit(4 * FProgram::PatienceSeconds), 0) << Server.GetOutput();
    std::vector<std::string> Story;
    for (const std::string& Line : Str::SplitLines(Server.GetOutput()))
        for (const char* Tag : {"[bot", "[hit"})
            if (const size_t Start = Line.find(Tag); Start != std::string::npos)
                Story.push_back(Line.substr(Start));
    return Story;
}
} // namespace

TEST(Replay, TheSameSeedGivesTheSameMatch)
{
    FProgram First = StartBotMatch(7), Again = StartBotMatch(7), Other = StartBotMatch(8);
    const std::vector<std::string> Story = ReadStory(First);
    EXPECT_THAT(Story, testing::Contains(testing::StartsWith("[hit")));
    EXPECT_EQ(ReadStory(Again), Story);
    EXPECT_NE(ReadStory(Other), Story);
}
