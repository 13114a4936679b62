/*
 * Runs the shell of the class menu: it builds a backdrop, a content box and a round banner once,
 * and then swaps pages inside the content box. SetPage is the one way to another page; it drops
 * what belonged to the old page before the new one is built from the shared members. Tick plays
 * the animations, moves the keyboard focus and closes the menu at its deadline. Data about the
 * match and the classes comes through the owner, and each getter here has a fallback for when it
 * is gone.
 */
#include "Overlays/VornClassMenu.h"

#include "Engine/Core/Printf.h"
#include "Engine/World/World.h"
#include "Game/VornGameState.h"
#include "Game/VornPlayerController.h"
#include "Text/VornColorCodes.h"
#include "Ui/VornGradient.h"
#include "Ui/VornUI.h"

using namespace VornUI;

namespace
{
FWidgetRef MakeBackdrop()
{
    std::vector<FLinearColor> Stops;
    for (const double Alpha : {0.94, 0.86, 0.72, 0.6, 0.5})
        Stops.push_back(Palette::Background.WithAlpha(Alpha));
    return SNew<SVornGradient>({Stops});
}
} // namespace

std::function<void(const std::shared_ptr<SVornClassMenu>&)>& SVornClassMenu::OnOpenedForScenes()
{
    static std::function<void(const std::shared_ptr<SVornClassMenu>&)> Scene;
    return Scene;
}

void SVornClassMenu::Construct(const FArguments& Arguments)
{
    // The owner, the classes and the shown slot are set before SetPage, because the first page is
    // built from them.
    Owner = Arguments.Owner;
    if (Arguments.AutoCloseSeconds > 0)
        AutoCloseDeadline = OpenTime + Arguments.AutoCloseSeconds;
    RefreshClasses();
    if (Owner)
        ShownSlot = Owner->SelectedClass;

    SetContent(UI::Overlay({MakeBackdrop(), UI::Box().Assign(ContentBox), MakeRoundBanner().Assign(RoundBanner)}));
    SetPage(EPage::Choose);
    // Last, so that a scene finds a finished page that it can drive.
    if (OnOpenedForScenes())
        OnOpenedForScenes()(WeakThis(this).lock());
}

void SVornClassMenu::SetPage(EPage NewPage)
{
    // Set before BuildPage, which picks the page by it. Passing the current page is allowed and
    // builds it afresh.
    Page = NewPage;
    PageSwitchTime = FPlatformTime::Seconds();
    bPointerMoved = false;
    // A hover kept for the old page would otherwise run on the first mouse move over the new one.
    PendingHover = {};
    DetailBox.reset();
    RenameBox.reset();
    ContentBox->SetContent(BuildPage());
    // The editor's titles are long enough to reach the middle of the screen.
    RoundBanner->Placement.AlignX = Page == EPage::Choose ? EAlign::Center : EAlign::End;
}

FWidgetRef SVornClassMenu::BuildPage()
{
    switch (Page)
    {
    case EPage::Choose: return BuildChoosePage();
    case EPage::Edit: return BuildEditPage();
    case EPage::Category: return BuildCategoryPage();
    case EPage::Primary:
    case EPage::Secondary: return BuildWeaponPage();
    case EPage::Perk: return BuildPerkPage();
    case EPage::Character: return BuildCharacterPage();
    case EPage::Hat: return BuildHatPage();
    case EPage::Rename: return BuildRenamePage();
    }
    return {};
}

void SVornClassMenu::Tick(float)
{
    const double Now = FPlatformTime::Seconds();
    // Counted from the first tick and not from construction, so time spent before that tick cuts
    // nothing off the animation.
    AnimStartTime = AnimStartTime.value_or(Now);
    PlayOpenAnimation(*this, Now - *AnimStartTime, 0);
    PlayOpenAnimation(*ContentBox, Now - PageSwitchTime, 10);

    // Here and not in SetPage, or the digit that opened the page would be typed into the box.
    if (RenameBox && HasKeyboardFocus())
        RenameBox->TakeKeyboardFocus();

    if (AutoCloseDeadline && Now >= *AutoCloseDeadline)
    {
        AutoCloseDeadline.reset();
        CloseMenu();
    }
}

FWidgetRef SVornClassMenu::MakeRoundBanner() const
{
    const auto ShownInPause = [this] {
        const bool bPause = GetMatch() && GetMatch()->Phase == EVornRoundPhase::Pause;
        // Hit-test invisible, since the banner lies over the page and must not take its clicks.
        return bPause ? EVisibility::HitTestInvisible : EVisibility::Collapsed;
    };
    const auto StartsIn = [this] { return GetStartsInText(); };
    const FWidgetRef Banner = UI::Column({
        UI::Text("NEW ROUND", Font(EVornFont::Display, 56, 10), Palette::Text).AlignCenter(),
        UI::Text(StartsIn, Font(EVornFont::Mono, 13, 300), Palette::TextSoft).AlignCenter().MarginTop(4.8),
    });
    return Banner.Visibility(ShownInPause).AlignTop().Margin(GetSideMargin(), 33.6, GetSideMargin(), 0);
}

std::string SVornClassMenu::GetStartsInText() const
{
    const AVornGameState* Match = GetMatch();
    if (!Match)
        return "STARTS IN 0";
    const double SecondsLeft = FMath::Max(Match->PhaseEndTime - Match->GetServerWorldTimeSeconds(), 0.0);
    // Rounded up, so 2.3 seconds left reads as 3 and 0 appears when the time has run out.
    const std::string StartsIn = Printf("STARTS IN %d", FMath::CeilToInt(SecondsLeft));
    const std::string WhoStarts = StripColorCodes(Match->GetNewRoundBanner());
    return WhoStarts.empty() ? StartsIn : StartsIn + "  ·  " + WhoStarts;
}

const AVornGameState* SVornClassMenu::GetMatch() const
{
    // Null without an owner and also when the world has no such game state, so callers test the
    // result.
    return Owner ? Owner->GetWorld()->GetGameState<AVornGameState>() : nullptr;
}

FVornClassProgress SVornClassMenu::GetProgress() const
{
    return Owner ? Owner->GetClassProgress() : FVornClassProgress();
}

void SVornClassMenu::RefreshClasses()
{
    Classes = Owner ? Owner->GetLocalClasses() : std::vector<FVornClassEntry>();
}

void SVornClassMenu::CloseMenu()
{
    if (Owner)
        Owner->CloseClassMenu();
}
