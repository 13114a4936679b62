/*
 * Carries the JSON requests to the backend and turns what comes back into a status and a reply.
 * Load gathers the address and, for a dedicated server, the key; Send posts with both, while
 * PostAsClient posts without a key. Both go through Post, whose answers pass through Complete, so
 * callers see one set of rules for a bad reply. The error texts are made from that same status and
 * reply.
 */
#include "Backend/VornBackend.h"

#include "Engine/Core/Files.h"
#include "Engine/Core/Ini.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Text.h"
#include "Engine/Http/Http.h"

#include <set>

namespace
{
constexpr double RequestTimeoutSeconds = 5;

std::string GetSetting(std::string_view Key)
{
    return Config::Game().GetString("Kevra", Key).value_or("");
}

// A warning is given once: the endpoint is made anew for every map.
bool IsFirstTime(const std::string& Subject)
{
    // The set is shared by key file paths and base addresses, and lives as long as the process.
    static std::set<std::string> Warned;
    return Warned.insert(Subject).second;
}

// The file holds the key as plain text, or as the member "key" of a JSON object.
std::string ReadServerKey()
{
    const std::string Path = GetSetting("BackendKeyFile");
    if (Path.empty())
        return {};

    const std::string FullPath = Path.starts_with('/') ? Path : Paths::ProjectDir() + "/" + Path;
    const std::optional<std::string> Text = Files::LoadText(FullPath);
    // A file that cannot be read is parsed as empty text and ends up as an empty key. An object
    // without a "key" string does so too: its text is not taken for a plain key.
    const FJson Json = FJson::Parse(Text.value_or(""));
    std::string Key = Json.IsObject() ? Json["key"].AsString().value_or("") : Str::Trim(Text.value_or(""));
    if (Key.empty())
        Log::Warning("BackendKeyFile %s: %s", FullPath, Text ? "holds no key" : "cannot be read by this user");
    else if (Files::IsReadableByOthers(FullPath) && IsFirstTime(FullPath))
        Log::Warning("BackendKeyFile %s may be read by other users of this machine: make it private (chmod 600)",
                     FullPath);
    return Key;
}

// The host of an address, without its port or the brackets of an IPv6 address.
std::string_view GetHost(std::string_view Url)
{
    // The address must have a scheme, which SendsKeyInTheClear has established before either use.
    Url.remove_prefix(std::min(Url.find("://") + 3, Url.size()));
    // The path is cut off before the search for '@', so one in the path is not taken for the end
    // of a user name. Without '@' the sum wraps to 0 and nothing is removed: "name@host:8080/x"
    // and "host:8080" both end as "host".
    Url = Url.substr(0, Url.find_first_of("/?#"));
    Url.remove_prefix(std::min(Url.find('@') + 1, Url.size()));
    if (Url.starts_with('['))
        return Url.substr(1, Url.find(']') - 1);
    return Url.substr(0, Url.find(':'));
}

// Plain HTTP that leaves this machine can be read on its way, key and all.
bool SendsKeyInTheClear(std::string_view BaseUrl)
{
    if (!Str::StartsWith(BaseUrl, "http://"))
        return false;
    return !Http::IsLoopbackHost(GetHost(BaseUrl));
}

// Without one the request goes nowhere.
bool HasScheme(std::string_view BaseUrl)
{
    return Str::StartsWith(BaseUrl, "http://") || Str::StartsWith(BaseUrl, "https://");
}

// A 200 whose body is no JSON object is reported as 0, which lets callers read the reply of any
// 200 without checking it. A 404 with an HTML page keeps its status and gets a null reply.
void Complete(const FHttpResponse& Response, const FVornBackendCompletion& OnComplete)
{
    const FJson Reply = FJson::Parse(Response.Body);
    if (Reply.IsObject())
        OnComplete(Response.Status, Reply);
    else
        OnComplete(Response.Status == 200 ? 0 : Response.Status, {});
}
} // namespace

