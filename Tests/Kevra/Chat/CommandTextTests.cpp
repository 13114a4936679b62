/*
 * Tests the text side of chat commands without a running match: splitting a line, resolving its
 * targets, reading and showing lengths of time, suggesting names, completing arguments and loading
 * the settings. Most tests are tables of input and expected text, and results with several fields
 * are joined into one string so that a row can state them all. Splitting and target parsing fix
 * how a typed argument is read, and the completion tests rely on the same reading.
 */
#include "Chat/VornChatSettings.h"
#include "Chat/VornClosestMatch.h"
#include "Chat/VornCommandText.h"
#include "Chat/VornCompletion.h"
#include "Chat/VornTargets.h"
#include "Engine/Core/Text.h"
#include "Support/Engine/Sandbox.h"
#include "Support/Game/ScopedArmory.h"

#include <gmock/gmock.h>

namespace
{
using testing::ElementsAre;

std::string Describe(const FVornTargets& Targets)
{
    // A failed parse shows its error and a group its label, followed by the ids. Single targets
    // have neither, so the leading space is trimmed off.
    std::string Text = Targets.Error + Targets.GroupLabel;
    for (const int32 Id : Targets.Ids)
        Text += Printf(" %d", Id);
    return Str::Trim(Text);
}
} // namespace

TEST(ChatCommands, ALineSplitsIntoItsCommandAndArguments)
{
    // The prefix must open the line and have a word after it; otherwise there is no command to
    // return.
    for (const char* Chat : {"hello !rules", "!", "!   ", "@", ""})
        EXPECT_FALSE(VornSplitCommandLine(Chat)) << Chat;

    const FVornCommandLine Line = VornSplitCommandLine("  @ReName #2 \"New   Name\" ").value();
    EXPECT_TRUE(Line.bPublic);
    EXPECT_EQ(Line.Command, "rename");
    // Rest begins at the argument with that index, keeps the quotes and shrinks runs of spaces to
    // one. Asking past the end gives empty text.
    EXPECT_EQ(Line.Rest(1), "\"New Name\"");
    EXPECT_EQ(Line.Rest(9) + Line.Arg(9), "");
}

TEST(ChatCommands, TargetsAreNamePartsNumbersOrGroups)
{
    const FVornTargetCandidate Players[] = {{11, "^1Bob", EVornTeam::Hunter},
                                            {12, "Bobby^7", EVornTeam::Hunter},
                                            {13, "^4Zed", EVornTeam::Zombie},
                                            {14, "Anna", EVornTeam::Zombie},
                                            {15, "Spec Tator", EVornTeam::Spectator}};
    const struct
    {
        const char* Text;
        bool bGroups;
        int32 Rights;
        // Numbers count places from 1, so #3 is id 13. Colour codes are dropped before matching,
        // which leaves "^1" with nothing to match. A full name beats a partial one: "bob" is Bob
        // alone, while "bo" fits two. Duplicates are dropped, and a player named next to -1 comes
        // first in the list of everyone. The refusals pair with rows at the limit: teams need 40
        // and #-1 needs 100.
        const char* Expected;
    } Cases[] = {
        {"ze", false, 0, "13"},
        {"^1zed", false, 0, "13"},
        {"bob", false, 0, "11"},
        {"bo", false, 0, "2 players match 'bo': Bob, Bobby"},
        {"^1", false, 0, "No player matches '^1'"},
        {" ", false, 0, "Expected a player"},
        {"#3", false, 0, "13"},
        {"#0", false, 0, "No player #0"},
        {"#6", false, 0, "No player #6"},
        {"#,", false, 0, "Expected a number after #"},
        {"#1.5", false, 0, "Identifier after # is not a number"},
        {"#1,3", false, 100, "This command takes one player"},
        {"#-1", false, 100, "This command takes one player, not everyone"},
        {"$allies", false, 100, "This command takes one player, not a team"},
        {"$Allies", true, 40, "allies 11 12"},
        {"$zombies", true, 40, "zombies 13 14"},
        {"$axis", true, 39, "You do not have access to team targets"},
        {"$foo", true, 80, "Expected $allies, $axis, $hunters or $zombies"},
        {"#1,3,1", true, 80, "selected 11 13"},
        {"#1,9", true, 80, "No player #9"},
        {"#-1", true, 99, "You do not have access to #-1"},
        {"#2,-1", true, 100, "everyone 12 11 13 14 15"},
    };
    for (const auto& Case : Cases)
        EXPECT_EQ(Describe(VornParseTarget(Case.Text, Players, Case.bGroups, Case.Rights)), Case.Expected) << Case.Text;
}

