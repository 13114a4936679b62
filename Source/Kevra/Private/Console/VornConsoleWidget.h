#pragma once

#include "Engine/Widgets/Builders.h"
#include "Engine/World/Object.h"

class AVornPlayerController;

// The panel that drops from the top of the screen: the output so far, an input line, and the commands that fit it.
class SVornConsole : public SCompoundWidget
{
public:
    struct FArguments
    {
        TWeakObjectPtr<AVornPlayerController> Owner;
        // It was opened by a key whose character is still to come.
        bool bDropFirstChar = false;
    };

    void Construct(const FArguments& Arguments);
    void Tick(float DeltaSeconds) override;

    std::shared_ptr<SWidget> GetInputBox() const { return InputBox; }
    // Does not count as typing.
    void SetInputText(const std::string& Text);
    void ExecuteForPlayer(const std::string& Line);

private:
    // Runs while only Tab changes the text.
    struct FTabCycle
    {
        std::vector<std::string> Names;
        int32 Shown = 0;
    };

    // Runs while only Up and Down change the text.
    struct FHistoryWalk
    {
        // 0 is the newest line; -1 is the text that was there before.
        int32 Age = -1;
        std::string SavedText;
    };

    FWidgetRef MakeInputRow();
    void RebuildOutput();
    void RebuildSuggestions();

    void OnInputTextChanged(const std::string& Text);
    void OnInputTextCommitted(const std::string& Text, ETextCommit Cause);
    bool OnInputKeyDown(const FKeyEvent& Event);
    void CompleteCommand();
    void WalkHistory(int32 Step);

    TWeakObjectPtr<AVornPlayerController> Owner;
    bool bDropFirstChar = false;
    double OpenTime = 0;

    std::shared_ptr<SEditableTextBox> InputBox;
    std::shared_ptr<SScrollBox> OutputScroll;
    std::shared_ptr<SVerticalBox> OutputList, SuggestionList;

    int64 ShownPrintedCount = 0;
    FTabCycle Cycle;
    FHistoryWalk Walk;
    bool bSettingText = false;
};
