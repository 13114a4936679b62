#pragma once

#include "Support/Game/FakeBackendModel.h"

#include <condition_variable>
#include <mutex>

// The tests' backend, over real HTTP on this machine. It answers from its model unless a test has scripted the reply.
class FFakeBackend : FNonCopyable
{
public:
    static constexpr int32 Always = INT32_MAX;
    static constexpr const char* AnyRoute = "";

    // Holds the lock for as long as it lives: Backend.Model()->XpMultiplier = 2.
    struct FLockedModel
    {
        std::unique_lock<std::mutex> Lock;
        FFakeBackendModel* Model;

        FFakeBackendModel* operator->() const { return Model; }
    };

    const std::string& GetUrl() const { return Server.GetUrl(); }
    // Makes the folder a project, for -Project= or Paths::SetProjectDir, that has the real content and configuration
    // but uses this backend and holds its server key. ExtraIni goes at the end of its game ini, and so overrides.
    void WriteProject(const std::string& Folder, std::string_view ExtraIni = {}) const;

    FLockedModel Model() { return {std::unique_lock(Mutex), &State}; }

    // The next requests on the route get this reply and never reach the model. Older scripts go first.
    void Script(std::string Route, FServedReply Reply, int32 Times = 1);
    // The model handles the next requests on the route, but the caller hears only a 504.
    void LoseReplies(std::string Route, int32 Times = 1);
    void ClearScripts();

    // In the order of arrival.
    std::vector<FServedRequest> GetRequests(std::string_view Route = AnyRoute) const;
    // Null when there was no such request.
    FJson GetLastBody(std::string_view Route) const;
    // For requests from another process: whether there have been that many before the time is up.
    [[nodiscard]] bool WaitForRequests(std::string_view Route, int32 Count = 1, double TimeoutSeconds = 120) const;

private:
    struct FScript
    {
        std::string Route;
        FServedReply Reply;
        int32 TimesLeft = 0;
        bool bReachesModel = false;
    };

    FServedReply Serve(const FServedRequest& Request);

    mutable std::mutex Mutex;
    mutable std::condition_variable RequestArrived;
    FFakeBackendModel State;
    std::vector<FScript> Scripts;
    std::vector<FServedRequest> Requests;
    // Last, so that its threads are gone before what they use.
    FLoopbackHttpServer Server{std::bind_front(&FFakeBackend::Serve, this)};
};
