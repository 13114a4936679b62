#pragma once

#include "Armory/VornClassEditing.h"
#include "Engine/Core/Clock.h"
#include "Engine/Widgets/Builders.h"
#include "Engine/World/Object.h"

#include <functional>
#include <memory>

class AVornGameState;
class AVornPlayerController;

enum class EVornClassMenuPage : uint8
{
    Choose,
    Edit,
    Category,
    Primary,
    Secondary,
    Perk,
    Character,
    Hat,
    Rename,
};

// Where a player picks the class of his next spawn and edits his custom classes. It is made anew at every opening, and
// each page at every visit. Each topic below has a source file of its own.
class SVornClassMenu : public SCompoundWidget
{
public:
    struct FArguments
    {
        TWeakObjectPtr<AVornPlayerController> Owner;
        // With 0 the menu stays.
        float AutoCloseSeconds = 0;
    };

    // A developer scene that drives the menu once it is built; none in a program without them.
    static std::function<void(const std::shared_ptr<SVornClassMenu>&)>& OnOpenedForScenes();

    void Construct(const FArguments& Arguments);
    void SetPage(EVornClassMenuPage NewPage);
    EVornClassMenuPage GetPage() const { return Page; }

    // Opens the Edit page; anything but an unlocked custom slot is refused with the error sound, and false.
    bool BeginEdit(int32 Slot);
    void OpenCategory(EVornWeaponCategory Category);
    // Saves the edited class with one field changed.
    void Change(FName FVornClassDef::*Field, const FName& Id);
    // Why the last change was refused; empty when it was saved.
    const std::string& GetErrorText() const { return ErrorText; }
    // Stays until a class is chosen or the player spawns.
    void StopCountdown() { AutoCloseDeadline.reset(); }

    void Tick(float DeltaSeconds) override;
    bool SupportsKeyboardFocus() const override { return true; }
    bool OnKeyDown(const FKeyEvent& Event) override;
    bool OnMouseButtonDown(const FPointerEvent& Event) override;
    bool OnMouseMove(const FPointerEvent& Event) override;

private:
    using EPage = EVornClassMenuPage;
    using FAction = std::function<void()>;

    struct FOptionRow
    {
        std::string Key;
        std::string Label;
        std::string Info;
        bool bDimmed = false;
        std::function<bool()> IsSelected = [] { return false; };
        FAction OnClick;
        FAction OnHover = [] {};
        FWidgetRef Extra;
    };

    struct FPageContent
    {
        std::string Eyebrow;
        std::string Title;
        FWidgetRef List;
        FWidgetRef Detail;
        FWidgetRef Hints;
    };

    // ---- The shell
    FWidgetRef BuildPage();
    FWidgetRef MakeRoundBanner() const;
    std::string GetStartsInText() const;
    const AVornGameState* GetMatch() const;
    FVornClassProgress GetProgress() const;
    void RefreshClasses();
    void CloseMenu();

    // ---- Keys, clicks and what they do
    bool IsPastInputGuard() const;
    // Wraps a click, so that the shots of a player under whose mouse the menu has just opened pick nothing.
    FAction Guarded(FAction Action, bool bStopsCountdown = true);
    bool HandleChooseKey(FKey Key);
    // The chat keys open the chat box over the menu.
    bool OpenChatFor(FKey Key);
    bool HandleNumberKey(int32 Position);
    void GoBack();
    void ClickTo(EPage NewPage);
    void SelectSlot(int32 Slot, std::string_view Via);
    void UseKillstreak();
    void TakeKnife();
    void PickWeapon(const FVornWeaponCard& Card);
    void PickPerk(const UVornPerkData& Perk);
    void SetPerkAndApply(const FName& Perk);
    void SetCharacterAndApply(const FName& Skin);
    bool IsCharacterRowSelected(const FName& Skin) const;
    void ConfirmRename();
    void ApplyEdit(const FVornClassDef& Candidate);
    bool IsPerkLocked(const UVornPerkData& Perk) const;

    // ---- The frame that the pages share
    FWidgetRef MakePage(const FPageContent& Content);
    FWidgetRef MakeOptionRow(const FOptionRow& Row);
    FAction WhenPointedAt(FAction OnHover, std::function<bool()> IsHovered);
    FWidgetRef MakeErrorLine() const;
    FWidgetRef MakeAutoCloseLine() const;
    double GetSideMargin() const;
    bool IsNarrowScreen() const;

    // ---- The pages that lead to other pages
    FWidgetRef BuildChoosePage();
    FWidgetRef MakeClassRow(const FVornClassEntry& Entry);
    FWidgetRef MakeEditButton(const FVornClassEntry& Entry);
    FWidgetRef MakeShownClassDetail() const;
    void ShowSlot(int32 Slot);
    FWidgetRef BuildEditPage();
    FWidgetRef BuildCategoryPage();
    FWidgetRef MakeCategoryRow(int32 Position);

    // ---- The pages that change one field
    FWidgetRef BuildWeaponPage();
    std::vector<FVornWeaponCard> GetWeaponChoices() const;
    FWidgetRef MakeWeaponCard(const FVornWeaponCard& Card, int32 Number, bool bSelected);
    FWidgetRef BuildPerkPage();
    FWidgetRef MakePerkRow(const UVornPerkData& Perk, int32 Position);
    FWidgetRef BuildCharacterPage();
    FWidgetRef BuildHatPage();
    FWidgetRef BuildRenamePage();
    FWidgetRef MakeRenameBox();
    std::string GetNameCountText() const;
    // Takes out what a class name may not hold, as it is typed.
    void FilterRenameText(const std::string& Typed);

    TWeakObjectPtr<AVornPlayerController> Owner;
    std::shared_ptr<SBox> ContentBox;
    std::shared_ptr<SWidget> RoundBanner;
    std::shared_ptr<SBox> DetailBox;
    std::shared_ptr<SEditableTextBox> RenameBox;

    EPage Page = EPage::Choose;
    std::vector<FVornClassEntry> Classes;
    // The class whose details the Choose page shows.
    // -1 shows no class.
    int32 ShownSlot = -1;
    int32 EditingSlot = 0;
    // Always as it is stored.
    FVornClassDef EditedClass;
    EVornWeaponCategory CategoryChoice = EVornWeaponCategory::Bolt;
    std::string ErrorText;

    // In platform time.
    const double OpenTime = FPlatformTime::Seconds();
    std::optional<double> AnimStartTime;
    double PageSwitchTime = 0;
    std::optional<double> AutoCloseDeadline;
    bool bInteracted = false;
    // A page that appears under a pointer at rest is not pointed at: its rows answer the pointer once it has moved.
    bool bPointerMoved = false;
    // What the row under the resting pointer does when the pointer moves on it.
    FAction PendingHover;
};
