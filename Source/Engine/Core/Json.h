#pragma once

#include "Engine/Core/Types.h"

#include <initializer_list>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

// A JSON value. Keys ignore case and keep their order. What is missing or of the wrong type reads as absent, so
// look-ups chain safely: Reply["account"]["xp"].AsInt().value_or(0).
class FJson
{
public:
    enum class EType : uint8
    {
        Null,
        Bool,
        Number,
        String,
        Array,
        Object
    };
    struct FMember;

    FJson() = default;
    FJson(bool bValue);
    template <typename T>
    requires std::is_arithmetic_v<T> FJson(T Value) : Type(EType::Number), Number(static_cast<double>(Value)) {}
    FJson(std::string Value);
    FJson(const char* Value);

    static FJson Array();
    static FJson Array(std::vector<FJson> Elements);
    static FJson Object();
    static FJson Object(std::initializer_list<FMember> Members);

    // Null for text that is not JSON or is nested too deeply; then Error, when given, says where and why.
    static FJson Parse(std::string_view Text, std::string* Error = nullptr);
    static FJson LoadFile(const std::string& Path);
    // An object that the program saved itself (Files::LoadOwnText): null when it is missing, or damaged and set aside.
    static FJson LoadOwnFile(const std::string& Path);
    std::string ToString(bool bPretty = false) const;

    bool IsNull() const { return Type == EType::Null; }
    bool IsArray() const { return Type == EType::Array; }
    bool IsObject() const { return Type == EType::Object; }
    EType GetType() const { return Type; }

    std::optional<bool> AsBool() const;
    // Always finite. The integers are truncated and saturate.
    std::optional<double> AsDouble() const;
    std::optional<int32> AsInt() const;
    std::optional<int64> AsInt64() const;
    std::optional<std::string> AsString() const;

    // Empty for a value of another type.
    const std::vector<FJson>& GetElements() const { return Elements; }
    const std::vector<FMember>& GetMembers() const { return Members; }
    bool Has(std::string_view Key) const;
    const FJson& operator[](std::string_view Key) const;
    const FJson& operator[](int32 Index) const;

    // These turn a null value into an object or an array.
    FJson& Set(std::string_view Key, FJson Value);
    FJson& Add(FJson Value);

private:
    friend class FJsonBuilder;

    EType Type = EType::Null;
    double Number = 0;
    std::string Text;
    std::vector<FJson> Elements;
    std::vector<FMember> Members;
};

struct FJson::FMember
{
    std::string Key;
    FJson Value;
};

// These need FMember to be complete.
inline FJson::FJson(bool bValue) : Type(EType::Bool), Number(bValue) {}
inline FJson::FJson(std::string Value) : Type(EType::String), Text(std::move(Value)) {}
inline FJson::FJson(const char* Value) : FJson(std::string(Value)) {}
