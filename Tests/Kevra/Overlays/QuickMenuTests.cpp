/*
 * Works the quick menu with number keys in a running round: one key picks a group and the next a
 * line, and the result is read from the chat, the sounds and the weapon slot. The constructor
 * joins and starts the round, so a test begins in play.
 */
#include "OverlayFixture.h"

class QuickMenu : public FOverlayFixture
{
protected:
    QuickMenu()
    {
        Join();
        Match->StartRound({Match->AddStandingBot()});
    }

    void Open()
    {
        Press({EKeys::V});
        Run(0.2);
    }
};

TEST_F(QuickMenu, TwoKeysSendALineToTheTeamAtMostEveryTwoSeconds)
{
    Open();
    Press({EKeys::Two, EKeys::Five});
    EXPECT_FALSE(Controller().QuickMenu);
    Run(1);
    EXPECT_TRUE(Anna->HasChatLine("Grenade!"));
    EXPECT_TRUE(Anna->HasChatLine("(Team) "));

    // About 1.4 s have passed since the first line, less than the two seconds required: the menu
    // closes all the same, but with an error sound and no chat line.
    Open();
    Press({EKeys::Three, EKeys::Nine});
    EXPECT_FALSE(Controller().QuickMenu);
    EXPECT_TRUE(Hears("UI_Error"));
    Run(1);
    EXPECT_FALSE(Anna->HasChatLine("Thank you."));
}

TEST_F(QuickMenu, EscapeLeadsBackAndThenOutWithoutOpeningTheEscMenu)
{
    Press({EKeys::V, EKeys::One});
    Run(0.2);
    // Neither the One right after V nor this Four leaves the first page, whose title still stands.
    Press({EKeys::Four});
    EXPECT_TRUE(Screen().Shows("Say to your team"));
    EXPECT_FALSE(Anna->Viewport().IsInputUIOnly());

    Press({EKeys::One});
    EXPECT_TRUE(Screen().Shows("Follow me!"));
    Press({EKeys::Escape});
    EXPECT_TRUE(Screen().Shows("Say to your team"));
    Press({EKeys::Escape});
    EXPECT_FALSE(Controller().QuickMenu);
    EXPECT_FALSE(Controller().Menu);
}

TEST_F(QuickMenu, ItsNumberKeysDoNotSwitchWeapons)
{
    const int32 Slot = Anna->Character()->Slot;
    Open();
    Press({EKeys::Two});
    // This key sends the line and stays down while the menu closes, so its late release must not
    // switch weapons either.
    Anna->Viewport().HandleKeyDown({EKeys::Two});
    Run(1);
    ASSERT_FALSE(Controller().QuickMenu);
    Anna->Viewport().HandleKeyUp(EKeys::Two);
    Run(0.1);
    EXPECT_EQ(Anna->Character()->Slot, Slot);

    // The counter-check: without the menu the same key does change the slot.
    Press({EKeys::Two});
    Run(1);
    EXPECT_NE(Anna->Character()->Slot, Slot);
}
