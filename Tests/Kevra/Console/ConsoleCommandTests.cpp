/*
 * Hands typed lines to VornConsoleExecute together with a host that records calls instead of
 * acting on them, then checks the answer lines and the record. The echo of the typed line comes
 * first, followed by an Info or Error line where there is something to say. Comparing the whole
 * record shows that the right call was made once and that a refused line made none. Completion and
 * the log are tested on their own, without a host.
 */
#include "Console/VornConsoleLog.h"
#include "Engine/Core/Text.h"

#include <gmock/gmock.h>

using testing::ElementsAre;
using testing::IsEmpty;

namespace
{
// Writes down what is done to it.
struct FVornFakeConsoleHost : IVornConsoleHost
{
    // The getters return fixed values that no setter changes, so a query has a known answer.
    std::string GetName() const override { return "Player"; }
    FVornRename SetName(const std::string& Name) override
    {
        // The judging is the real one, so the cases test the actual naming rules. An empty name in
        // the result means a refusal, and then nothing is recorded.
        FVornRename Rename = VornJudgeRename(Name);
        Calls += Rename.Name.empty() ? "" : Printf("name=%s", Rename.Name);
        return Rename;
    }
    int32 GetMaxFps() const override { return 0; }
    void SetMaxFps(int32 Limit) override { Calls += Printf("fps=%d", Limit); }
    float GetSensitivity() const override { return 10; }
    void SetSensitivity(float Sensitivity) override { Calls += Printf("mouse=%g", Sensitivity); }
    bool GetDrawFps() const override { return true; }
    void SetDrawFps(bool bDraw) override { Calls += Printf("drawfps=%d", bDraw); }
    bool GetDrawLagometer() const override { return false; }
    void SetDrawLagometer(bool bDraw) override { Calls += Printf("lagometer=%d", bDraw); }
    bool IsConnected() const override { return bConnected; }
    void Connect(const std::string& Address) override { Calls += Printf("connect=%s", Address); }
    bool Reconnect() override
    {
        // Follows bConnected both ways: it records and succeeds, or leaves no trace and returns
        // false, which the console reports as an error.
        Calls += bConnected ? "reconnect" : "";
        return bConnected;
    }
    void Disconnect() override { Calls += "disconnect"; }
    void Quit() override { Calls += "quit"; }

    bool bConnected = false;
    // Calls are appended without a separator, so a second, unwanted call would spoil the
    // comparison.
    std::string Calls;
};
} // namespace

TEST(Console, ACommandIsEchoedCarriedOutAndAnswered)
{
    // Numbers are rounded first and limited afterwards. com_maxfps 124.5 becomes 125 and 0.4
    // becomes 0, which means no limit, but 0.5 rounds to 1 and is then raised to 30. Slashes,
    // backslashes and blanks before the command are skipped, case is ignored, and a comma serves
    // as a decimal point, so the padded "3,5" gives 3.5.
    const struct
    {
        // An empty Answer means that the echo is the whole output. Names are cut by characters,
        // not bytes: Ä counts as one, so it and the 19 letters B to T make up the 20 allowed. A
        // name that had to be changed gives the reason after "because", though moving or dropping
        // a space next to a colour code does not count as a change worth explaining.
        std::string Line, Answer, Calls;
    } Cases[] = {
        {"name", "name is \"Player\"", ""},
        {"\\name \" ^1Red ^7Baron\"", "name set to \"^1Red^7 Baron\"", "name=^1Red^7 Baron"},
        {"name ÄBCDEFGHIJKLMNOPQRSTUVWXYZ",
         "name set to \"ÄBCDEFGHIJKLMNOPQRST\" because a name has at most 20 characters", "name=ÄBCDEFGHIJKLMNOPQRST"},
        {"name (Team) Bob", "name set to \"Bob\" because a name may not look like the server, a bot or team chat",
         "name=Bob"},
        {"name Red  Baron",
         "name set to \"Red Baron\" because a name holds only characters that show, with single spaces "
         "between its words",
         "name=Red Baron"},
        {"name %s%n", "name set to \"%s%n\"", "name=%s%n"},
        {"sensitivity", "sensitivity is 10", ""},
        {"  /\\ Sensitivity \t 3,5 ", "sensitivity set to 3.5", "mouse=3.5"},
        {"sensitivity +99", "sensitivity set to 30 (limit)", "mouse=30"},
        {"sensitivity .1", "sensitivity set to 0.25 (limit)", "mouse=0.25"},
        {"com_maxfps", "com_maxfps is 0 (no limit)", ""},
        {"com_maxfps 124.5", "com_maxfps set to 125", "fps=125"},
        {"com_maxfps 0.4", "com_maxfps set to 0 (no limit)", "fps=0"},
        {"com_maxfps 0.5", "com_maxfps set to 30 (limit)", "fps=30"},
        {"com_maxfps 99999999999999", "com_maxfps set to 1000 (limit)", "fps=1000"},
        {"cg_drawfps", "cg_drawfps is 1", ""},
        {"cg_drawfps 0", "cg_drawfps set to 0", "drawfps=0"},
        {"cg_drawlagometer", "cg_drawlagometer is 0", ""},
        {"cg_drawlagometer 1", "cg_drawlagometer set to 1", "lagometer=1"},
        {"connect 1.2.3.4:28970", "Connecting to 1.2.3.4:28970...", "connect=1.2.3.4:28970"},
        {"reconnect now", "Reconnecting...", "reconnect"},
        {"/disconnect", "", "disconnect"},
        {"QUIT", "", "quit"},
    };
    for (const auto& Case : Cases)
    {
        SCOPED_TRACE(Case.Line);
        FVornFakeConsoleHost Host;
        // Set for all cases, because reconnect is refused without it.
        Host.bConnected = true;
        const std::vector<FVornConsoleLine> Lines = VornConsoleExecute(Case.Line, Host);
        EXPECT_EQ(Host.Calls, Case.Calls);
        ASSERT_EQ(Num(Lines), Case.Answer.empty() ? 1 : 2);
        // The echo keeps slashes, case and inner blanks as typed; just the ends are trimmed.
        EXPECT_EQ(Lines[0].Text, "> " + Str::Trim(Case.Line));
        // Without an answer the last line is the echo itself, so this also checks the kind of a
        // lone echo.
        EXPECT_EQ(Lines.back().Kind, Case.Answer.empty() ? EVornConsoleLineKind::Echo : EVornConsoleLineKind::Info);
        EXPECT_TRUE(Case.Answer.empty() || Lines[1].Text == Case.Answer) << Lines.back().Text;
    }
}

