#include "Engine/Core/Json.h"

#include "Engine/Core/Files.h"

#include <cmath>
#include <nlohmann/json.hpp>

using FLibraryJson = nlohmann::ordered_json;

// Builds the value straight from the parser's events, which lets it refuse deep nesting before it is built.
class FJsonBuilder final : public FLibraryJson::json_sax_t
{
public:
    FJson Root;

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
    bool parse_error(size_t, const std::string&, const FLibraryJson::exception&) override { return false; }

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

FJson FJson::Parse(std::string_view Text)
{
    FJsonBuilder Builder;
    return FLibraryJson::sax_parse(Text, &Builder) ? std::move(Builder.Root) : FJson();
}

FJson FJson::LoadFile(const std::string& Path)
{
    return Parse(Files::LoadText(Path).value_or(""));
}

std::string FJson::ToString(bool bPretty) const
{
    return ToLibraryJson(*this).dump(bPretty ? 2 : -1, ' ', false, FLibraryJson::error_handler_t::replace);
}
