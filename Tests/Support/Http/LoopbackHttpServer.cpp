/*
 * Turns GET and POST requests into calls of the handler on httplib's worker threads, each reply
 * held back for its delay. The constructor returns only once the server runs; the destructor wakes
 * waiting replies, then stops and joins.
 */
#include "Support/Http/LoopbackHttpServer.h"

#include <future>
#include <httplib.h>

struct FLoopbackHttpServer::FState
{
    httplib::Server Server;
    std::thread Thread;
    std::promise<void> StopSignal;
};

FLoopbackHttpServer::FLoopbackHttpServer(std::function<FServedReply(const FServedRequest&)> Handler)
    : State(std::make_unique<FState>())
{
    // Shared, since the lambda is copied for both routes and a plain future cannot be copied.
    const auto Serve = [Handler, Stopping = State->StopSignal.get_future().share()](const httplib::Request& Request,
                                                                                    httplib::Response& Response) {
        const FServedReply Reply =
            Handler({Request.method, Request.path, {Request.headers.begin(), Request.headers.end()}, Request.body});
        // Serves as a sleep that StopSignal cuts short; a delay of 0 passes straight through.
        Stopping.wait_for(std::chrono::duration<double>(Reply.DelaySeconds));
        Response.status = Reply.Status;
        Response.headers.insert(Reply.Headers.begin(), Reply.Headers.end());
        Response.set_content(Reply.Body, "application/json");
    };

    httplib::Server& Server = State->Server;
    Server.Get(".*", Serve).Post(".*", Serve);
    // An idle connection would hold a thread, and the destructor with it.
    Server.set_keep_alive_max_count(1);
    Url = Printf("http://127.0.0.1:%d", Server.bind_to_any_port("127.0.0.1"));

    State->Thread = std::thread([&Server] { Server.listen_after_bind(); });
    // Stopping a server that has not begun to run does nothing.
    while (!Server.is_running())
        std::this_thread::yield();
}

FLoopbackHttpServer::~FLoopbackHttpServer()
{
    // Must come first, or the join would sit out the delays still running.
    State->StopSignal.set_value();
    State->Server.stop();
    State->Thread.join();
}
