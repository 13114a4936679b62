#pragma once

#include "Menu/VornMenuPage.h"

class AVornGameState;

// The first page of the Esc menu: how the match stands, and the ways on or out.
class SVornMatchPage : public SVornMenuPage
{
public:
    void GoBack() override;

private:
    enum class EButton : uint8
    {
        Resume,
        Settings,
        Prestige,
        Leave,
        Quit,
    };

    FWidgetRef Build() override;
    FWidgetRef MakeMatchBox();
    FWidgetRef MakeClocks();
    FWidgetRef MakeStats();
    FWidgetRef MakeRank();
    FWidgetRef MakeButtons();
    FWidgetRef MakeButton(EButton Button, const char* Label);

    const AVornGameState* GetMatch() const;
    // The player state, if it has an account.
    const AVornPlayerState* GetAccount() const;
    bool IsAvailable(EButton Button) const;
    std::string GetNote(EButton Button) const;
    static std::vector<std::string> GetNotes(EButton Button);
    bool IsArmed(EButton Button) const;
    // The first click arms the button; true for the second.
    bool ConfirmClick(EButton Button);
    void OnClicked(EButton Button);

    EButton HoveredButton = EButton::Resume;
    std::optional<EButton> ArmedButton;
    double ArmedTime = 0;
};
