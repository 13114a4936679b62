#include "Engine/Core/Crash.h"

#include "Engine/Core/Log.h"

#include <csignal>
#include <cstring>
#include <execinfo.h>
#include <map>
#include <unistd.h>

namespace
{
constexpr int FatalSignals[] = {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT};
constexpr int MaxFrames = 64;

// Written out in advance: the handler may not allocate.
char ContextText[1024];

void WriteText(int File, const char* Text)
{
    [[maybe_unused]] const ssize_t Written = write(File, Text, std::strlen(Text));
}

void OnFatalSignal(int Signal)
{
    void* Frames[MaxFrames];
    const int FrameCount = backtrace(Frames, MaxFrames);
    for (const int File : {STDERR_FILENO, Log::GetFileDescriptor()})
    {
        if (File < 0)
            continue;
        for (const char* Text : {"Crash: SIG", sigabbrev_np(Signal), "\n", static_cast<const char*>(ContextText)})
            WriteText(File, Text);
        backtrace_symbols_fd(Frames, FrameCount, File);
    }
    // The handler has been reset, so this ends the process as the signal would have, with its core dump.
    raise(Signal);
}
} // namespace

namespace Crash
{
void InstallHandlers()
{
    // The first backtrace loads the unwinder, which is not safe inside a handler.
    void* Frame;
    backtrace(&Frame, 1);

    // A stack of its own lets the handler report a stack overflow.
    static char HandlerStack[128 << 10];
    const stack_t Stack{.ss_sp = HandlerStack, .ss_size = sizeof(HandlerStack)};
    sigaltstack(&Stack, nullptr);

    struct sigaction Action = {};
    Action.sa_handler = OnFatalSignal;
    Action.sa_flags = SA_ONSTACK | SA_RESETHAND | SA_NODEFER;
    for (const int Signal : FatalSignals)
        sigaction(Signal, &Action, nullptr);
}

void SetContextValue(std::string_view Key, std::string_view Value)
{
    static std::map<std::string, std::string> Values;
    Values[std::string(Key)] = Value;

    std::string Text;
    for (const auto& [EachKey, EachValue] : Values)
        Text += Printf("  %s: %s\n", EachKey, EachValue);
    ContextText[Text.copy(ContextText, sizeof(ContextText) - 1)] = '\0';
}
} // namespace Crash
