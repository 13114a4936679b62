/*
 * Holds the chat commands to a ladder of rights. One test sends each command from one level below
 * its own and compares a snapshot of the game before and after; the next sends it from its own
 * level and looks for it in the log. The last test turns to the target, who is spared when his
 * rights are too high for the caller.
 */
#include "Chat/VornCommandTable.h"
#include "ChatFixture.h"

namespace
{
// Each rung lists the commands that need at least its level, with short forms as entries of their
// own. A command added to the game has to be added here too, or the count in the first test no
// longer agrees.
const struct
{
    int32 Level;
    const char* Title;
    const char* Commands;
} Ladder[] = {
    {0, "Guest", "help h players rank top time spec back claimowner rules rule info admins inf b3"},
    {1, "Registered", "rtv callvote yes no stats xlrstats me getuid ks pks prestige playtime"},
    {10, "Infantry",
     "warn mute unmute alias seen kick slay kill endround checkendround weblogin list find maprotation perk cc"},
    {20, "Moderator", "warns wr force tempban tb explode"},
    {40, "Admin", "switch ipban say maps endmap bots settime weather dayspeed saysmall saybold scream shout"},
    {60, "High admin", "ban pushup roll"},
    {80, "Super admin", "tp tphere tpall map unban setrights xp blacklist audit leveltest lt give"},
    {99, "Manager", "addtime addroundtime kickbots"},
    {100, "Owner", "restart origin"},
};

// A line that would do something, were it allowed.
std::string MakeLine(const std::string& Command)
{
    // Only commands that do not start with a player, or need a particular second word, are listed.
    // The others get a player, a number and a reason: kick becomes "!kick bob 5 because", while xp
    // becomes "!xp 2".
    const std::map<std::string, std::string> Arguments = {
        {"callvote", "restart"}, {"addtime", "600"}, {"addroundtime", "600"}, {"map", "yard"},
        {"bots", "9"},           {"settime", "3"},   {"weather", "storm"},    {"dayspeed", "1"},
        {"unban", "2"},          {"xp", "2"},        {"give", "bob mp40"},    {"force", "bob zombie"}};
    const std::string* Special = FindValue(Arguments, Command);
    return Printf("!%s %s", Command, Special ? *Special : "bob 5 because");
}

class CommandRights : public FRankedChatFixture
{
protected:
    // Whatever a command can change or show to others.
    std::string Snapshot() const
    {
        const AVornGameState& State = Game().GetGameState();
        // Time left falls as fast as Now rises, so their sum stays put while the clocks run and
        // moves only when time is added: 600 left at 100 and 590 left at 110 both give 700.
        std::string Text = Printf(
            "%d %d %d %d %d %d %d %f %f %.0f %.0f", Game().Rules.Phase, Game().bMapChanging, Game().Vote.IsRunning(),
            Num(Game().RtvVoters), Num(Game().Mutes), Game().BotFillTarget, State.WeatherTo, State.TodBaseHour,
            State.TodRate, Game().Rules.MapTimeLeft + Game().Rules.Now, Game().Rules.RoundTimeLeft + Game().Rules.Now);
        for (const FVornRulesPlayer& Record : Game().Rules.Players)
        {
            const AVornCharacter& Body = Match.Character(Record.Id);
            Text += Printf("|%d %d %s %s", Record.Team, Record.Deaths, Body.GetWeaponId(0),
                           ToString(Body.GetActorLocation()));
        }
        // Only requests that carry an id are counted, so other traffic with the backend does not
        // change the snapshot.
        for (const FServedRequest& Request : Service->GetRequests())
            if (FJson::Parse(Request.Body).Has("id"))
                Text += "|request";
        return Text + Events() + Chat(Bob) + State.AnnounceText;
    }
};
} // namespace

TEST_F(CommandRights, EachCommandIsRefusedOneLevelBelowItsOwnAndDoesNothing)
{
    // The empty line goes through the same helper as the commands, so that the first snapshot is
    // taken under the same conditions as the later ones.
    Inject(Anna, "");
    const std::string Before = Snapshot();
    int32 Count = 0;
    for (const auto& Rung : Ladder)
    {
        SetRights(Anna, Rung.Level - 1);
        for (const std::string& Command : Str::SplitWords(Rung.Commands))
        {
            ++Count;
            for (const char* Prefix : {"!", "@"})
            {
                // The refusal names the command with ! even when it was typed with @.
                EXPECT_EQ(Inject(Anna, Prefix + MakeLine(Command).substr(1)),
                          Printf("* You need %s rights for !%s", Rung.Title, Command));
                // Stops at the first change, since every later comparison with Before would fail
                // as well and hide the command that caused it.
                ASSERT_EQ(Snapshot(), Before) << Command;
            }
        }
    }
    EXPECT_EQ(Count, Num(VornAllCommands()));
    EXPECT_FALSE(Match.Logged("[command]"));
}

TEST_F(CommandRights, EachCommandIsAcceptedAtItsOwnLevel)
{
    for (const auto& Rung : Ladder)
    {
        SetRights(Anna, Rung.Level);
        for (const std::string& Command : Str::SplitWords(Rung.Commands))
        {
            // The command is sent bare, so it may well answer with its usage; being logged is what
            // shows that it was accepted. One that is still in its waiting time counts too, as the
            // rights were enough to get that far.
            const std::string Answer = Inject(Anna, "!" + Command);
            EXPECT_TRUE(Match.Logged("[command] Anna: !" + Command + (Command == "claimowner" ? " " : "\n")) ||
                        Str::Contains(Answer, "Please wait"))
                << Command;
        }
    }
}

TEST_F(CommandRights, ATargetIsSafeFromEqualOrLowerRights)
{
    const std::vector<std::string> SparesEquals = Str::SplitWords(
        "spec warn warns wr alias seen kick slay kill tp tphere force switch ipban ban setrights audit explode pushup");
    const std::vector<std::string> HitsEquals = Str::SplitWords("mute unmute tempban tb");
    const std::string Refusal = "* That player has the same or higher rights than you";
    SetRights(Anna, 80);
    Inject(Anna, "");
    const std::string Before = Snapshot();

    // Anna has 80. At 81 Bob is out of reach of both groups; at 80 he is still spared by the
    // first, while the second may hit an equal.
    for (const auto& [BobsRights, Commands] : {std::pair{81, SparesEquals}, {81, HitsEquals}, {80, SparesEquals}})
    {
        SetRights(Bob, BobsRights);
        for (const std::string& Command : Commands)
        {
            EXPECT_EQ(Inject(Anna, MakeLine(Command)), Refusal) << Command;
            ASSERT_EQ(Snapshot(), Before) << Command;
        }
    }

    // Nobody outranks himself: Anna may name herself although her rights equal her own.
    EXPECT_THAT(Type(Anna, "!seen anna"), HasSubstr("Anna: last seen"));
    // Bob still has 80 from the last pass, so this is the equal whom a mute does reach. With 79 he
    // can be slain too.
    Type(Anna, "!mute bob");
    EXPECT_TRUE(Game().Mutes.contains(Bob.Id()));
    SetRights(Bob, 79);
    Type(Anna, "!slay bob");
    EXPECT_EQ(Match.Record(Bob.Id()).Deaths, 1);
}
