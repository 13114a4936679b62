#include "Engine/Core/Json.h"

#include "Engine/Core/Files.h"
#include "Engine/Core/Text.h"

#include <cmath>
#include <nlohmann/json.hpp>

using FLibraryJson = nlohmann::ordered_json;

// Builds the value straight from the parser's events, which lets it refuse deep nesting before it is built.
class FJsonBuilder final : public FLibraryJson::json_sax_t
{
public:
    FJson Root;
    std::string Error;

    bool null() override { return Place({}); }
    bool boolean(bool bValue) override { return Place(bValue); }
    bool number_integer(int64 Value) override { return Place(Value); }
    bool number_unsigned(uint64 Value) override { return Place(Value); }
    bool number_float(double Value, const std::string&) override { return Place(Value); }
    bool string(std::string& Value) override { return Place(std::move(Value)); }
    bool binary(binary_t&) override { return false; }
    bool start_array(size_t) override { return Open(FJson::Array()); }
    bool start_object(size_t) override { return Open(FJson::Object()); }
    bool end_array() override { return Close(); }
    bool end_object() override { return Close(); }
    bool parse_error(size_t, const std::string&, const FLibraryJson::exception& Exception) override
    {
        // "[json.exception.parse_error.101] parse error at line 1, column 9: syntax error while parsing value -
        // unexpected end of input; expected '[', '{', or a literal" becomes "line 1, column 9: unexpected end of
        // input".
        std::string_view What = Exception.what();
        const size_t Place = What.find(" at ");
        const std::string_view Where = Place == What.npos ? "" : What.substr(Place + 4, What.find(": ") - Place - 4);
        if (const size_t Dash = What.find(" - "); Dash != What.npos)
            What.remove_prefix(Dash + 3);
        Error = Printf("%s%s%s", Where, Where.empty() ? "" : ": ", What.substr(0, What.find("; ")));
        return false;
    }

    bool key(std::string& Key) override
    {
        OpenValues.back().Members.push_back({std::move(Key), {}});
        return true;
    }

private:
    static constexpr size_t MaxDepth = 64;

    bool Place(FJson Value)
    {
        if (OpenValues.empty())
            Root = std::move(Value);
        else if (OpenValues.back().IsArray())
            OpenValues.back().Add(std::move(Value));
        else
            OpenValues.back().Members.back().Value = std::move(Value);
        return true;
    }

    bool Open(FJson Container)
    {
        OpenValues.push_back(std::move(Container));
        if (OpenValues.size() > MaxDepth)
            Error = Printf("nested more than %d deep", MaxDepth);
        return OpenValues.size() <= MaxDepth;
    }

    bool Close()
    {
        FJson Container = std::move(OpenValues.back());
        OpenValues.pop_back();
        return Place(std::move(Container));
    }

    std::vector<FJson> OpenValues;
};

namespace
{
FLibraryJson ToLibraryNumber(double Number)
{
    const bool bWhole = Number == std::trunc(Number) && std::abs(Number) <= 0x1p53;
    return bWhole ? FLibraryJson(static_cast<int64>(Number)) : FLibraryJson(Number);
}

FLibraryJson ToLibraryJson(const FJson& Json)
{
    switch (Json.GetType())
    {
    case FJson::EType::Null: return nullptr;
    case FJson::EType::Bool: return *Json.AsBool();
    case FJson::EType::Number: return ToLibraryNumber(Json.AsDouble().value_or(0));
    case FJson::EType::String: return *Json.AsString();
    case FJson::EType::Array:
    case FJson::EType::Object: break;
    }

    FLibraryJson Container = Json.IsArray() ? FLibraryJson::array() : FLibraryJson::object();
    for (const FJson& Element : Json.GetElements())
        Container.push_back(ToLibraryJson(Element));
    for (const FJson::FMember& Member : Json.GetMembers())
        Container[Member.Key] = ToLibraryJson(Member.Value);
    return Container;
}
} // namespace

FJson FJson::Parse(std::string_view Text, std::string* Error)
{
    FJsonBuilder Builder;
    if (FLibraryJson::sax_parse(Text, &Builder))
        return std::move(Builder.Root);
    if (Error)
        *Error = Builder.Error;
    return FJson();
}

FJson FJson::LoadFile(const std::string& Path)
{
    return Parse(Files::LoadText(Path).value_or(""));
}

FJson FJson::LoadOwnFile(const std::string& Path)
{
    FJson Json;
    const auto FindDamage = [&Json](std::string_view Text) -> std::optional<std::string> {
        std::string Error;
        Json = Parse(Text, &Error);
        if (!Error.empty())
            return Error;
        return Json.IsObject() ? std::nullopt : std::optional<std::string>("not a JSON object");
    };
    return Files::LoadOwnText(Path, FindDamage) ? Json : FJson();
}

std::string FJson::ToString(bool bPretty) const
{
    return ToLibraryJson(*this).dump(bPretty ? 2 : -1, ' ', false, FLibraryJson::error_handler_t::replace);
}
