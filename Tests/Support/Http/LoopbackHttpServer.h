#pragma once

#include "Engine/Core/Text.h"

#include <functional>
#include <map>
#include <memory>

struct FServedRequest
{
    std::string Verb;
    std::string Path;
    std::map<std::string, std::string, Str::FLess> Headers;
    std::string Body;
};

struct FServedReply
{
    int32 Status = 200;
    std::string Body = "{}";
    // Of real time. A server that is being destroyed does not sit it out.
    double DelaySeconds = 0;
    std::map<std::string, std::string> Headers;
};

// Real HTTP on a free port of this machine. The handler runs on the server's own threads, several at once.
class FLoopbackHttpServer : FNonCopyable
{
public:
    explicit FLoopbackHttpServer(std::function<FServedReply(const FServedRequest&)> Handler);
    ~FLoopbackHttpServer();

    // "http://127.0.0.1:port"
    const std::string& GetUrl() const { return Url; }

private:
    struct FState;

    std::unique_ptr<FState> State;
    std::string Url;
};
