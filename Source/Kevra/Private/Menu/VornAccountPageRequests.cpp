/*
 * Checks what the player typed on the account page, starts the request and brings its result back.
 * A Submit method either stops with ShowError or calls BeginRequest, which sets bBusy and returns
 * an FCompletion; when that is called, OnRequestDone clears the flag, stores the outcome and calls
 * Refresh. LoadDevices runs beside this without setting bBusy, and compares RequestsDone to see
 * whether its answer is out of date.
 */
#include "Engine/Core/Text.h"
#include "Menu/VornAccountPage.h"
#include "Sound/VornSounds.h"

namespace
{
// The other rules are the backend's.
constexpr int32 MinLoginNameLength = 3;
constexpr int32 MinPasswordLength = 8;

// Returns null when there is no problem. The length comes first, so "abc" repeated as "abd" is
// reported as too short, not as a mismatch.
const char* FindPasswordProblem(const std::string& Password, const std::string& Repeat)
{
    if (Str::Len(Password) < MinPasswordLength)
        return "Password: at least 8 characters";
    return Password == Repeat ? nullptr : "The passwords don't match";
}
} // namespace

// Fits the requests that give a recovery code and those that do not.
struct SVornAccountPage::FCompletion
{
    // Weak, since a reply may come after the page is gone; it is then dropped.
    std::weak_ptr<SVornAccountPage> Page;

    void operator()(bool bSuccess, const std::string& Message, const std::string& RecoveryCode = {}) const
    {
        if (const auto Self = Page.lock())
            Self->OnRequestDone(bSuccess, Message, RecoveryCode);
    }
};

// Call this after the checks have passed: bBusy stays set until the completion runs, so one that
// is never called leaves the buttons disabled.
SVornAccountPage::FCompletion SVornAccountPage::BeginRequest(const char* Progress)
{
    bBusy = true;
    // Without a progress text the former status line stays until the reply.
    if (Progress)
    {
        Status = Progress;
        bStatusError = false;
    }
    return {WeakThis(this)};
}

void SVornAccountPage::OnRequestDone(bool bSuccess, const std::string& Message, const std::string& RecoveryCode)
{
    bBusy = false;
    // Counted for failures too, so a device list that was asked for earlier is known to be old.
    // The stored list is dropped along with it.
    ++RequestsDone;
    Devices.reset();
    Status = Message;
    bStatusError = !bSuccess;
    // A reply without a code leaves alone one that is still to be shown.
    if (!RecoveryCode.empty())
        RecoveryCodeToShow = RecoveryCode;
    VornSound::PlayUi(bSuccess ? "UI_Confirm" : "UI_Error");
    Refresh();
}

// Sends nothing and ends nothing: bBusy, RequestsDone and the device list stay as they are, and
// Refresh is not called.
void SVornAccountPage::ShowError(std::string Text)
{
    Status = std::move(Text);
    bStatusError = true;
    VornSound::PlayUi("UI_Error");
}

void SVornAccountPage::SubmitNewAccount()
{
    // The button for this is not made by MakeButton, so the flag is tested here; otherwise a
    // second press could start a second registration.
    if (bBusy)
        return;
    FVornBackend::RegisterIfConfigured(BeginRequest("Creating your account..."));
}

void SVornAccountPage::SubmitLogin(const std::string& LoginName, const std::string& Password)
{
    if (LoginName.empty() || Password.empty())
        return ShowError("Enter your login name and password");
    FVornBackend::Login(LoginName, Password, BeginRequest("Signing in..."));
}

void SVornAccountPage::SubmitRecover(const std::string& Code, const std::string& NewPassword)
{
    if (Code.empty())
        return ShowError("Enter your recovery code");
    FVornBackend::Recover(Code, NewPassword, BeginRequest("Checking the code..."));
}

void SVornAccountPage::SubmitSecure(const std::string& LoginName, const std::string& Password,
                                    const std::string& Repeat)
{
    // The checks follow the boxes from the top and stop at the first problem.
    if (Str::Len(LoginName) < MinLoginNameLength)
        return ShowError("Login name: at least 3 characters");
    if (const char* Problem = FindPasswordProblem(Password, Repeat))
        return ShowError(Problem);
    FVornBackend::SetLogin(LoginName, Password, BeginRequest("Securing your account..."));
}

void SVornAccountPage::SubmitChangePassword(const std::string& Current, const std::string& Password,
                                            const std::string& Repeat)
{
    // The current password only has to be there; the minimum length is for the new one.
    if (Current.empty())
        return ShowError("Enter your current password");
    if (const char* Problem = FindPasswordProblem(Password, Repeat))
        return ShowError(Problem);
    FVornBackend::ChangePassword(Current, Password, bSignOutOthers, BeginRequest("Changing your password..."));
}

void SVornAccountPage::SubmitNewCode(const std::string& Password)
{
    if (Password.empty())
        return ShowError("Enter your password");
    FVornBackend::NewRecoveryCode(Password, BeginRequest());
}

void SVornAccountPage::LogOut()
{
    FVornAccountState::RequireSecured(BeginRequest());
}

void SVornAccountPage::SignOutDevice(int32 DeviceId)
{
    FVornBackend::RevokeDevice(DeviceId, BeginRequest());
}

void SVornAccountPage::SignOutOtherDevices()
{
    FVornBackend::RevokeOtherDevices(BeginRequest());
}

void SVornAccountPage::LoadDevices()
{
    bDevicesRequested = true;
    // AskedAfter is the count at the time of asking. Asked at 2 and answered at 3, the list is
    // dropped, because a request has ended in between.
    FVornBackend::ListDevices(
        [Page = WeakThis(this), AskedAfter = RequestsDone](bool bSuccess, const std::vector<FVornDevice>& Listed) {
            const auto Self = Page.lock();
            if (!Self)
                return;
            Self->bDevicesRequested = false;
            // A request that ended since may have signed out a device of this list: ask again.
            if (Self->RequestsDone != AskedAfter)
            {
                // Only if there is a column to fill and no other reply has stored a list
                // meanwhile.
                if (Self->DeviceList && !Self->Devices)
                    Self->LoadDevices();
                return;
            }
            // A failure stores an empty list and not null, so that null keeps meaning "not
            // answered yet".
            Self->Devices =
                std::make_shared<const std::vector<FVornDevice>>(bSuccess ? Listed : std::vector<FVornDevice>());
            if (Self->DeviceList)
                Self->ShowDevices(*Self->Devices);
            // The failure of a request that the player made says more.
            if (!bSuccess && (Self->Status.empty() || !Self->bStatusError))
                Self->ShowError("Could not load your devices");
        });
}
