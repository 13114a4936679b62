/*
 * Finds out once per process whether a newer release exists, and guards the link to it.
 * CheckLatest asks the backend, ParseLatest turns the body into a release or refuses it, and
 * ApplyLatest stores it and compares it with the game's own version. The result sits in variables
 * shared by the whole process; until a release is applied they hold an empty one and no update.
 * Links are checked when parsed and again when opened, since OpenDownload also takes addresses
 * from its caller.
 */
#include "Backend/VornUpdate.h"

#include "Backend/VornBackend.h"
#include "Backend/VornVersion.h"
#include "Engine/Core/CommandLine.h"
#include "Engine/Core/Ini.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Text.h"
#include "Engine/Framework/Platform.h"
#include "Engine/Http/Http.h"

#include <utility>

namespace
{
constexpr double CheckTimeoutSeconds = 3;
constexpr int32 MaxReplyLength = 16384;
constexpr int32 MaxMessageLength = 200;
constexpr int32 MaxUrlLength = 500;
// Also keeps the size well inside int64 when it is converted from a double.
constexpr double MaxDownloadBytes = 1e12;
constexpr size_t BucketIdDigits = 32;

FVornUpdateInfo Latest;
bool bUpdateAvailable = false;
bool bCheckStarted = false;

// Lower case and trimmed, because the hosts are compared exactly with what HttpsHost returns.
// Blank entries are dropped.
std::vector<std::string> GetTrustedHosts()
{
    std::vector<std::string> Hosts = Config::Game().GetArray("Kevra", "UpdateHost");
    for (std::string& Host : Hosts)
        Host = Str::ToLower(Str::Trim(Host));
    std::erase(Hosts, "");
    return Hosts;
}

// Anybody can rent a bucket of this form, so it is trusted only where the ini asks for that.
bool IsTrustedBucket(std::string_view Host)
{
    const std::string Prefix = Config::Game().GetString("Kevra", "UpdateBucketPrefix").value_or("");
    const std::string Suffix = Config::Game().GetString("Kevra", "UpdateBucketSuffix").value_or("");
    // Without a suffix in the ini no bucket is trusted. The exact length keeps prefix and suffix
    // from overlapping: with 4 and 12 characters around the id, a host must have 48.
    if (Suffix.empty() || Host.size() != Prefix.size() + BucketIdDigits + Suffix.size())
        return false;
    // The id may hold only lower-case hex digits; HttpsHost has already lowered the host.
    return Str::StartsWith(Host, Prefix) && Str::EndsWith(Host, Suffix) &&
           Host.substr(Prefix.size(), BucketIdDigits).find_first_not_of("0123456789abcdef") == Host.npos;
}

// Uses the first trusted host, so that the link passes IsAllowedUrl. Without hosts the link is
// empty and cannot be opened.
FVornUpdateInfo MakeTestRelease(const std::string& Version)
{
    const std::vector<std::string> Hosts = GetTrustedHosts();
    return {.Version = Version,
            .Url = Hosts.empty() ? "" : Printf("https://%s/", Hosts.front()),
            .Message = "Test release from -VornTestLatest."};
}

// A version sent as the number 1.2 is read as text too. Other types give empty text, which the
// callers treat as missing.
std::string TrimmedText(const FJson& Value)
{
    return Str::Trim(Value.AsDouble() ? Value.ToString() : Value.AsString().value_or(""));
}
} // namespace

void FVornUpdate::CheckLatest()
{
    if (std::exchange(bCheckStarted, true))
        return;

    if (const std::optional<std::string> TestVersion = CommandLine::GetValue<"VornTestLatest">())
    {
        // An invalid test version ends the check: the backend is not asked instead.
        if (VornIsValidVersion(*TestVersion))
            ApplyLatest(MakeTestRelease(*TestVersion));
    }
    else if (FVornBackend::IsConfigured())
    {
        FHttpRequest Request{.Url = FVornBackend::GetBaseUrl() + "/api/client/latest",
                             .TimeoutSeconds = CheckTimeoutSeconds};
        Http::Send(std::move(Request), [](const FHttpResponse& Response) {
            if (const auto Release = Response.Status == 200 ? ParseLatest(Response.Body) : std::nullopt)
                ApplyLatest(*Release);
        });
    }
}

