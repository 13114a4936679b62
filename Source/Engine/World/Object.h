#pragma once

#include "Engine/Core/Types.h"

#include <memory>
#include <typeinfo>

// Outlives its object for as long as a handle refers to it.
struct FObjectLife
{
    uint64 Serial = 0;
    bool bAlive = true;
};

// Whatever a weak handle can refer to. An object is dead from the moment it is destroyed, although its memory stays
// until the end of the frame: a raw pointer is good for the frame, and a handle is good for ever.
class UObject : FNonCopyable
{
public:
    UObject();
    virtual ~UObject();

    bool IsAlive() const { return bAlive; }
    const std::shared_ptr<FObjectLife>& GetLife() const { return Life; }

protected:
    void MarkDead() { bAlive = Life->bAlive = false; }

private:
    std::shared_ptr<FObjectLife> Life;
    // The handles' flag, kept here too: asking an object itself reads no other memory.
    bool bAlive = true;
};

inline bool IsValid(const UObject* Object)
{
    return Object && Object->IsAlive();
}

// Reads as a plain pointer, which is null once the object is dead.
template <typename T>
class TWeakObjectPtr
{
public:
    TWeakObjectPtr() = default;
    TWeakObjectPtr(std::nullptr_t) {}
    template <typename U>
    requires std::is_convertible_v<U*, T*> TWeakObjectPtr(U* InObject)
        : Object(InObject), Life(InObject ? InObject->GetLife() : nullptr)
    {
    }

    T* Get() const { return Life && Life->bAlive ? Object : nullptr; }
    T* operator->() const { return Get(); }
    operator T*() const { return Get(); }
    bool IsValid() const { return Get() != nullptr; }
    void Reset() { *this = {}; }

    // By age, so that the order in a set is the same in every run and does not change when an object dies.
    bool operator<(const TWeakObjectPtr& Other) const { return GetSerial() < Other.GetSerial(); }

private:
    uint64 GetSerial() const { return Life ? Life->Serial : 0; }

    T* Object = nullptr;
    std::shared_ptr<const FObjectLife> Life;
};

template <typename T>
TWeakObjectPtr(T*) -> TWeakObjectPtr<T>;

template <typename TTo, typename TFrom>
auto* Cast(TFrom* Object)
{
    return dynamic_cast<std::conditional_t<std::is_const_v<TFrom>, const TTo, TTo>*>(Object);
}

template <typename TTo, typename TFrom>
auto* Cast(const TWeakObjectPtr<TFrom>& Object)
{
    return Cast<TTo>(Object.Get());
}

// Every class of which the program makes objects, under an id that is the same on every machine.
namespace ObjectClasses
{
bool Register(const std::type_info& Type, std::unique_ptr<UObject> (*Make)());
uint32 GetId(const UObject& Object);
// Null for an unknown id.
std::unique_ptr<UObject> Make(uint32 Id);

template <typename T>
inline const bool bRegistered = Register(typeid(T), []() -> std::unique_ptr<UObject> { return std::make_unique<T>(); });
} // namespace ObjectClasses

// Naming a class here registers it at start-up, so a client can make whatever its server can.
template <typename T>
std::unique_ptr<T> NewObject()
{
    static_cast<void>(&ObjectClasses::bRegistered<T>);
    return std::make_unique<T>();
}

// A class as a value: PawnClass = ClassOf<AMyCharacter>.
template <typename TBase>
using TSubclassOf = std::unique_ptr<TBase> (*)();

template <typename T>
struct TClassOf
{
    template <typename TBase>
    constexpr operator TSubclassOf<TBase>() const
    {
        return []() -> std::unique_ptr<TBase> { return NewObject<T>(); };
    }
};

template <typename T>
constexpr TClassOf<T> ClassOf;
