/*
 * Records each request that the loopback server hands to Serve, then answers it from the first
 * fitting script or else from the model. One mutex guards the requests, the scripts and the model,
 * since the server's threads and the test both use them. A test that holds on to Model() therefore
 * keeps Serve waiting.
 */
#include "Support/Game/FakeBackend.h"

#include "Engine/Core/Files.h"

#include <filesystem>

namespace
{
auto IsOnRoute(std::string_view Route)
{
    return [Route](const FServedRequest& Request) { return Route.empty() || Request.Path == Route; };
}
} // namespace

void FFakeBackend::WriteProject(const std::string& Folder, std::string_view ExtraIni) const
{
    const std::string RealIni = Files::LoadText(Paths::ProjectDir() + "/Config/Game.ini").value_or("");
    Files::SaveText(Folder + "/Config/Game.ini",
                    Printf("%s\n[Kevra]\nPackagedBackendUrl=\nBackendUrl=%s\nBackendKeyFile=server.key\n%s\n", RealIni,
                           GetUrl(), ExtraIni));
    Files::SaveText(Folder + "/server.key", FFakeBackendModel::ServerKey);

    // With an error code the call does not throw, so writing the project into the same folder
    // again keeps the link that is there.
    std::error_code AlreadyThere;
    std::filesystem::create_directory_symlink(Paths::ContentDir(), Folder + "/Content", AlreadyThere);
}

void FFakeBackend::Script(std::string Route, FServedReply Reply, int32 Times)
{
    const std::lock_guard Lock(Mutex);
    Scripts.push_back({std::move(Route), std::move(Reply), Times});
}

void FFakeBackend::LoseReplies(std::string Route, int32 Times)
{
    const std::lock_guard Lock(Mutex);
    Scripts.push_back({std::move(Route), {504, ""}, Times, true});
}

void FFakeBackend::ClearScripts()
{
    const std::lock_guard Lock(Mutex);
    Scripts.clear();
}

std::vector<FServedRequest> FFakeBackend::GetRequests(std::string_view Route) const
{
    const std::lock_guard Lock(Mutex);
    std::vector<FServedRequest> Found;
    std::ranges::copy_if(Requests, std::back_inserter(Found), IsOnRoute(Route));
    return Found;
}

FJson FFakeBackend::GetLastBody(std::string_view Route) const
{
    // GetRequests takes the lock itself and the mutex is not recursive, so it must not be held
    // here.
    const std::vector<FServedRequest> Found = GetRequests(Route);
    return Found.empty() ? FJson() : FJson::Parse(Found.back().Body);
}

bool FFakeBackend::WaitForRequests(std::string_view Route, int32 Count, double TimeoutSeconds) const
{
    std::unique_lock Lock(Mutex);
    // The condition is tested before the first wait, so requests that came earlier count too.
    // Waiting releases the lock, which Serve needs to record the next one.
    return RequestArrived.wait_for(Lock, std::chrono::duration<double>(TimeoutSeconds),
                                   [&] { return std::ranges::count_if(Requests, IsOnRoute(Route)) >= Count; });
}

FServedReply FFakeBackend::Serve(const FServedRequest& Request)
{
    const std::lock_guard Lock(Mutex);
    Requests.push_back(Request);
    RequestArrived.notify_all();

    for (FScript& Script : Scripts)
    {
        // Spent scripts stay in the list and are passed over. With one script for 1 time and a
        // later one for 2 on the same route, request 1 gets the first, 2 and 3 the second, and 4
        // goes to the model.
        if (Script.TimesLeft <= 0 || !IsOnRoute(Script.Route)(Request))
            continue;
        --Script.TimesLeft;
        // The model's changes stay while its answer is dropped, so a caller that tries again meets
        // a backend that has already acted.
        if (Script.bReachesModel)
            State.Answer(Request);
        return Script.Reply;
    }
    return State.Answer(Request);
}
