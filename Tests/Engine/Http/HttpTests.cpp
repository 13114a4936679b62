/*
 * Sends requests to a small server on the same machine and checks the responses, the failures and
 * the timing. Completions run while the client is flushed and not inside Send, so a test sends,
 * flushes and then looks at what its callback stored. The callbacks write to local variables,
 * which have to live until the flush is over.
 */
#include "Engine/Http/Http.h"
#include "Support/Http/LoopbackHttpServer.h"

#include <gtest/gtest.h>

#include <thread>

namespace
{
constexpr double PatienceSeconds = 60;

FServedReply Serve(const FServedRequest& Request)
{
    if (Request.Path == "/slow")
        return {.DelaySeconds = 600};
    // 5 << 20 is 5,242,880 bytes, more than the client accepts: the failure test expects status 0
    // for it.
    if (Request.Path == "/huge")
        return {.Body = std::string(5 << 20, 'x')};
    if (Request.Path == "/moved")
        return {.Status = 302, .Headers = {{"Location", "/echo"}}};

    const std::string* Tag = FindValue(Request.Headers, "X-Tag");
    // An unusual status shows that the reply came from here. A tagged POST of "b" would read "POST
    // a b", and a dash stands in for a missing tag.
    return {418, Printf("%s %s %s", Request.Verb, Tag ? *Tag : "-", Request.Body)};
}

FHttpResponse Fetch(FHttpRequest Request, double FlushSeconds = PatienceSeconds)
{
    std::vector<FHttpResponse> Responses;
    Http::Send(std::move(Request), [&](const FHttpResponse& Response) { Responses.push_back(Response); });
    EXPECT_TRUE(Responses.empty());
    Http::Flush(FlushSeconds);
    EXPECT_EQ(Responses.size(), 1u);
    // The -1 tells a completion that never came from a failure, which has status 0.
    return Responses.empty() ? FHttpResponse{-1} : Responses.front();
}
} // namespace

TEST(Http, CarriesVerbHeadersAndBodyAndFollowsNoRedirect)
{
    const FLoopbackHttpServer Server(Serve);
    const FHttpResponse Posted =
        Fetch({FHttpRequest::EVerb::Post, Server.GetUrl() + "/echo", {{"X-Tag", "a"}}, "ä", PatienceSeconds});
    EXPECT_EQ(Posted.Status, 418);
    EXPECT_EQ(Posted.Body, "POST a ä");

    EXPECT_EQ(Fetch({.Url = Server.GetUrl() + "/echo", .TimeoutSeconds = PatienceSeconds}).Body, "GET - ");
    // Had the redirect been followed, the status would be the 418 of the echo.
    EXPECT_EQ(Fetch({.Url = Server.GetUrl() + "/moved", .TimeoutSeconds = PatienceSeconds}).Status, 302);
}

TEST(Http, EveryFailureCompletesOnceWithStatusZero)
{
    const FLoopbackHttpServer Server(Serve);
    // In order: no host, a scheme other than HTTP, a refused connection, a timeout, an oversized
    // body, and a header value whose line break would start a second header.
    const FHttpRequest Cases[] = {
        {.Url = "/api/without/a/host"},
        {.Url = "file:///etc/passwd"},
        {.Url = "http://127.0.0.1:1/refused"},
        {.Url = Server.GetUrl() + "/slow", .TimeoutSeconds = 0.05},
        {.Url = Server.GetUrl() + "/huge"},
        {.Url = Server.GetUrl() + "/echo", .Headers = {{"X-Tag", "a\r\nX-Smuggled: b"}}},
    };
    for (const FHttpRequest& Request : Cases)
    {
        const FHttpResponse Response = Fetch(Request);
        EXPECT_EQ(Response.Status, 0) << Request.Url;
        EXPECT_EQ(Response.Body, "") << Request.Url;
    }
    // Here the flush runs out long before the request does, and the request still completes, with
    // status 0.
    EXPECT_EQ(Fetch({.Url = Server.GetUrl() + "/slow", .TimeoutSeconds = 600}, 0.05).Status, 0);
}

TEST(Http, FlushAlsoWaitsForWhatACompletionSends)
{
    const FLoopbackHttpServer Server(Serve);
    const FHttpRequest Request{.Url = Server.GetUrl() + "/echo", .TimeoutSeconds = PatienceSeconds};
    int32 SecondStatus = -1;
    // The second request does not exist until the first completes, which happens inside the flush.
    Http::Send(Request, [&](const FHttpResponse&) {
        Http::Send(Request, [&](const FHttpResponse& Response) { SecondStatus = Response.Status; });
    });

    Http::Flush(PatienceSeconds);
    EXPECT_EQ(SecondStatus, 418);
}

TEST(Http, ALongFrameDoesNotUseUpARequestsTime)
{
    const FLoopbackHttpServer Server(Serve);
    int32 Status = -1;
    Http::Send({.Url = Server.GetUrl() + "/echo", .TimeoutSeconds = 3},
               [&](const FHttpResponse& Response) { Status = Response.Status; });
    Http::Tick();
    // Sleeps past the timeout of 3 seconds without a tick. The request must still succeed, so this
    // gap may not count against it.
    std::this_thread::sleep_for(std::chrono::milliseconds(3100));

    Http::Flush(PatienceSeconds);
    EXPECT_EQ(Status, 418);
}
