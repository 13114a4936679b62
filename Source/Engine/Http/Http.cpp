/*
 * Runs HTTP requests on one libcurl multi handle, on the caller's thread, and moves them only
 * while Tick or Flush pumps. A transfer is started, pumped until it is answered, fails or runs out
 * of time, then marked done and detached from curl. Its completion runs as the last stage of a
 * pump or of a cancellation, so callers never see one run inside Send.
 */
#include "Engine/Http/Http.h"

#include "Engine/Core/Clock.h"
#include "Engine/Core/Text.h"

#include <algorithm>
#include <arpa/inet.h>
#include <curl/curl.h>
#include <memory>
#include <utility>

namespace
{
constexpr size_t MaxResponseBytes = 4 << 20;
constexpr int FlushPollMs = 20;
// One step may only connect. What can be sent should not wait for the next frame: an idle connection gets closed.
constexpr int32 StepsPerPump = 3;
// A transfer moves only when it is pumped, so a long frame, such as one that loads a map, must not use up its time.
constexpr double MaxSecondsCountedPerPump = 0.25;

// Lets a unique_ptr release a C object; the function is part of the type, so the deleter holds no
// state.
template <auto Free>
struct TFreeWith
{
    void operator()(auto* Pointer) const { Free(Pointer); }
};

// Curl keeps pointers to this object, its body and its headers, so it stays at one heap address
// until it is done. Handle comes last in order to be destroyed first, before the data it points
// to.
struct FTransfer
{
    FHttpRequest Request;
    Http::FCompletion OnComplete;
    FHttpResponse Response;
    bool bDone = false;
    double WaitedSeconds = 0;
    double LastPumpTime = FPlatformTime::RealSeconds();
    std::unique_ptr<curl_slist, TFreeWith<curl_slist_free_all>> Headers;
    std::unique_ptr<CURL, TFreeWith<curl_easy_cleanup>> Handle;
};

// Curl passes 1 as the unnamed size, so Count is in bytes. Returning less than Count makes curl
// fail the transfer, which then completes with status 0; a body of exactly 4 << 20 = 4194304 bytes
// still passes.
size_t AppendToBody(char* Bytes, size_t, size_t Count, void* Target)
{
    std::string& Body = *static_cast<std::string*>(Target);
    if (Body.size() + Count > MaxResponseBytes)
        return 0;
    Body.append(Bytes, Count);
    return Count;
}

bool AddHeader(FTransfer& Transfer, const std::string& Line)
{
    // A line break would let a value smuggle in headers of its own.
    if (Line.find_first_of("\r\n") != Line.npos)
        return false;
    // Appending returns the head of the list, a new one when the list was empty, so ownership is
    // given up and taken back around the call.
    Transfer.Headers.reset(curl_slist_append(Transfer.Headers.release(), Line.c_str()));
    return true;
}

bool Prepare(FTransfer& Transfer)
{
    const FHttpRequest& Request = Transfer.Request;
    Transfer.Handle.reset(curl_easy_init());
    CURL* Handle = Transfer.Handle.get();
    // Curl would guess a scheme for a URL without one; here such a request fails instead.
    if (!Handle || Request.Url.find("://") == std::string::npos)
        return false;

    for (const auto& [Name, Value] : Request.Headers)
    {
        if (!AddHeader(Transfer, Name + ": " + Value))
            return false;
    }
    // Without this a large body waits for the server's leave to be sent.
    AddHeader(Transfer, "Expect:");

    curl_easy_setopt(Handle, CURLOPT_URL, Request.Url.c_str());
    curl_easy_setopt(Handle, CURLOPT_PROTOCOLS_STR, "http,https");
    // Curl copies neither this list nor the POST body below; both live in the transfer and must
    // stay unchanged while it runs.
    curl_easy_setopt(Handle, CURLOPT_HTTPHEADER, Transfer.Headers.get());
    curl_easy_setopt(Handle, CURLOPT_NOSIGNAL, 1L);
    // Giving up on a slow name look-up must not wait for the resolver's thread.
    curl_easy_setopt(Handle, CURLOPT_QUICK_EXIT, 1L);
    curl_easy_setopt(Handle, CURLOPT_WRITEFUNCTION, AppendToBody);
    curl_easy_setopt(Handle, CURLOPT_WRITEDATA, &Transfer.Response.Body);
    curl_easy_setopt(Handle, CURLOPT_PRIVATE, &Transfer);
    if (Request.Verb == FHttpRequest::EVerb::Post)
    {
        // With the size given, curl does not look for a terminating zero, so the body may hold
        // zero bytes.
        curl_easy_setopt(Handle, CURLOPT_POSTFIELDSIZE, static_cast<long>(Request.Body.size()));
        curl_easy_setopt(Handle, CURLOPT_POSTFIELDS, Request.Body.data());
    }
    return true;
}

class FHttpClient : FNonCopyable
{
public:
    FHttpClient()
    {
        curl_global_init(CURL_GLOBAL_DEFAULT);
        Multi = curl_multi_init();
    }

    bool IsIdle() const { return Transfers.empty(); }

