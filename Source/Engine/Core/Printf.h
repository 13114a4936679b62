#pragma once

#include "Engine/Core/Name.h"

#include <initializer_list>
#include <type_traits>

// One argument of a printf-style message. It refers to text that it does not own.
struct FFormatArg
{
    enum class EKind : uint8
    {
        Signed,
        Unsigned,
        Real,
        Text
    };

    template <typename T>
    requires std::is_integral_v<T> || std::is_enum_v<T> FFormatArg(T Value)
        : Kind(std::is_unsigned_v<T> ? EKind::Unsigned : EKind::Signed), Integer(static_cast<int64>(Value))
    {
    }
    FFormatArg(double Value) : Kind(EKind::Real), Real(Value) {}
    FFormatArg(std::string_view Value) : Text(Value) {}
    FFormatArg(const std::string& Value) : Text(Value) {}
    FFormatArg(const char* Value) : Text(Value) {}
    FFormatArg(const FName& Value) : Text(Value.ToString()) {}

    EKind Kind = EKind::Text;
    int64 Integer = 0;
    double Real = 0;
    std::string_view Text;
};

struct FVector;
// "X=1.000 Y=2.000 Z=3.000"
std::string ToString(const FVector& Vector);

// Never fails: a format that does not fit its arguments comes out as it stands.
std::string FormatArgs(std::string_view Format, std::initializer_list<FFormatArg> Args);

// "%s" takes a std::string, a string view or an FName as it is; "%d" takes any integer, bool or enum.
template <typename... TArgs>
std::string Printf(std::string_view Format, const TArgs&... Args)
{
    return FormatArgs(Format, {FFormatArg(Args)...});
}