TEST(Console, ARefusedLineSaysWhyAndChangesNothing)
{
    // Far too long for any number type, and long enough to show that answers quote just the start
    // of a word: 32 characters of an unknown command, 64 of an address.
    const std::string Huge(5000, '9');
    const struct
    {
        // All lines of a case must be refused with the same beginning. For the malformed addresses
        // this is just the opening quote, which still tells them apart from a usage line or an
        // unknown command. A sensitivity of 0 is refused, while the small .1 in the test above is
        // raised to the limit.
        std::vector<std::string> Lines;
        std::string AnswerStart;
    } Cases[] = {
        {{"god", "t.MaxFPS 5", "vorn.LagComp 0", "open velden", "%s%n", "\xff\xfe x"}, "Unknown command"},
        {{Huge}, "Unknown command \"" + Huge.substr(0, 32) + "\". Commands: name, sensitivity, com_maxfps, "},
        {{"name ^1", "name \"\"", "name ^1 ^2"}, "A name needs at least one letter or number"},
        {{"name SERVER", "name ^1S^2erver", "name [BOT] SERVER"},
         "A name may not look like the server, a bot or team chat"},
        {{"sensitivity abc", "sensitivity 0", "sensitivity -", "sensitivity 1 2", "sensitivity 1.2.3",
          "sensitivity 1e1", "sensitivity " + Huge},
         "Usage: sensitivity <0.25-30>"},
        {{"com_maxfps -3", "com_maxfps nan"}, "Usage: com_maxfps <0|30-1000>  (0 = no limit)"},
        {{"cg_drawfps 2", "cg_drawfps 1 1"}, "Usage: cg_drawfps <0|1>"},
        {{"cg_drawlagometer x"}, "Usage: cg_drawlagometer <0|1>"},
        {{"connect", "connect a b"}, "Usage: connect <ip[:port]>"},
        {{"connect 1.2.3.4?Password=x", "connect host:99999", "connect :28960", "connect /Game/Maps/X"}, "\""},
        {{"connect " + Huge}, "\"" + Huge.substr(0, 64) + "\" is not a server address"},
        {{"reconnect"}, "No server to reconnect to"},
        {{"disconnect"}, "Not connected to a server"},
    };
    for (const auto& Case : Cases)
        for (const std::string& Line : Case.Lines)
        {
            // Cut short so that a failure does not print 5000 digits.
            SCOPED_TRACE(Line.substr(0, 40));
            // Not connected here, which is what makes reconnect and disconnect fail.
            FVornFakeConsoleHost Host;
            // The echo is at 0. If there were no answer, `at` would throw and fail the test.
            const FVornConsoleLine Answer = VornConsoleExecute(Line, Host).at(1);
            EXPECT_EQ(Answer.Kind, EVornConsoleLineKind::Error);
            EXPECT_THAT(Answer.Text, testing::StartsWith(Case.AnswerStart));
            EXPECT_EQ(Host.Calls, "");
        }

    FVornFakeConsoleHost Host;
    // Once blanks and slashes are gone nothing is left, so there is not even an echo.
    EXPECT_THAT(VornConsoleExecute("  / ", Host), IsEmpty());
}

TEST(Console, OnlyTheFirstWordIsCompleted)
{
    // An empty line fits each of the nine commands.
    EXPECT_EQ(Num(VornConsoleComplete("")), 9);
    EXPECT_THAT(VornConsoleComplete(" /co"), ElementsAre("com_maxfps", "connect"));
    EXPECT_THAT(VornConsoleComplete("REC"), ElementsAre("reconnect"));
    // The space ends the first word, so nothing is offered even though the name before it is
    // complete.
    EXPECT_THAT(VornConsoleComplete("name "), IsEmpty());
    EXPECT_THAT(VornConsoleComplete("t."), IsEmpty());
}

TEST(Console, TheLogDropsItsOldestLinesAndRemembersEachTypedLineOnce)
{
    FVornConsoleLog Log;
    // Prints 201 lines, numbers 0 to 200. The output keeps the last 200 and so begins at 1; the
    // history keeps 50 and begins at 151.
    for (int32 Number = 0; Number <= 200; ++Number)
    {
        Log.Print({std::to_string(Number)});
        Log.Remember(Printf("name %d", Number));
    }
    EXPECT_EQ(Log.GetOutput().front().Text, "1");
    EXPECT_EQ(Log.GetHistory().front(), "name 151");

    // Matches "name 160" once trimmed and with case ignored. The old entry is taken out and the
    // new spelling goes to the end, so the count stays at 50 and the front does not move.
    Log.Remember(" NAME 160 ");
    EXPECT_EQ(Log.GetHistory().front(), "name 151");
    EXPECT_EQ(Log.GetHistory().back(), "NAME 160");
}