std::optional<FVornUpdateInfo> FVornUpdate::ParseLatest(std::string_view Body)
{
    // Checked before parsing, so that an oversized body costs no more than this.
    if (Str::Len(Body) > MaxReplyLength)
        return std::nullopt;

    const FJson Reply = FJson::Parse(Body);
    const std::string Version = TrimmedText(Reply["version"]);
    const std::string PageUrl = TrimmedText(Reply["url"]);
    // The page goes first, and the direct download is used only when the page is not allowed. The
    // fallback is unchecked here, hence the second IsAllowedUrl below.
    const std::string Url = IsAllowedUrl(PageUrl) ? PageUrl : TrimmedText(Reply["downloadUrl"]);
    // Stricter than VornIsValidVersion alone: "5" is refused here, "5.0" is not.
    if (!VornIsValidVersion(Version) || !Str::Contains(Version, ".") || !IsAllowedUrl(Url))
        return std::nullopt;

    // A size that is missing, not positive or at least MaxDownloadBytes becomes 0, which means not
    // given. The release itself is still accepted.
    const double Size = Reply["size"].AsDouble().value_or(0);
    return FVornUpdateInfo{.Version = Version,
                           .Url = Url,
                           .Message = Str::Left(TrimmedText(Reply["message"]), MaxMessageLength),
                           .Size = Size > 0 && Size < MaxDownloadBytes ? int64(Size) : 0};
}

void FVornUpdate::ApplyLatest(const FVornUpdateInfo& Release)
{
    const std::string OwnVersion = VornGetProjectVersion();
    Latest = Release;
    // An own version that is empty or malformed never yields an update, since the comparison would
    // count its bad parts as 0.
    bUpdateAvailable = VornIsValidVersion(OwnVersion) && VornCompareVersions(Release.Version, OwnVersion) > 0;
    Log::Info("[update] latest %s, eigen %s: %s", Release.Version, OwnVersion,
              bUpdateAvailable ? "update beschikbaar" : "up-to-date");
}

bool FVornUpdate::IsUpdateAvailable()
{
    return bUpdateAvailable;
}

const FVornUpdateInfo& FVornUpdate::GetLatest()
{
    return Latest;
}

bool FVornUpdate::OpenDownload(FPlatform& Platform, std::string_view Url)
{
    // The platform is reached only after the check, and with the same trimmed address that was
    // checked.
    return CanOpenDownload(Url) && Platform.LaunchUrl(Str::Trim(Url.empty() ? Latest.Url : Url));
}

bool FVornUpdate::CanOpenDownload(std::string_view Url)
{
    return IsAllowedUrl(Str::Trim(Url.empty() ? Latest.Url : Url));
}

std::string FVornUpdate::HttpsHost(std::string_view Url)
{
    constexpr std::string_view Scheme = "https://";
    const std::string Address = Str::ToLower(Str::Trim(Url));
    if (!Address.starts_with(Scheme))
        return {};

    std::string Host = Address.substr(Scheme.size());
    // Cuts at the path, query or fragment first, so a colon further on is not taken for a port.
    Host = Host.substr(0, Host.find_first_of("/?#"));
    // Host text ending in ":8443" loses those five characters. A port that is not numeric keeps
    // its colon, and the last check then refuses the host.
    if (const size_t Colon = Host.rfind(':'); Colon != Host.npos && Str::IsNumeric(Host.substr(Colon + 1)))
        Host.resize(Colon);

    // This also refuses a user name, a backslash and a port that is no number.
    return Host.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789-.") == Host.npos ? Host : "";
}

// A listed host must match in full, so a subdomain needs its own entry in the ini.
bool FVornUpdate::IsAllowedUrl(std::string_view Url)
{
    const std::string Host = HttpsHost(Url);
    return !Host.empty() && Str::Len(Url) <= MaxUrlLength &&
           (Contains(GetTrustedHosts(), Host) || IsTrustedBucket(Host));
}
