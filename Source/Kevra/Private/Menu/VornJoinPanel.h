#pragma once

#include "Engine/Widgets/WidgetBuilder.h"
#include "Engine/World/Object.h"
#include "Menu/VornFailureMessages.h"

class AVornPlayerController;
class SEditableTextBox;
struct FVornServerEntry;

// The server browser, the address and password under it, and the line that says why a join failed.
class SVornJoinPanel : public SCompoundWidget
{
public:
    struct FArguments
    {
        TWeakObjectPtr<AVornPlayerController> Owner;
        // Stores what the player has typed, before the menu is left.
        std::function<void()> SaveFields;
    };

    void Construct(const FArguments& InArguments);

    // As typed.
    std::string GetAddress() const;
    void FocusAddress();
    // The message line's text. The address field keeps what the player typed.
    void ShowFailure(const FVornPendingMenuMessage& NewFailure);
    void JoinFromFields();

private:
    FWidgetRef MakeBrowser();
    FWidgetRef MakeFields();
    FWidgetRef MakeMessageLine();
    FWidgetRef MakeButtons();

    std::string GetMessage() const;
    // The join puts the default port after an address without one.
    bool AddsDefaultPort() const;
    void SelectServer(const FVornServerEntry& Server);
    void JoinServer(const FVornServerEntry& Server);
    void OpenDownload() const;
    // Where Download goes when no release is known; empty when the ini names no such page.
    static std::string GetDownloadPage();

    FArguments Arguments;
    FVornPendingMenuMessage Failure;
    std::shared_ptr<SEditableTextBox> AddressBox, PasswordBox;
};
