/*
 * Reads, checks and orders dotted version numbers, and words the message for a client and server
 * that differ. Comparing accepts malformed text, so VornVersionMismatchText checks both versions
 * before it trusts their order.
 */
#include "Backend/VornVersion.h"

#include "Engine/Core/Ini.h"
#include "Engine/Core/Text.h"

#include <algorithm>

namespace
{
constexpr int32 MaxNumbers = 4;
// At most 999999999 for each number, which fits easily in the int64 used for comparing.
constexpr int32 MaxDigits = 9;

bool IsVersionNumber(const std::string& Text)
{
    return !Text.empty() && Num(Text) <= MaxDigits && std::ranges::all_of(Text, Str::IsDigit);
}

int64 NumberAt(const std::vector<std::string>& Numbers, int32 Index)
{
    // An index past the end gives 0, so "1.2" equals "1.2.0".
    return IsValidIndex(Numbers, Index) && Str::IsNumeric(Numbers[Index]) ? Str::ToInt64(Numbers[Index]) : 0;
}
} // namespace

std::string VornGetProjectVersion()
{
    return Str::Trim(
        Config::Game().GetString("/Script/EngineSettings.GeneralProjectSettings", "ProjectVersion").value_or(""));
}

// Does not trim: a space makes a version invalid here, while VornCompareVersions ignores spaces
// around it.
bool VornIsValidVersion(std::string_view Version)
{
    const std::vector<std::string> Numbers = Str::Split(Version, ".", false);
    return Num(Numbers) <= MaxNumbers && std::ranges::all_of(Numbers, IsVersionNumber);
}

int32 VornCompareVersions(std::string_view A, std::string_view B)
{
    const std::vector<std::string> Left = Str::Split(Str::Trim(A), ".", false);
    const std::vector<std::string> Right = Str::Split(Str::Trim(B), ".", false);
    for (int32 Index = 0; Index < std::max(Num(Left), Num(Right)); ++Index)
    {
        // The first difference decides, by value and not as text: 1.10 is newer than 1.9.
        if (NumberAt(Left, Index) != NumberAt(Right, Index))
            return NumberAt(Left, Index) < NumberAt(Right, Index) ? -1 : 1;
    }
    return 0;
}

bool VornIsVersionFailure(bool bVersionFlag, std::string_view FailureText)
{
    return bVersionFlag || Str::Contains(FailureText, "incompatible version");
}

std::string VornVersionMismatchText(std::string_view ServerVersion, std::string_view ClientVersion,
                                    bool bUpdateAvailable)
{
    const bool bBothValid = VornIsValidVersion(ServerVersion) && VornIsValidVersion(ClientVersion);
    // 0 covers both an unreadable version and equal ones. The text then names no versions and
    // blames neither side.
    const int32 Order = bBothValid ? VornCompareVersions(ServerVersion, ClientVersion) : 0;
    if (Order == 0)
        return bUpdateAvailable ? "This server runs a different version. Download the update."
                                : "This server runs a different version.";
    // The server is older, as with 1.2 against a client's 1.3, so downloading would not help the
    // player.
    if (Order < 0)
        return Printf("This server runs %s, you have %s. The server needs an update.", ServerVersion, ClientVersion);
    return Printf("This server runs %s, you have %s. Download the update.", ServerVersion, ClientVersion);
}
