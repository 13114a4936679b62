/*
 * Lists the actions with two key boxes each and binds what the player presses after a click on
 * one. StartCapture notes the box in Capture; while that is set, a key, mouse button or wheel step
 * goes to ApplyCapturedKey, which empties it and lets FVornKeyBinds::SetKey accept or refuse the
 * key. An accepted change is saved and applied at once. Labels, colours and the status line read
 * this state anew, so no row is rebuilt.
 */
#include "Menu/VornKeyBindsWidget.h"

#include "Engine/Core/Clock.h"
#include "Engine/Core/Printf.h"
#include "Game/VornPlayerController.h"
#include "Player/VornKeyBinds.h"
#include "Sound/VornSounds.h"
#include "Ui/VornUI.h"

#include <utility>

using namespace VornUI;

namespace
{
// A slip of the hand just after the click on a box is not a bind.
constexpr double MouseCaptureDelaySeconds = 0.15;

FWidgetRef MakeGroupHeader(EVornBindGroup Group, bool bFirst)
{
    // Indexed by the group's value, so the names must keep the order of EVornBindGroup, and a new
    // group needs one here.
    constexpr const char* Names[] = {"Movement", "Combat", "Other"};
    return MakeText(Names[size_t(Group)], 12, Palette::Amber).Margin(24, bFirst ? 0 : 31.2, 0, 9.6);
}

// An invalid key stands for a cleared slot. StolenFrom is the id of the action that lost the key,
// or empty if none did.
std::string DescribeChange(std::string_view Id, FKey Key, const std::string& StolenFrom)
{
    if (!Key.IsValid())
        return Printf("Cleared a key for %s.", VornBindLabel(Id));
    if (StolenFrom.empty())
        return Printf("%s is now %s.", VornKeyDisplayName(Key), VornBindLabel(Id));
    return Printf("%s is now %s (taken from %s).", VornKeyDisplayName(Key), VornBindLabel(Id),
                  VornBindLabel(StolenFrom));
}
} // namespace

void SVornKeyBinds::Construct(const FArguments& Arguments)
{
    Owner = Arguments.Owner;
    // During a capture the line shows the prompt and not the error, so it must not be red then.
    const auto StatusColor = [this] { return bStatusError && !Capture ? Palette::Red : Palette::TextSoft; };
    const auto Status = UI::Text([this] { return GetStatusLine(); }, Font(EVornFont::Regular, 17), StatusColor);
    SetContent(UI::Column({UI::ScrollBox().Fill()[MakeList()], Status.Wrap().Margin(24, 16.8, 0, 0)}));
}

FWidgetRef SVornKeyBinds::MakeList()
{
    // The list takes the wheel before the scroll box around it does, or a wheel step could never be bound.
    const auto List = UI::Column().OnWheel([this](const FPointerEvent& Event) { return OnMouseWheel(Event); });
    // Empty at first and so unlike any group: the first action gets a header, without a margin
    // above. The actions of a group must stand together, or its header would appear twice.
    std::optional<EVornBindGroup> Group;
    for (const FVornBindAction& Action : VornBindActions())
    {
        if (Action.Group != Group)
            List.Add(MakeGroupHeader(Action.Group, !Group));
        Group = Action.Group;
        List.Add(MakeRow(Action));
    }
    return List;
}

FWidgetRef SVornKeyBinds::MakeRow(const FVornBindAction& Action)
{
    const auto Fill = [this, Id = Action.Id] {
        return Palette::Text.WithAlpha(Capture && Capture->Id == Id ? 0.07 : 0);
    };
    return UI::Border(Fill).Padding(24, 4.8)[UI::Row({
        UI::Text(std::string(Action.Label), Font(EVornFont::Medium, 20), Palette::Text).AlignMiddle().Fill(),
        MakeKeyBox(Action.Id, 0),
        MakeKeyBox(Action.Id, 1).MarginLeft(14.4),
    })];
}

