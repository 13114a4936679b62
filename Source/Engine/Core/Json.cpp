/*
 * Builds, reads and changes JSON values in memory; a value keeps its type beside separate stores
 * for number, text, elements and members, and a bool lives in the number. The readers check the
 * type first and answer nullopt or a shared null value, so that chained look-ups run on through
 * what is absent. Reading and replacing by key share one search, and so agree on which of two
 * duplicates counts.
 */
#include "Engine/Core/Json.h"

#include "Engine/Core/Scalar.h"
#include "Engine/Core/Text.h"

#include <algorithm>

namespace
{
const FJson& NullValue()
{
    static const FJson Null;
    return Null;
}

// Of two members with one key, the later counts.
template <typename TMembers>
auto* FindMember(TMembers& Members, std::string_view Key)
{
    const auto Found = std::find_if(Members.rbegin(), Members.rend(),
                                    [Key](const FJson::FMember& Member) { return Str::Equals(Member.Key, Key); });
    return Found == Members.rend() ? nullptr : &*Found;
}
} // namespace

FJson FJson::Array()
{
    return Array({});
}

FJson FJson::Array(std::vector<FJson> Elements)
{
    FJson Json;
    Json.Type = EType::Array;
    Json.Elements = std::move(Elements);
    return Json;
}

FJson FJson::Object()
{
    FJson Json;
    Json.Type = EType::Object;
    return Json;
}

FJson FJson::Object(std::initializer_list<FMember> Members)
{
    FJson Json = Object();
    Json.Members = Members;
    return Json;
}

std::optional<bool> FJson::AsBool() const
{
    return Type == EType::Bool ? std::optional(Number != 0) : std::nullopt;
}

std::optional<double> FJson::AsDouble() const
{
    return Type == EType::Number && std::isfinite(Number) ? std::optional(Number) : std::nullopt;
}

std::optional<int32> FJson::AsInt() const
{
    return AsDouble() ? std::optional(FMath::TruncToInt(Number)) : std::nullopt;
}

std::optional<int64> FJson::AsInt64() const
{
    if (!AsDouble())
        return std::nullopt;
    // 2^63 does not fit in an int64, and casting a double out of range is undefined, so the upper
    // end is tested before the cast. -2^63 fits exactly and serves as the lower bound.
    return Number >= 0x1p63 ? INT64_MAX : static_cast<int64>(std::max(Number, -0x1p63));
}

std::optional<std::string> FJson::AsString() const
{
    return Type == EType::String ? std::optional(Text) : std::nullopt;
}

bool FJson::Has(std::string_view Key) const
{
    return FindMember(Members, Key) != nullptr;
}

const FJson& FJson::operator[](std::string_view Key) const
{
    const FMember* Member = FindMember(Members, Key);
    return Member ? Member->Value : NullValue();
}

const FJson& FJson::operator[](int32 Index) const
{
    return IsValidIndex(Elements, Index) ? Elements[Index] : NullValue();
}

FJson& FJson::Set(std::string_view Key, FJson Value)
{
    // A value of any other type, not only null, is replaced here, and what it held is lost.
    if (!IsObject())
        *this = Object();
    // A member that is found keeps its place and the spelling of its key; only the value changes.
    if (FMember* Member = FindMember(Members, Key))
        Member->Value = std::move(Value);
    else
        Members.push_back({std::string(Key), std::move(Value)});
    return *this;
}

FJson& FJson::Add(FJson Value)
{
    if (!IsArray())
        *this = Array();
    Elements.push_back(std::move(Value));
    return *this;
}
