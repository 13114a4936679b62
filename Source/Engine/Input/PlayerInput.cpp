/*
 * Turns key and mouse events into action values and handler calls, once a frame. Events only set
 * flags and add up movement; Tick then advances the key states, evaluates the contexts from the
 * highest priority down and compares the resulting values with those of the frame before to see
 * which handlers fire. Contexts are held weakly, so the mappings of a destroyed one simply stop
 * counting.
 */
#include "Engine/Input/PlayerInput.h"

#include "Engine/Input/InputComponent.h"

#include <algorithm>
#include <bitset>
#include <utility>

namespace
{
// W with Swizzle turns (1, 0) into (0, 1); S with Swizzle and Negate gives (0, -1).
FVector2D ApplyModifiers(FVector2D Value, std::span<const EInputModifier> Modifiers)
{
    for (const EInputModifier Modifier : Modifiers)
        Value = Modifier == EInputModifier::Swizzle ? FVector2D(Value.Y, Value.X) : -Value;
    return Value;
}

// Null when the action has no entry. The pointer is good only until Values grows.
template <class FValues>
auto* FindAction(FValues& Values, const UInputAction* Action)
{
    const auto Found = std::ranges::find_if(Values, [Action](const auto& Entry) { return Entry.Action == Action; });
    return Found == Values.end() ? nullptr : &*Found;
}

// A value that is not zero for two frames and then zero fires Started and Triggered, then
// Triggered, then Completed.
bool Fires(ETriggerEvent Event, bool bWasActive, bool bIsActive)
{
    switch (Event)
    {
    case ETriggerEvent::Started: return bIsActive && !bWasActive;
    case ETriggerEvent::Triggered: return bIsActive;
    case ETriggerEvent::Completed: return bWasActive && !bIsActive;
    }
    return false;
}
} // namespace

void FPlayerInput::InputKey(FKey Key, bool bDown)
{
    FKeyState& State = StateOf(Key);
    // Repeated events for a key that is already in that state are ignored, so auto-repeat does not
    // press it again.
    if (!Key.IsValid() || State.bDown == bDown)
        return;
    State.bDown = bDown;
    (bDown ? State.bPressPending : State.bReleasePending) = true;
}

void FPlayerInput::InputAxis(FKey Axis, double Delta)
{
    if (Axis == EKeys::MouseX)
        MouseDelta.X += Delta;
    else if (Axis == EKeys::MouseY)
        MouseDelta.Y += Delta;
    else if (Axis == EKeys::MouseWheelAxis && Delta != 0)
    {
        WheelDelta += Delta;
        const FKey Step = Delta > 0 ? EKeys::MouseScrollUp : EKeys::MouseScrollDown;
        // The pending press makes this tap visible for one frame. Several steps within a frame
        // make one tap, while WheelDelta counts them all.
        InputKey(Step, true);
        InputKey(Step, false);
    }
}

void FPlayerInput::FlushPressedKeys()
{
    for (FKeyState& State : Keys)
    {
        State.bDown = State.bPressPending = false;
        // Set for idle keys too, where AdvanceKeys clears it without effect. ActiveActions is left
        // alone, so that the next tick still sees what has to complete.
        State.bReleasePending = true;
    }
    MouseDelta = {};
    WheelDelta = 0;
}

void FPlayerInput::AddMappingContext(const UInputMappingContext& Context, int32 Priority, EPressedKeys PressedKeys)
{
    // Besides dropping an earlier entry, this bars keys that are now down from the new mappings,
    // unless PressedKeys is Act.
    RemoveMappingContext(Context, PressedKeys);
    // Keeps the list sorted from high to low. Among equals the one added first stays ahead: adding
    // 3 to 5, 3, 1 puts it after the old 3.
    const auto Lower = std::ranges::find_if(Contexts, [Priority](const FContext& C) { return C.Priority < Priority; });
    Contexts.insert(Lower, {Context.Mappings, Priority});
}

void FPlayerInput::RemoveMappingContext(const UInputMappingContext& Context, EPressedKeys PressedKeys)
{
    std::erase_if(Contexts,
                  [&](const FContext& C) { return C.Mappings.expired() || C.Mappings.lock() == Context.Mappings; });
    RequestRebuildControlMappings(PressedKeys);
}

bool FPlayerInput::HasMappingContext(const UInputMappingContext& Context) const
{
    return std::ranges::any_of(Contexts, [&](const FContext& C) { return C.Mappings.lock() == Context.Mappings; });
}

void FPlayerInput::ClearAllMappings()
{
    Contexts.clear();
}

void FPlayerInput::RequestRebuildControlMappings(EPressedKeys PressedKeys)
{
    if (PressedKeys == EPressedKeys::IgnoreUntilReleased)
        for (FKeyState& State : Keys)
            State.bBarNewMappings |= State.bDown;
}

