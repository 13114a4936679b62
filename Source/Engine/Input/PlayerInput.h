#pragma once

#include "Engine/Input/InputAction.h"

#include <array>
#include <span>

class FInputComponent;

// What a key that is already down does to the actions that a change of contexts newly maps it to.
enum class EPressedKeys : uint8
{
    IgnoreUntilReleased,
    Act,
};

// One player's keys and mapping contexts: turns key events into calls of the bound handlers, once a frame.
class FPlayerInput
{
public:
    // Events, from the viewport or injected. A press released within the same frame still counts.
    void InputKey(FKey Key, bool bDown);
    // Raw counts of MouseX or MouseY (positive is up), or steps of MouseWheelAxis, which also tap the two wheel keys.
    void InputAxis(FKey Axis, double Delta);
    // Releases every key; the actions that they held complete on the next tick.
    void FlushPressedKeys();
    bool IsKeyDown(FKey Key) const { return StateOf(Key).bDown; }

    // Higher priorities see a key first. Adding a context again only changes its priority.
    void AddMappingContext(const UInputMappingContext& Context, int32 Priority,
                           EPressedKeys PressedKeys = EPressedKeys::IgnoreUntilReleased);
    void RemoveMappingContext(const UInputMappingContext& Context,
                              EPressedKeys PressedKeys = EPressedKeys::IgnoreUntilReleased);
    bool HasMappingContext(const UInputMappingContext& Context) const;
    void ClearAllMappings();
    // Call after editing an added context, so that keys now down do not start their new actions.
    void RequestRebuildControlMappings(EPressedKeys PressedKeys = EPressedKeys::IgnoreUntilReleased);

    // Calls the handlers of the components in order. Null components are skipped.
    void Tick(std::span<FInputComponent* const> Components);

private:
    struct FKeyState
    {
        bool bDown = false;
        bool bPressPending = false;
        bool bReleasePending = false;
        // What the actions see this frame; it follows bDown by at most one change a frame.
        bool bActive = false;
        bool bBarNewMappings = false;
    };
    struct FContext
    {
        std::weak_ptr<std::vector<FActionKeyMapping>> Mappings;
        int32 Priority = 0;
    };
    struct FLiveMapping
    {
        const UInputAction* Action = nullptr;
        FKey Key;
        bool bBarred = false;
    };
    struct FActionValue
    {
        const UInputAction* Action = nullptr;
        FVector2D Value;
    };

    FKeyState& StateOf(FKey Key) { return Keys[size_t(Key.GetCode())]; }
    const FKeyState& StateOf(FKey Key) const { return Keys[size_t(Key.GetCode())]; }
    void AdvanceKeys();
    FVector2D GetKeyValue(FKey Key) const;
    bool IsBarred(const FActionKeyMapping& Mapping) const;
    std::vector<FActionValue> EvaluateMappings();
    void Dispatch(const FInputComponent& Component, std::span<const FActionValue> Before) const;

    std::array<FKeyState, size_t(EKeys::Count)> Keys;
    FVector2D MouseDelta;
    double WheelDelta = 0;
    std::vector<FContext> Contexts;
    std::vector<FLiveMapping> LiveMappings;
    std::vector<FActionValue> ActiveActions;
};
