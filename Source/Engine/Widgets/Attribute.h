#pragma once

#include <concepts>
#include <functional>
#include <type_traits>

// A widget property: either a value, or a getter that is asked every frame.
template <class T>
class TAttribute
{
public:
    TAttribute() = default;
    TAttribute(T InValue) : Value(std::move(InValue)) {}

    template <class FValue>
    requires(std::constructible_from<T, FValue> && !std::invocable<FValue>) TAttribute(FValue InValue)
        : Value(std::move(InValue))
    {
    }

    template <std::invocable FGetter>
    TAttribute(FGetter InGetter) : Getter(std::move(InGetter))
    {
    }

    T Get() const { return Getter ? Getter() : Value; }

private:
    T Value{};
    std::function<T()> Getter;
};
