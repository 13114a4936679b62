#include "Engine/Core/Printf.h"
#include "Engine/Core/Text.h"
#include "Support/Engine/Program.h"

#include <gmock/gmock.h>

namespace
{
FProgram StartBotMatch(int32 Seed)
{
    return FProgram("KevraServer", {"/Game/Maps/VornBase?VornBots=16", "-VornBotsOnly", "-VornBotDebug", "-VornLogHits",
                                    "-FixedStep", "-ExitAfter=120", Printf("-Seed=%d", Seed)});
}

// The whole log without its time stamps: how high each bot stood, where each shot came from and what it hit for how
// much, who killed whom and how the rounds went. Only the lines that tell of the machine itself are left out.
std::vector<std::string> ReadStory(FProgram& Server)
{
    EXPECT_EQ(Server.WaitForExit(4 * FProgram::PatienceSeconds), 0) << Server.GetOutput();
    constexpr std::string_view StampLength = "2026-01-01 00:00:00.000 ";
    std::vector<std::string> Story;
    for (const std::string& Line : Str::SplitLines(Server.GetOutput()))
    {
        const std::string Text = Line.substr(std::min(Line.size(), StampLength.size()));
        if (!Text.starts_with("[net] listening") && !Text.starts_with("[nav]") && !Text.empty())
            Story.push_back(Text);
    }
    return Story;
}
} // namespace

TEST(Replay, TheSameSeedGivesTheSameMatch)
{
    FProgram First = StartBotMatch(7), Again = StartBotMatch(7), Other = StartBotMatch(8);
    const std::vector<std::string> Story = ReadStory(First);
    for (const char* Start : {"[hit]", "[botz]", "[killcam] geen killcam voor", "[bericht] The last hunter has fallen"})
        EXPECT_THAT(Story, testing::Contains(testing::StartsWith(Start)));
    EXPECT_EQ(ReadStory(Again), Story);
    EXPECT_NE(ReadStory(Other), Story);
}
