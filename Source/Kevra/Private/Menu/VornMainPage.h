#pragma once

#include "Menu/VornMenuPage.h"

class SEditableTextBox;
class SVornJoinPanel;
struct FVornPendingMenuMessage;

// The first page of the front end: the player's name, and hosting or joining a match.
class SVornMainPage : public SVornMenuPage
{
public:
    // Also asks for the server list.
    void ShowJoinPanel();
    // Does nothing without a message.
    void ShowFailure(const FVornPendingMenuMessage& Failure);
    // The action of the panel that is shown.
    bool Confirm() override;
    void RefreshPlayerName();

private:
    FWidgetRef Build() override;
    FWidgetRef MakeButtons();
    FWidgetRef MakeHostPanel();
    FWidgetRef MakeNameColumn();
    FWidgetRef MakeNameBadge();
    FWidgetRef MakeNameField();
    FWidgetRef MakeUpdateNotice();

    void SaveFields();
    void HostFromFields();
    void OnNameCommitted(bool bByEnter);
    void OnJoinClicked();
    void OnSettingsClicked();
    void OnQuitClicked();
    void OnDownloadClicked();

    bool bJoinPanel = false;
    std::shared_ptr<SVornJoinPanel> JoinPanel;
    std::shared_ptr<SEditableTextBox> NameBox;
};
