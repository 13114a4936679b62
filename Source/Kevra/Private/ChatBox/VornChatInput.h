#pragma once

#include "Chat/VornCompletion.h"
#include "Engine/Widgets/Builders.h"
#include "Engine/World/Object.h"
#include "Game/VornChatLine.h"

class AVornPlayerController;

// The box that a player types chat into: the recent lines above it, and below it what a "!" line may become.
class SVornChatInput : public SCompoundWidget
{
public:
    struct FArguments
    {
        TWeakObjectPtr<AVornPlayerController> Owner;
        bool bTeam = false;
    };

    void Construct(const FArguments& Arguments);
    void Tick(float DeltaSeconds) override;

    std::shared_ptr<SWidget> GetInputBox() const { return InputBox; }
    // Counts as typing.
    void SetInputText(const std::string& Text) { InputBox->SetText(Text); }

private:
    FWidgetRef MakeInputRow();
    FLinearColor GetModeColor() const;
    void OnTextCommitted(const std::string& Text, ETextCommit Cause);
    void RebuildHistory();
    TAttribute<FLinearColor> GetBacking(FLinearColor OverTheGame) const;

    bool OnInputKeyDown(const FKeyEvent& Event);
    void RefreshSuggestions();
    void SuggestCommands(std::string_view Typed, int32 Rights);
    void SuggestArguments(const std::string& Line, const FVornCompletionContext& Context);
    // The command names or the argument's values that Tab chooses among.
    const std::vector<std::string>& GetChoices() const;

    TWeakObjectPtr<AVornPlayerController> Owner;
    bool bTeam = false;
    double OpenTime = 0;

    std::shared_ptr<SEditableTextBox> InputBox;
    std::shared_ptr<SVerticalBox> HistoryPanel, SuggestionPanel;
    std::shared_ptr<SScrollBox> HistoryScroll;
    std::shared_ptr<SBorder> HistoryBacking;
    std::vector<FVornChatLine> ShownLines;
    // Over the class menu.
    bool bBacked = false;

    std::vector<std::string> CommandSuggestions;
    FVornArgCompletion Completion;
    int32 Selected = 0;
};