FVornBackendConfig FVornBackendConfig::Load(bool bDedicatedServer)
{
    const FVornBackendConfig Backend{FVornBackend::GetBaseUrl(), bDedicatedServer ? ReadServerKey() : ""};
    const char* KeyState = Backend.Key.empty() ? "geen sleutel, offline" : "sleutel gevonden";
    Log::Info("Backend: %s (%s)", Backend.BaseUrl.empty() ? "-" : Backend.BaseUrl,
              bDedicatedServer ? KeyState : "geen dedicated server, offline");
    if (!Backend.Key.empty() && SendsKeyInTheClear(Backend.BaseUrl) && IsFirstTime(Backend.BaseUrl))
        Log::Warning("Backend: the server key goes to %s in plain HTTP, which anyone on the way can read: use https://",
                     GetHost(Backend.BaseUrl));
    if (!Backend.BaseUrl.empty() && !HasScheme(Backend.BaseUrl) && IsFirstTime(Backend.BaseUrl))
        Log::Warning("Backend: %s begins with neither http:// nor https://, so nothing is sent to it", Backend.BaseUrl);
    return Backend;
}

void FVornBackendConfig::Send(std::string_view Route, const FJson& Body, FVornBackendCompletion OnComplete) const
{
    if (CanSend())
        FVornBackend::Post(BaseUrl, Key, Route, Body, std::move(OnComplete));
    else if (OnComplete)
        OnComplete(0, {});
}

// The packaged address wins over the ordinary setting whenever it is filled in.
std::string FVornBackend::GetBaseUrl()
{
    const std::string Packaged = GetSetting("PackagedBackendUrl");
    return Packaged.empty() ? GetSetting("BackendUrl") : Packaged;
}

bool FVornBackend::IsConfigured(const FOnOutcome& OnOutcome)
{
    const bool bConfigured = !GetBaseUrl().empty();
    if (!bConfigured && OnOutcome)
        OnOutcome(false, "No account server configured");
    return bConfigured;
}

// A null body is sent as an empty object, so the backend gets valid JSON. The header with the key
// is left out when the key is empty, as it is for a client.
void FVornBackend::Post(std::string_view BaseUrl, std::string_view Key, std::string_view Route, const FJson& Body,
                        FVornBackendCompletion OnComplete)
{
    FHttpRequest Request{.Verb = FHttpRequest::EVerb::Post,
                         .Url = Printf("%s%s", BaseUrl, Route),
                         .Headers = {{"Content-Type", "application/json"}},
                         .Body = Body.IsNull() ? "{}" : Body.ToString(),
                         .TimeoutSeconds = RequestTimeoutSeconds};
    if (!Key.empty())
        Request.Headers.emplace_back("X-Vorn-Key", Key);

    Http::Send(std::move(Request), [OnComplete = std::move(OnComplete)](const FHttpResponse& Response) {
        if (OnComplete)
            Complete(Response, OnComplete);
    });
}

void FVornBackend::PostAsClient(std::string_view Route, const FJson& Body, FVornBackendCompletion OnComplete)
{
    Post(GetBaseUrl(), "", Route, Body, std::move(OnComplete));
}

// Without an "error" string in the reply the status has to do: a 500 with a null reply gives
// "backend error 500".
std::string FVornBackend::ErrorText(int32 Status, const FJson& Reply)
{
    if (Status == 0)
        return HasScheme(GetBaseUrl()) || GetBaseUrl().empty()
                   ? "backend offline"
                   : "backend offline: its address begins with neither http:// nor https://";
    return Reply["error"].AsString().value_or(Printf("backend error %d", Status));
}

std::string FVornBackend::ClientErrorText(int32 Status, const FJson& Reply)
{
    // These two are settled before the backend's own text is looked at, so an "error" sent along
    // with a 429 is not shown.
    if (Status == 0)
        return "Can't reach the account server";
    if (Status == 429)
        return "Too many tries, wait a few minutes";
    const std::string Text = ErrorText(Status, Reply);
    // Only the first letter changes: "name is taken" becomes "Name is taken".
    return Str::ToUpper(Str::Left(Text, 1)) + Str::Mid(Text, 1);
}
