/*
 * Collects handlers as a list of action, event and function, in the order they were bound.
 * Handlers of either shape are stored as one function type, so whoever walks the list calls them
 * all alike.
 */
#pragma once

#include "Engine/Input/InputAction.h"

#include <functional>
#include <type_traits>

// The handlers of one controller or pawn. A handler takes nothing, or the action's value as an FVector2D.
class FInputComponent
{
public:
    struct FBinding
    {
        const UInputAction* Action = nullptr;
        ETriggerEvent Event = ETriggerEvent::Started;
        std::function<void(FVector2D)> Handler;
    };

    template <class FHandler>
    void BindAction(const UInputAction& Action, ETriggerEvent Event, FHandler Handler)
    {
        // A handler that can be called with nothing is wrapped to drop the value.
        if constexpr (std::is_invocable_v<FHandler>)
            Bindings.push_back({&Action, Event, [Handler](FVector2D) { Handler(); }});
        else
            Bindings.push_back({&Action, Event, std::move(Handler)});
    }

    template <class FOwner, class FMethod>
    void BindAction(const UInputAction& Action, ETriggerEvent Event, FOwner* Owner, FMethod Method)
    {
        // Owner is kept as a plain pointer and must outlive the binding.
        BindAction(Action, Event, std::bind_front(Method, Owner));
    }

    const std::vector<FBinding>& GetBindings() const { return Bindings; }

private:
    std::vector<FBinding> Bindings;
};
