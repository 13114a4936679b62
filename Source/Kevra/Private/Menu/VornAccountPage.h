#pragma once

#include "Backend/VornAccountState.h"
#include "Menu/VornMenuPage.h"

// Creating, securing and getting back the player's account. What it shows follows the account's state.
class SVornAccountPage : public SVornMenuPage
{
public:
    // A few words on the account, for the settings page.
    static std::string GetAccountStatusText();

    void Open(EVornMenuPage InReturnPage);
    void GoBack() override;
    bool Confirm() override;
    void Tick(float DeltaSeconds) override;

private:
    using FAction = std::function<void()>;

    // ---- The page (VornAccountPage.cpp)
    FWidgetRef Build() override;
    // Makes the content anew, which empties the forms.
    void Refresh();
    FWidgetRef MakeContent();
    FWidgetRef MakeCodeView();
    bool DoesEnterCreateAccount() const;

    // ---- Forms (VornAccountPageForms.cpp)
    FWidgetRef MakeNoAccountForms();
    FWidgetRef MakeUnsecuredForms();
    FWidgetRef MakeSecuredForms();
    FWidgetRef MakeNewPlayerForm();
    FWidgetRef MakeLoginForm();
    FWidgetRef MakeRecoverForm();
    FWidgetRef MakeSecureForm();
    FWidgetRef MakeAdminCodeForm();
    FWidgetRef MakePasswordForm();
    FWidgetRef MakeSignOutOthersToggle();
    FWidgetRef MakeNewCodeForm();
    FWidgetRef MakeDevicesForm();
    FWidgetRef MakeDeviceRow(const FVornDevice& Device);
    FWidgetRef MakeButton(const char* Label, bool bPrimary, FAction OnClick);

    // ---- Requests (VornAccountPageRequests.cpp)
    void SubmitNewAccount();
    void SubmitLogin(const std::string& LoginName, const std::string& Password);
    void SubmitRecover(const std::string& Code, const std::string& NewPassword);
    void SubmitSecure(const std::string& LoginName, const std::string& Password, const std::string& Repeat);
    void SubmitChangePassword(const std::string& Current, const std::string& Password, const std::string& Repeat);
    void SubmitNewCode(const std::string& Password);
    void LogOut();
    void SignOutDevice(int32 DeviceId);
    void SignOutOtherDevices();
    void LoadDevices();
    void ShowDevices(const std::vector<FVornDevice>& Devices);

    struct FCompletion;
    // Marks the page as busy, and gives the completion that ends that.
    FCompletion BeginRequest(const char* Progress = nullptr);
    void OnRequestDone(bool bSuccess, const std::string& Message, const std::string& RecoveryCode);
    void ShowError(std::string Text);

    EVornMenuPage ReturnPage = EVornMenuPage::Main;
    std::shared_ptr<SBox> ContentBox;
    std::shared_ptr<SVerticalBox> DeviceList;
    // What the content was made for.
    EVornAccountState SeenState = EVornAccountState::NoServer;
    std::string SeenLoginName;

    // A request is out, and the buttons wait for it.
    bool bBusy = false;
    std::string Status;
    bool bStatusError = false;
    // Stays until the player says that he has written it down.
    std::string RecoveryCodeToShow;
    bool bSignOutOthers = false;
    // Null until loaded, and again after each request, which may have changed them.
    std::shared_ptr<const std::vector<FVornDevice>> Devices;
    bool bDevicesRequested = false;
    // Counts the requests that have ended, so that a device list asked for before one of them is not taken as current.
    int32 RequestsDone = 0;
};
