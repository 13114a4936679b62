/*
 * Drives the account page of the menu through its texts, buttons and keys, with a fake backend
 * behind it, and checks both what is shown and which requests went out. Screen().Click and its
 * like act at once, without waiting for an answer, which lets a test look at or disturb the page
 * while a request is out; Settle then lets the answer arrive. Launch starts the client anew, and
 * what has been stored carries over, so a second launch shows what was remembered.
 */
#include "Engine/Core/DateTime.h"
#include "MenuFixture.h"

namespace
{
struct AccountPage : FOnlineMenuFixture
{
    void OpenSecured()
    {
        StoreAccount([](FFakeAccount& Account) {
            Account.Login = "jojo";
            Account.Password = "old secret";
        });
        Launch({"-VornMenuPage=settings"});
        EXPECT_SHOWN("Signed in as jojo");
        Click("MANAGE");
    }

    // From the box with this hint on, with Tab between them.
    void FillForm(std::string_view FirstHint, std::vector<std::string> Values)
    {
        Screen().Click(FirstHint);
        for (const std::string& Value : Values)
        {
            Screen().Type(Value);
            Screen().Press(EKeys::Tab);
        }
    }

    // Returns a copy of the first account, so call it again after each step that changes the
    // account.
    FFakeAccount Account() { return Backend.Model()->Accounts.front(); }
};
} // namespace

TEST_F(AccountPage, EnterStartsANewAccountButNotAfterARefusedLogin)
{
    Launch();
    FillForm("Login name", {"jojo", "forgotten"});
    Click("Log in", 1);
    EXPECT_NOT_SHOWN("ENTER");
    // No account has this login, so the login was refused. Enter must not create a new account for
    // someone who has just tried to reach an old one.
    Press(EKeys::Enter);
    EXPECT_THAT(Backend.GetRequests("/api/client/register"), testing::IsEmpty());

    Launch();
    EXPECT_SHOWN("ENTER");
    Press(EKeys::Enter);
    EXPECT_SHOWN("Secure your account");
}

TEST_F(AccountPage, ANewPlayerCreatesSecuresAndRecoversAnAccount)
{
    Launch();
    EXPECT_SHOWN(testing::StartsWith("Welcome. New here?"));
    Screen().Click("New account");
    EXPECT_SHOWN("Creating your account...");
    // The second click comes while the first request is still out, and must not register a second
    // account.
    Click("New account");
    EXPECT_EQ(Num(Backend.GetRequests("/api/client/register")), 1);

    // The blanks around the login are trimmed. The password has exactly 8 characters, the fewest
    // that are accepted.
    FillForm("Login name", {" jojo ", "8 chars!", "8 chars!"});
    Click("Secure account");
    const std::string Code = Account().RecoveryCode;
    EXPECT_EQ(Account().Login, "jojo");
    // Leaving the page does not count as having noted the code: it is shown again until the player
    // confirms it.
    Click("Back");
    Click("SETTINGS");
    Click("MANAGE");
    EXPECT_SHOWN(Code);
    Click("I wrote it down");
    EXPECT_NOT_SHOWN(Code);
    Click("Log out on this PC");

    FillForm("Login name", {"jojo", "forgotten"});
    Click("Log in", 1);
    EXPECT_SHOWN("Wrong login name or password");
    FillForm("XXXX-XXXX-XXXX-XXXX", {Code, "new secret"});
    Click("Recover");
    EXPECT_EQ(Account().Password, "new secret");
    // The account is read again here, since Code holds what was shown before the recovery.
    EXPECT_SHOWN(Account().RecoveryCode);

    Launch({"-VornMenuPage=settings"});
    EXPECT_SHOWN("Signed in as jojo");
}

TEST_F(AccountPage, OpensByItselfOnlyOnce)
{
    Launch();
    EXPECT_SHOWN("ACCOUNT");
    Press(EKeys::Escape);
    EXPECT_SHOWN("HOST GAME");

    // Nor after a match, where it would hide why the player is back.
    Press(EKeys::Enter);
    OpenEscMenu();
    Click("LEAVE GAME");
    Click("LEAVE GAME");
    WaitForFrontEnd();
    EXPECT_SHOWN("HOST GAME");
    EXPECT_NOT_SHOWN("ACCOUNT");
}

// Enter stays with the text box: a form is sent by its button only.
TEST_F(AccountPage, EnterInATextBoxSendsNothing)
{
    Launch();
    FillForm("Login name", {"jojo"});
    // Typed without FillForm, whose closing Tab would take the focus out of the box before Enter
    // is pressed.
    Screen().Type("forgotten");
    Press(EKeys::Enter);
    EXPECT_THAT(Backend.GetRequests("/api/client/login"), testing::IsEmpty());
    EXPECT_THAT(Backend.GetRequests("/api/client/register"), testing::IsEmpty());
}