TEST(ChatCommands, ListsWrapAndLengthsOfTimeAreReadAndShown)
{
    // "Of: one, twö" is 12 characters but 13 bytes, so it fits only when characters are counted
    // and the comma at the break is not.
    EXPECT_THAT(VornWrapList("Of:", {"one", "twö", "three", "four"}, 12), ElementsAre("Of: one, twö,", "three, four"));
    EXPECT_THAT(VornWrapList("Admins:", {}, 100), ElementsAre("Admins:"));

    // At most two units are shown and the rest is cut off: 187259 seconds are 2 days, 4 hours and
    // 59 seconds. Negative time shows as zero.
    for (const auto& [Seconds, Text] : {std::pair{2710, "45m"}, {11520, "3h 12m"}, {187259, "2d 4h"}, {-5, "0m"}})
        EXPECT_EQ(VornFormatDuration(Seconds), Text);

    // A bare number means minutes, and seconds round up, so 90s gives 2. Negative lengths and
    // unknown units give 0, and a product too large for an int32 stops at its maximum instead of
    // wrapping.
    const std::pair<const char*, int32> Lengths[] = {{"LONG", 600000},
                                                     {"45", 45},
                                                     {"-5", 0},
                                                     {"30s", 1},
                                                     {"90s", 2},
                                                     {"2h", 120},
                                                     {"1.5d", 2160},
                                                     {"1w", 10080},
                                                     {"m", 0},
                                                     {"10y", 0},
                                                     {"-2h", 0},
                                                     {"", 0},
                                                     {"99999999999w", INT32_MAX}};
    for (const auto& [Text, Minutes] : Lengths)
        EXPECT_EQ(VornParseBanMinutes(Text), Minutes) << Text;
}

TEST(ChatCommands, ALooselyTypedNameFindsItsCandidateOrSuggestsSome)
{
    const std::vector<std::string> Weapons = {
        "thompson", "kar98k", "kar98k_scoped", "springfield", "springfield_scoped", "sten", "svt40", "mp40", "colt"};
    // The steps run from strict to loose: the whole name ignoring case, then its beginning, then a
    // part of it. So "kar98k" is not ambiguous with its scoped form, and "s" counts the four names
    // that begin with it but not thompson, which merely contains it.
    const std::pair<const char*, const char*> Cases[] = {
        {"kar98k", "kar98k"},
        {"Springfield", "springfield"},
        {"thom", "thompson"},
        {"kar98kscoped", "kar98k_scoped"},
        {"p4", "mp40"},
        {"s", "4 weapons match 's': springfield, springfield_scoped, sten, svt40"},
        {"thomson", "Unknown weapon 'thomson'. Did you mean: thompson, sten, mp40?"},
        {"", "Unknown weapon ''"},
    };
    for (const auto& [Typed, Expected] : Cases)
    {
        const FVornSuggestion Found = VornSuggestClosest(Typed, Weapons, "weapon");
        // Adding the two strings also checks that the other one is empty, whichever is expected.
        EXPECT_EQ(Found.Match + Found.Error, Expected);
    }
}