FWidgetRef SVornKeyBinds::MakeKeyBox(std::string_view Id, int32 Slot)
{
    // The handlers copy the view and not the text, so the ids must live as long as the widget.
    const auto Button = UI::Button(FlatButtonStyle()).Size(204, 45.6).OnClick([=, this] { StartCapture(Id, Slot); });
    const auto IsCapturing = [=, this] { return Capture && Capture->Id == Id && Capture->Slot == Slot; };
    const auto Label = [=]() -> std::string {
        const FKey Key = FVornKeyBinds::GetKey(Id, Slot);
        // The prompt goes before the key, as the old key stays bound until a new one is accepted.
        return IsCapturing() ? "PRESS A KEY" : Key.IsValid() ? VornKeyDisplayName(Key) : "—";
    };
    const auto LabelColor = [=] { return IsCapturing() ? Palette::Amber : Palette::Text; };
    const auto Fill = [IsHovered = Button.HoverQuery()] { return Palette::Text.WithAlpha(IsHovered() ? 0.12 : 0.03); };

    const FBrush Frame = FBrush::RoundedBox(FLinearColor::White, 3.6, Palette::TextFaint, 1.8);
    return Button[UI::Border(Frame, Fill)[UI::Text(Label, Font(EVornFont::Mono, 15), LabelColor).Centered()]];
}

std::string SVornKeyBinds::GetStatusLine() const
{
    if (Capture)
        return Printf("Press a key or mouse button for %s. Esc cancels, Backspace clears.", VornBindLabel(Capture->Id));
    return StatusText.empty() ? "Click a box to change a key. Defaults are the Brant defaults." : StatusText;
}

void SVornKeyBinds::StartCapture(std::string_view Id, int32 Slot)
{
    VornSound::PlayUi("UI_Toggle");
    // Key presses go to the widget with the focus; without this OnKeyDown would not see them.
    TakeKeyboardFocus();
    Capture = FCapture{Id, Slot, FPlatformTime::Seconds()};
}

bool SVornKeyBinds::OnKeyDown(const FKeyEvent& Event)
{
    // Outside a capture the key is left to others. During one each key is taken, even an invalid
    // one, which changes nothing and keeps the capture open.
    if (!Capture)
        return false;
    if (Event.Key == EKeys::Escape)
    {
        Capture.reset();
        VornSound::PlayUi("UI_Back");
    }
    else if (Event.Key == EKeys::BackSpace || Event.Key == EKeys::Delete)
        ApplyCapturedKey({});
    else if (Event.Key.IsValid())
        ApplyCapturedKey(Event.Key);
    return true;
}

bool SVornKeyBinds::OnMouseButtonDown(const FPointerEvent& Event)
{
    // After a click at 10.00 s, a press at 10.10 s is passed on and the capture stays open; one at
    // 10.20 s is bound.
    if (!Capture || FPlatformTime::Seconds() - Capture->StartTime < MouseCaptureDelaySeconds)
        return false;
    ApplyCapturedKey(Event.Button);
    return true;
}

bool SVornKeyBinds::OnMouseWheel(const FPointerEvent& Event)
{
    if (!Capture)
        return false;
    // A step has no button of its own, so its direction is turned into a key; a delta of 0 would
    // count as down.
    ApplyCapturedKey(Event.WheelDelta > 0 ? EKeys::MouseScrollUp : EKeys::MouseScrollDown);
    return true;
}

void SVornKeyBinds::ApplyCapturedKey(FKey Key)
{
    // Capture must be set, which the callers test. It is emptied before the outcome is known, so a
    // refused key ends the capture too and its message can show.
    const FCapture Box = *std::exchange(Capture, std::nullopt);
    std::string StolenFrom;
    if (FVornKeyBinds::SetKey(Box.Id, Box.Slot, Key, &StolenFrom))
    {
        VornSound::PlayUi("UI_Confirm");
        return SaveAndApply(DescribeChange(Box.Id, Key, StolenFrom));
    }
    VornSound::PlayUi("UI_Error");
    StatusText = Printf("%s is reserved (Esc = menu, F10 and ` = console).", VornKeyDisplayName(Key));
    bStatusError = true;
}

void SVornKeyBinds::ResetToDefaults()
{
    // A capture left open would put the next key over the defaults.
    Capture.reset();
    FVornKeyBinds::ResetToDefaults();
    SaveAndApply("All keys are back to the Brant defaults.");
}

void SVornKeyBinds::SaveAndApply(std::string Status)
{
    StatusText = std::move(Status);
    bStatusError = false;
    // The result is not looked at here; the page's title is given FVornKeyBinds::GetSaveError for
    // that. Without a controller the keys are still saved, only not applied.
    FVornKeyBinds::Save();
    if (AVornPlayerController* Controller = Owner.Get())
        Controller->ReapplyKeyBinds();
}
