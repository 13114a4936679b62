/*
 * Turns text into JSON values and back by way of the nlohmann library, and loads such values from
 * files. For parsing, the builder keeps the containers that are still open on a stack; a finished
 * value goes into the innermost one, or becomes the root when none is open. An event that returns
 * false ends the parse, and the caller gets null and the builder's error. Writing copies the value
 * recursively into the library's own type and dumps that.
 */
#include "Engine/Core/Json.h"

#include "Engine/Core/Files.h"
#include "Engine/Core/Text.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

using FLibraryJson = nlohmann::ordered_json;

// Builds the value straight from the parser's events, which lets it refuse deep nesting before it is built.
class FJsonBuilder final : public FLibraryJson::json_sax_t
{
public:
    explicit FJsonBuilder(std::string_view InText) : Text(InText) {}

    FJson Root;
    std::string Error;

    bool null() override { return Place({}); }
    bool boolean(bool bValue) override { return Place(bValue); }
    // Integers are kept as doubles too, so one beyond 2^53 may be rounded: 9007199254740993
    // becomes 9007199254740992.
    bool number_integer(int64 Value) override { return Place(Value); }
    bool number_unsigned(uint64 Value) override { return Place(Value); }
    bool number_float(double Value, const std::string&) override { return Place(Value); }
    bool string(std::string& Value) override { return Place(std::move(Value)); }
    bool binary(binary_t&) override { return false; }
    bool start_array(size_t) override { return Open(FJson::Array()); }
    bool start_object(size_t) override { return Open(FJson::Object()); }
    bool end_array() override { return Close(); }
    bool end_object() override { return Close(); }
    bool parse_error(size_t Position, const std::string&, const FLibraryJson::exception& Exception) override
    {
        // "[json.exception.parse_error.101] parse error at line 1, column 9: syntax error while parsing value -
        // unexpected end of input; expected '[', '{', or a literal" becomes "line 1, column 9: unexpected end of
        // input", and "[json.exception.out_of_range.406] number overflow parsing '1e400'" becomes "line 1, column 6:
        // number overflow parsing '1e400'".
        std::string_view What = Exception.what();
        if (const size_t Name = What.find("] "); What.starts_with('[') && Name != What.npos)
            What.remove_prefix(Name + 2);
        // Worked out beforehand for messages that name no place; one that the message does name
        // replaces it below.
        std::string Where = DescribePlace(Position);
        if (const size_t Place = What.find(" at line "); Place != What.npos)
        {
            const size_t End = What.find(": ", Place);
            // Place + 4 skips " at ". If no ": " follows, End is npos: substr then takes all the
            // rest, and the message is left empty.
            Where = What.substr(Place + 4, End - Place - 4);
            What.remove_prefix(End == What.npos ? What.size() : End + 2);
        }
        if (const size_t Dash = What.find(" - "); Dash != What.npos)
            What.remove_prefix(Dash + 3);
        Error = Printf("%s: %s", Where, What.substr(0, What.find("; ")));
        return false;
    }

    bool key(std::string& Key) override
    {
        // The member waits with a null value until Place fills it in. Containers nested in it are
        // pushed and popped meanwhile, so it is again the last member of the top object by then.
        // Duplicate keys are both kept, as nothing is searched here.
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
        // 64 open containers are accepted; the 65th sets the error and ends the parse.
        if (OpenValues.size() > MaxDepth)
            Error = Printf("nested more than %d deep", MaxDepth);
        return OpenValues.size() <= MaxDepth;
    }

    bool Close()
    {
        // Taken off the stack before it is placed, so that Place sees its parent on top, or an
        // empty stack if this was the root.
        FJson Container = std::move(OpenValues.back());
        OpenValues.pop_back();
        return Place(std::move(Container));
    }

    // Where the parser stopped, Position characters in, as the library's own messages say it.
    std::string DescribePlace(size_t Position) const
    {
        const std::string_view Read = Text.substr(0, Position);
        const size_t LineStart = Read.rfind('\n') + 1;
        return Printf("line %d, column %d", std::ranges::count(Read, '\n') + 1, Read.size() - LineStart);
    }

    // Only a view: the parsed text must outlive the builder.
    std::string_view Text;
    std::vector<FJson> OpenValues;
};

namespace
{
FLibraryJson ToLibraryNumber(double Number)
{
    // Whole numbers are written as integers, 5 and not 5.0. The bound keeps to the range where a
    // double holds every integer exactly, and the cast within int64.
    const bool bWhole = Number == std::trunc(Number) && std::abs(Number) <= 0x1p53;
    return bWhole ? FLibraryJson(static_cast<int64>(Number)) : FLibraryJson(Number);
}

FLibraryJson ToLibraryJson(const FJson& Json)
{
    switch (Json.GetType())
    {
    case FJson::EType::Null: return nullptr;
    case FJson::EType::Bool: return *Json.AsBool();
    // An infinity or NaN reads as absent and is written as 0.
    case FJson::EType::Number: return ToLibraryNumber(Json.AsDouble().value_or(0));
    case FJson::EType::String: return *Json.AsString();
    case FJson::EType::Array:
    case FJson::EType::Object: break;
    }

    FLibraryJson Container = Json.IsArray() ? FLibraryJson::array() : FLibraryJson::object();
    for (const FJson& Element : Json.GetElements())
        Container.push_back(ToLibraryJson(Element));
    // Of members with exactly the same key the last value is written; keys that differ only in
    // case are all written.
    for (const FJson::FMember& Member : Json.GetMembers())
        Container[Member.Key] = ToLibraryJson(Member.Value);
    return Container;
}
} // namespace

FJson FJson::Parse(std::string_view Text, std::string* Error)
{
    FJsonBuilder Builder(Text);
    if (FLibraryJson::sax_parse(Text, &Builder))
        return std::move(Builder.Root);
    // Written on failure only, so a caller that tells the outcomes apart by it must pass in an
    // empty string.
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
    // Keeps the value that it parses, so that accepted text need not be parsed again. Text such as
    // [1] is valid JSON but counts as damage, since an object is expected.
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
    // An indent of -1 puts all on one line. Bytes that are not UTF-8 are written as U+FFFD, where
    // the library would throw by default.
    return ToLibraryJson(*this).dump(bPretty ? 2 : -1, ' ', false, FLibraryJson::error_handler_t::replace);
}