TEST(ChatCommands, CompletionOffersWhatFitsTheArgumentAndTheRights)
{
    const FScopedArmory Armory(R"({"Weapons": [{"Id": "Thompson"}, {"Id": "binoculars"}]})");
    const struct
    {
        const char* Line;
        int32 Rights;
        // A null pointer means that no completion is active, and empty text that it is active but
        // has nothing to offer. Names that begin with the typed part come before those that
        // contain it, so Jimbo moves last for "bo". The rows at 79 and 80 show the rights that
        // !give needs.
        const char* Values;
    } Cases[] = {
        {"!kick bo", 80, "Bob Bobby Jimbo"},
        {"@KICK ", 80, "Jimbo Bob Bobby"},
        {"!kick Bobby ", 80, ""},
        {"!kick $", 100, ""},
        {"!give $", 80, "$hunters $zombies $allies $axis"},
        {"!give #", 80, ""},
        {"!give #", 100, "#-1"},
        {"!give Bob ", 80, "thompson"},
        {"!weather au", 40, "auto"},
        {"!settime 1", 40, "12 15 18 21"},
        {"!h ru", 0, "rules rule"},
        {"!setrights Bob m", 80, "mod manager admin highadmin"},
        {"!give bo", 79, nullptr},
        {"!tp Bob more", 80, nullptr},
        {"!kick", 80, nullptr},
        {"kick bo", 80, nullptr},
    };
    for (const auto& Case : Cases)
    {
        const FVornArgCompletion Completion =
            VornCompleteArgument(Case.Line, {{"Jimbo", "^1Bob", "Bobby"}, Case.Rights}, 4);
        EXPECT_EQ(Completion.bActive, Case.Values != nullptr) << Case.Line;
        EXPECT_EQ(Str::Join(Completion.Values, " "), Case.Values ? Case.Values : "") << Case.Line;
    }
}

TEST(ChatCommands, ACompletedNameAlwaysNamesThatSamePlayer)
{
    // The second entry is the word that gets typed for the player. It has to lead back to him
    // alone, without a leading # or $ that would be read as a number or group. "Bob Bob" has no
    // such word, because Bob is the full name of the first player, so his number is used.
    const std::pair<const char*, const char*> NamesAndWords[] = {
        {"^1Bob", "Bob"},  {"Spec Tätor", "Tätor"}, {"#007", "007"}, {"#1", "#4"},
        {"$axis", "axis"}, {"Mr Bob", "Mr"},        {"A1 1", "A1"},  {"Bob Bob", "#8"},
    };
    FVornCompletionContext Context{{}, 100};
    for (const auto& [Name, Word] : NamesAndWords)
        Context.Players.push_back(Name);

    // A limit of 0 offers all candidates, as the count below requires.
    const FVornArgCompletion Completion = VornCompleteArgument("!kick ", Context, 0);
    ASSERT_EQ(Num(Completion.Values), Num(NamesAndWords));
    for (int32 Index = 0; Index < Num(NamesAndWords); ++Index)
        EXPECT_EQ(VornApplyCompletion("!kick ", Completion, Completion.Values[Index]),
                  Printf("!kick %s ", NamesAndWords[Index].second));
    EXPECT_EQ(VornApplyCompletion("!kick tä", VornCompleteArgument("!kick tä", Context, 8), "Spec Tätor"),
              "!kick Tätor ");
}

TEST(ChatCommands, SettingsReplaceTheDefaultsWithinTheirBounds)
{
    const FSandbox Sandbox;
    // Rules are trimmed, empty ones dropped and long ones cut to 200 characters. The Info list
    // holds nothing but an empty entry, so its defaults stay.
    Sandbox.UseGameIni(
        "[Kevra.Chat]\n+Rule=\" Be nice \"\n+Rule=\n+Rule=" + std::string(250, 'x') +
        "\n+Info=\nLineIntervalSeconds=9\nBackendCooldownSeconds=-1\nPushUpSpeed=9000\nClockLabel=CET\n");
    const FVornChatSettings Settings = FVornChatSettings::Load();
    EXPECT_THAT(Settings.Rule, ElementsAre("Be nice", std::string(200, 'x')));
    EXPECT_EQ(Settings.Info, FVornChatSettings().Info);
    // Values out of range move to the nearest bound: 9 becomes 5, -1 becomes 0 and 9000 becomes
    // 5000. The list interval is not set in the file and keeps its default.
    EXPECT_EQ(Settings.LineIntervalSeconds, 5);
    EXPECT_EQ(Settings.ListIntervalSeconds, 0.2);
    EXPECT_EQ(Settings.BackendCooldownSeconds, 0);
    EXPECT_EQ(Settings.PushUpSpeed, 5000);
    EXPECT_EQ(Settings.ClockLabel, "CET");
}