void FPlayerInput::Tick(std::span<FInputComponent* const> Components)
{
    AdvanceKeys();
    // EvaluateMappings runs before the exchange, so Before receives last frame's values and
    // ActiveActions the new ones.
    const std::vector<FActionValue> Before = std::exchange(ActiveActions, EvaluateMappings());

    // Cleared before any handler runs, so that movement a handler injects, or a bar it sets by
    // changing contexts, lasts into the next tick.
    MouseDelta = {};
    WheelDelta = 0;
    for (FKeyState& State : Keys)
        State.bBarNewMappings = false;

    for (const FInputComponent* Component : Components)
        if (Component)
            Dispatch(*Component, Before);
}

void FPlayerInput::AdvanceKeys()
{
    for (FKeyState& State : Keys)
    {
        // A key that went up and down again within one frame shows its release now and its press in the next.
        if (State.bActive && State.bReleasePending)
            State.bActive = State.bReleasePending = false;
        else
        {
            // A press and release between two ticks gives active now, with the release left
            // pending, and inactive in the next tick.
            State.bActive = State.bDown || State.bPressPending;
            State.bPressPending = false;
            State.bReleasePending = State.bActive && !State.bDown;
        }
    }
}

FVector2D FPlayerInput::GetKeyValue(FKey Key) const
{
    switch (Key.GetCode())
    {
    case EKeys::Mouse2D: return MouseDelta;
    case EKeys::MouseX: return {MouseDelta.X, 0};
    case EKeys::MouseY: return {MouseDelta.Y, 0};
    case EKeys::MouseWheelAxis: return {WheelDelta, 0};
    default: return {StateOf(Key).bActive ? 1.0 : 0.0, 0};
    }
}

bool FPlayerInput::IsBarred(const FActionKeyMapping& Mapping) const
{
    const FKeyState& State = StateOf(Mapping.Key);
    if (!State.bActive)
        return false;
    // A mapping that was live last frame keeps its verdict while the key is held: a working one
    // goes on, a barred one stays barred until release. Only new pairs of action and key heed the
    // bar.
    for (const FLiveMapping& Live : LiveMappings)
        if (Live.Action == Mapping.Action && Live.Key == Mapping.Key)
            return Live.bBarred;
    return State.bBarNewMappings;
}

std::vector<FPlayerInput::FActionValue> FPlayerInput::EvaluateMappings()
{
    std::vector<FLiveMapping> Live;
    std::vector<FActionValue> Values;
    std::bitset<size_t(EKeys::Count)> Consumed;
    for (const FContext& Context : Contexts)
    {
        const auto Mappings = Context.Mappings.lock();
        if (!Mappings)
            continue;

        // Consumption counts from the next context on, so two mappings of one key within the same
        // context both get it.
        const auto ConsumedAbove = Consumed;
        for (const FActionKeyMapping& Mapping : *Mappings)
        {
            const size_t KeyIndex = size_t(Mapping.Key.GetCode());
            if (ConsumedAbove[KeyIndex])
                continue;
            // Set even when the mapping is barred or its key is up: the key stays hidden from the
            // contexts below.
            if (Mapping.bConsumeInput)
                Consumed.set(KeyIndex);

            Live.push_back({Mapping.Action, Mapping.Key, IsBarred(Mapping)});
            if (Live.back().bBarred)
                continue;
            const FVector2D Value = ApplyModifiers(GetKeyValue(Mapping.Key), Mapping.Modifiers);
            if (FActionValue* Sum = FindAction(Values, Mapping.Action))
                Sum->Value += Value;
            else
                Values.push_back({Mapping.Action, Value});
        }
    }
    // Replaced only now, because IsBarred reads last frame's list during the loop.
    LiveMappings = std::move(Live);
    // Opposite keys cancel out: W and S together give (0, 1) + (0, -1), and the action counts as
    // inactive.
    std::erase_if(Values, [](const FActionValue& Entry) { return Entry.Value.IsZero(); });
    return Values;
}

void FPlayerInput::Dispatch(const FInputComponent& Component, std::span<const FActionValue> Before) const
{
    // By index, and through a copy, because a handler may change the bindings.
    for (size_t Index = 0; Index < Component.GetBindings().size(); ++Index)
    {
        const FInputComponent::FBinding& Binding = Component.GetBindings()[Index];
        const FActionValue* Now = FindAction(ActiveActions, Binding.Action);
        if (Fires(Binding.Event, FindAction(Before, Binding.Action), Now))
            std::function(Binding.Handler)(Now ? Now->Value : FVector2D());
    }
}