    void Start(FHttpRequest Request, Http::FCompletion OnComplete)
    {
        FTransfer& Transfer = *Transfers.emplace_back(new FTransfer{std::move(Request), std::move(OnComplete)});
        // A request that cannot start is only marked done. The next pump reports it with status 0,
        // as it does any other failure.
        Transfer.bDone = !Prepare(Transfer) || curl_multi_add_handle(Multi, Transfer.Handle.get()) != CURLM_OK;
    }

    void Pump()
    {
        int Count = 0;
        for (int32 Step = 0; Step < StepsPerPump; ++Step)
            curl_multi_perform(Multi, &Count);
        while (const CURLMsg* Message = curl_multi_info_read(Multi, &Count))
        {
            FTransfer* Transfer = nullptr;
            curl_easy_getinfo(Message->easy_handle, CURLINFO_PRIVATE, &Transfer);
            // The message dies when Finish removes the handle from Multi, so its result is read
            // into the argument first.
            Finish(*Transfer, Message->data.result == CURLE_OK);
        }
        // Runs after the messages are read, so an answer that came in during this pump wins over a
        // time-out.
        GiveUpOverdue();
        RunCompletions();
    }

    void WaitForActivity() { curl_multi_poll(Multi, nullptr, 0, FlushPollMs, nullptr); }

    void CancelAll()
    {
        // Transfers already done keep their response. Finish does not change the list, so it may
        // be called while walking it.
        for (const auto& Transfer : Transfers)
        {
            if (!Transfer->bDone)
                Finish(*Transfer, false);
        }
        RunCompletions();
    }

private:
    // Any whole HTTP answer counts as answered, so a 404 keeps its status and body; otherwise the
    // part of the body received so far is dropped.
    void Finish(FTransfer& Transfer, bool bAnswered)
    {
        long Status = 0;
        if (bAnswered)
            curl_easy_getinfo(Transfer.Handle.get(), CURLINFO_RESPONSE_CODE, &Status);
        else
            Transfer.Response.Body.clear();
        Transfer.Response.Status = static_cast<int32>(Status);
        Transfer.bDone = true;
        curl_multi_remove_handle(Multi, Transfer.Handle.get());
    }

    void GiveUpOverdue()
    {
        const double Now = FPlatformTime::RealSeconds();
        for (const auto& Transfer : Transfers)
        {
            // Reads the last pump time and moves it on in one step. After a frame of 3 s only 0.25
            // s is counted, so a time-out of 5 s takes at least 20 pumps.
            const double Elapsed = Now - std::exchange(Transfer->LastPumpTime, Now);
            Transfer->WaitedSeconds += std::min(Elapsed, MaxSecondsCountedPerPump);
            if (!Transfer->bDone && Transfer->WaitedSeconds >= Transfer->Request.TimeoutSeconds)
                Finish(*Transfer, false);
        }
    }

    // The finished transfers leave the list first, because a completion may send again.
    void RunCompletions()
    {
        std::vector<std::unique_ptr<FTransfer>> Finished;
        for (auto& Transfer : Transfers)
        {
            if (Transfer->bDone)
                Finished.push_back(std::move(Transfer));
        }
        // Moving the finished transfers out left null entries; dropping them keeps the others in
        // the order they were sent.
        std::erase(Transfers, nullptr);

        for (const auto& Transfer : Finished)
        {
            if (Transfer->OnComplete)
                Transfer->OnComplete(Transfer->Response);
        }
    }

    CURLM* Multi = nullptr;
    std::vector<std::unique_ptr<FTransfer>> Transfers;
};

// Made by the first request and never destroyed: completions hold objects whose statics may be gone by exit.
FHttpClient* Client = nullptr;

bool HasWork()
{
    return Client && !Client->IsIdle();
}
} // namespace

namespace Http
{
void Send(FHttpRequest Request, FCompletion OnComplete)
{
    if (!Client)
        Client = new FHttpClient;
    Client->Start(std::move(Request), std::move(OnComplete));
}

void Tick()
{
    if (HasWork())
        Client->Pump();
}

void Flush(double TimeoutSeconds)
{
    const double Deadline = FPlatformTime::RealSeconds() + TimeoutSeconds;
    // Pumps once before looking at the deadline, so even a time-out of 0 gives finished transfers
    // a chance to complete.
    for (Tick(); HasWork(); Tick())
    {
        if (FPlatformTime::RealSeconds() >= Deadline)
            return Client->CancelAll();
        // Sleeps until a socket has something to do, at most 20 ms, so the loop neither spins nor
        // overshoots the deadline by much.
        Client->WaitForActivity();
    }
}

bool IsLoopbackHost(std::string_view Host)
{
    const std::string Name = Str::ToLower(Host);
    in_addr Ip4 = {};
    in6_addr Ip6 = {};
    return Name == "localhost" || Name.ends_with(".localhost") ||
           (inet_pton(AF_INET, Name.c_str(), &Ip4) == 1 && ntohl(Ip4.s_addr) >> 24 == 127) ||
           (inet_pton(AF_INET6, Name.c_str(), &Ip6) == 1 && IN6_IS_ADDR_LOOPBACK(&Ip6));
}
} // namespace Http
