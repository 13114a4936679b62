/*
 * Reads and merges URL options by splitting the text afresh on each call; reading, testing and
 * merging share one key search, so they agree on which option counts.
 */
#include "Engine/Framework/UrlOptions.h"

#include "Engine/Core/Text.h"

namespace
{
std::optional<std::string> FindOption(std::string_view Options, std::string_view Key)
{
    for (const std::string& Option : Str::Split(Options, "?"))
    {
        // Without "=", substr(0, npos) takes the whole option as the key: "listen" is found, with
        // an empty value.
        const size_t Equals = Option.find('=');
        if (Str::Equals(Option.substr(0, Equals), Key))
            return Equals == std::string::npos ? std::string() : Option.substr(Equals + 1);
    }
    return std::nullopt;
}
} // namespace

bool UrlOptions::HasOption(std::string_view Options, std::string_view Key)
{
    return FindOption(Options, Key).has_value();
}

std::string UrlOptions::ParseOption(std::string_view Options, std::string_view Key)
{
    return FindOption(Options, Key).value_or("");
}

int32 UrlOptions::GetIntOption(std::string_view Options, std::string_view Key, int32 Default)
{
    const std::string Value = ParseOption(Options, Key);
    // An option that is present but empty, as in "?Port=", gives Default too.
    return Value.empty() ? Default : Str::ToInt(Value);
}

std::string UrlOptions::AddMissing(std::string_view Options, std::string_view Defaults)
{
    std::string Result(Options);
    // Keys are tested against Options, not Result, so one repeated in Defaults is appended each
    // time.
    for (const std::string& Option : Str::Split(Defaults, "?"))
        if (!Option.empty() && !HasOption(Options, Option.substr(0, Option.find('='))))
            Result += "?" + Option;
    return Result;
}