TEST_F(AccountPage, WhileARequestIsOutOnlyTheButtonsWait)
{
    Launch();
    Screen().Click("New account");
    FillForm("Login name", {"jojo", "forgotten"});
    // Typing still works while the account is being created; only the click on the login button is
    // ignored.
    EXPECT_SHOWN("jojo");
    Screen().Click("Log in", 1);
    Settle();
    EXPECT_THAT(Backend.GetRequests("/api/client/login"), testing::IsEmpty());
    // The answer to the first request still takes the page on to its next step.
    EXPECT_SHOWN("Secure your account");
}

TEST_F(AccountPage, AMistakeInAFormSendsNothing)
{
    const struct
    {
        std::vector<std::string> Typed;
        const char *Button, *Error;
    } Cases[] = {
        {{" jo ", "short"}, "Secure account", "Login name: at least 3 characters"},
        {{"jojo", "sévén77", "sévén77"}, "Secure account", "Password: at least 8 characters"},
        {{"jojo", "password", "Password"}, "Secure account", "The passwords don't match"},
        {{"", "", "", "   "}, "Recover", "Enter your recovery code"},
    };
    StoreAccount();
    Launch({"-VornMenuPage=settings"});
    // Counted after the launch, which may send requests of its own. Opening the page for this
    // account, which has no login yet, must not add any.
    const size_t RequestsBefore = Backend.GetRequests().size();
    for (const auto& Case : Cases)
    {
        Click("MANAGE");
        FillForm("Login name", Case.Typed);
        Click(Case.Button);
        EXPECT_SHOWN(Case.Error);
        Click("Back");
    }
    EXPECT_EQ(Backend.GetRequests().size(), RequestsBefore);
}

TEST_F(AccountPage, ASecuredAccountManagesItsDevicesPasswordAndCode)
{
    OpenSecured();
    // These devices are added after the page was opened, so it has to load its list again to show
    // them.
    for (const char* Label : {"Laptop", "Office"})
        Backend.Model()->IssueToken({.Id = 1}, Label);
    Click("New code");
    // A new code is given only against the password; the first click just asks for it.
    EXPECT_SHOWN("Enter your password");
    Fill("Password", "old secret");
    Click("New code");
    EXPECT_SHOWN(Account().RecoveryCode);
    const std::vector<std::string> Lines = Texts();
    const auto Note = std::ranges::find_if(Lines, [](const std::string& Line) { return Line.starts_with("Write"); });
    ASSERT_NE(Note, Lines.end());
    // The note follows the code at once.
    EXPECT_NEAR(Screen().GetBounds(*Note).Y, Screen().GetBounds(Account().RecoveryCode).GetBottom(), 1);
    Click("I wrote it down");

    EXPECT_SHOWN("Test PC (this PC)");
    // The backend writes its dates with a blank for the "T".
    EXPECT_SHOWN("Last used " + DateTime::FormatLocal(*DateTime::ParseIso8601("2020-01-02T03:04:05Z")));
    // Signs out the first device that offers it, which is Laptop; Office stays, to be signed out
    // by the password change.
    Click("Sign out");
    EXPECT_NOT_SHOWN("Laptop");
    EXPECT_SHOWN("Office");

    FillForm("Current password", {"old secret", "new secret", "new secret"});
    Click("[ ] Sign out my other devices");
    Click("Change password", 1);
    EXPECT_EQ(Account().Password, "new secret");
    EXPECT_NOT_SHOWN("Office");
}

TEST_F(AccountPage, TheDeviceListIsAskedForOnceAtATime)
{
    StoreAccount([](FFakeAccount& Account) { Account.Login = "jojo"; });
    Launch({"-VornMenuPage=settings"});
    // The page is left and opened again before the first answer is in, so the second opening has
    // to make do with the request already out.
    for (const char* Button : {"MANAGE", "Back", "MANAGE"})
        Screen().Click(Button);
    Settle();
    EXPECT_EQ(Num(Backend.GetRequests("/api/client/devices")), 1);
    EXPECT_SHOWN("Test PC (this PC)");
}

TEST_F(AccountPage, AFailedDeviceListIsReported)
{
    // Fails one request only, so opening the page again must ask again instead of keeping the
    // error.
    Backend.Script("/api/client/devices", {500});
    OpenSecured();
    EXPECT_SHOWN("Could not load your devices");
    Click("Back");
    Click("MANAGE");
    EXPECT_SHOWN("Test PC (this PC)");
}

TEST_F(AccountPage, AnAnswerMayOutliveTheMenu)
{
    Launch();
    Screen().Click("New account");
    // Hosting closes the menu while the registration is out. The answer must still reach the
    // account state, which does not belong to the page.
    Controller().HostGame();
    Settle();
    EXPECT_EQ(FVornAccountState::GetState(), EVornAccountState::SignedIn);
}
