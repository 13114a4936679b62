#pragma once

#include "Engine/Core/Types.h"

#include <functional>
#include <string>
#include <vector>

struct FHttpRequest
{
    enum class EVerb : uint8
    {
        Get,
        Post
    };

    EVerb Verb = EVerb::Get;
    std::string Url;
    // Name and value.
    std::vector<std::pair<std::string, std::string>> Headers;
    std::string Body;
    // Of real time, whatever the process clock does.
    double TimeoutSeconds = 5;
};

struct FHttpResponse
{
    // 0 without a whole answer: no connection, a time-out, or a body that is too large.
    int32 Status = 0;
    std::string Body;
};

// Requests belong to the process, not to a world, so they survive a travel. TLS is verified and redirects are not
// followed. Game thread only.
namespace Http
{
using FCompletion = std::function<void(const FHttpResponse&)>;

// Never blocks. Requests start in the order of the calls; the completion runs exactly once, inside a later Tick.
void Send(FHttpRequest Request, FCompletion OnComplete);
// Once a frame.
void Tick();
// Blocks until every request has completed, those that completions send included. What is still out when the time
// is up completes with status 0.
void Flush(double TimeoutSeconds = 6);
// A name or an address of this machine itself, by which a request never leaves it: "localhost" and the names below
// it, 127.0.0.0/8 and ::1. Of a host written as a word, only what those names promise is known.
bool IsLoopbackHost(std::string_view Host);
} // namespace Http
