/*
 * Runs a sibling executable as a child process and follows it by polling. The constructor sends
 * the child's output to a file in its temporary folder, and the reading methods open that file
 * afresh. The waits go through WaitFor and watch HasEnded, which reaps the child and keeps its
 * exit code in ExitCode. Once that is set, the process id is no longer signalled. The destructor
 * kills and reaps the child before the members, and with them the folder, go.
 */
#include "Support/Engine/Program.h"

#include "Engine/Core/Clock.h"
#include "Engine/Core/Text.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

namespace
{
constexpr int PollMicroseconds = 10000;

// The caller's entry wins over the default. Key includes its "=", so "-Port=" is not taken for
// present because of a longer option that begins with "-Port".
void AddDefault(std::vector<std::string>& Entries, const std::string& Key, const std::string& Value)
{
    if (std::ranges::none_of(Entries, [&](const std::string& Entry) { return Str::StartsWith(Entry, Key); }))
        Entries.push_back(Key + Value);
}

// The pointers lead into the strings' own buffers, so Strings must stay alive and unchanged until
// execve has used them. The null at the end is how execve finds the end of the list.
std::vector<char*> ToPointers(std::vector<std::string>& Strings)
{
    std::vector<char*> Pointers;
    for (std::string& String : Strings)
        Pointers.push_back(String.data());
    Pointers.push_back(nullptr);
    return Pointers;
}

void CompleteEnvironment(std::vector<std::string>& Environment)
{
    // Looked up before the inherited entries come in: a DISPLAY of the test's own process is still
    // passed on, but does not switch the driver to x11.
    const bool bHasDisplay =
        std::ranges::any_of(Environment, [](auto& Entry) { return Entry.starts_with("DISPLAY="); });
    AddDefault(Environment, "SDL_VIDEODRIVER=", bHasDisplay ? "x11" : "offscreen");
    AddDefault(Environment, "ALSOFT_DRIVERS=", "null");
    // Several clients may draw in software at once.
    AddDefault(Environment, "LP_NUM_THREADS=", "2");
    // A test must not reach the keyring of whoever runs it.
    AddDefault(Environment, "DBUS_SESSION_BUS_ADDRESS=", "disabled:");
    // Inherited entries come last, so they replace neither the caller's values nor the defaults
    // above. "HOME=/root" splits into "HOME=" and "/root".
    for (char** Entry = environ; *Entry; ++Entry)
    {
        const std::string Inherited = *Entry;
        const size_t ValueStart = Inherited.find('=') + 1;
        AddDefault(Environment, Inherited.substr(0, ValueStart), Inherited.substr(ValueStart));
    }
}

// Asks the condition before the deadline, so even a timeout of 0 checks once. It measures real
// time because the child does not follow a test's virtual clock.
template <typename TCondition>
bool WaitFor(double TimeoutSeconds, TCondition IsDone)
{
    const double Deadline = FPlatformTime::RealSeconds() + TimeoutSeconds;
    while (!IsDone())
    {
        if (FPlatformTime::RealSeconds() > Deadline)
            return false;
        usleep(PollMicroseconds);
    }
    return true;
}
} // namespace

FProgram::FProgram(const std::string& Name, std::vector<std::string> Arguments, std::vector<std::string> Environment)
    : OutputPath(Saved.Path + "/output.txt")
{
    AddDefault(Arguments, "-Saved=", Saved.Path);
    AddDefault(Arguments, "-Port=", "0");
    // The program is looked for beside the running test: "/build/Tests" with the name "Kevra"
    // gives "/build/Kevra".
    Arguments.insert(Arguments.begin(), std::filesystem::read_symlink("/proc/self/exe").replace_filename(Name));
    CompleteEnvironment(Environment);
    // Taken after the last change to both lists, which could move the strings, and before the
    // fork, so that the child need not allocate memory between fork and execve.
    const std::vector<char*> ArgumentPointers = ToPointers(Arguments);
    const std::vector<char*> EnvironmentPointers = ToPointers(Environment);

    // Close-on-exec drops this descriptor in the new program, while the copies that dup2 makes
    // stay open as its output and error.
    const int Output = open(OutputPath.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
    ProcessId = fork();
    if (ProcessId == 0)
    {
        // The kernel kills the child when the thread that forked it ends, so a crashed test leaves
        // no program running.
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        dup2(Output, STDOUT_FILENO);
        dup2(Output, STDERR_FILENO);
        execve(ArgumentPointers[0], ArgumentPointers.data(), EnvironmentPointers.data());
        // Reached only when execve fails. _exit skips the exit handlers and stream buffers copied
        // from the test, which would otherwise run or be written twice.
        _exit(127);
    }
    close(Output);
    // A failed fork counts as an ended program. Otherwise Signal would call kill with -1, which
    // addresses every process it may signal.
    if (ProcessId < 0)
        ExitCode = 127;
}

FProgram::~FProgram()
{
    Signal(SIGKILL);
    WaitForExit();
}

bool FProgram::WaitForOutput(std::string_view Text, int32 Times, double TimeoutSeconds)
{
    // Splitting gives one piece more than there are matches: a text found twice makes three
    // pieces, and 3 > 2.
    const auto IsThere = [&] { return Num(Str::Split(GetOutput(), Text, false)) > Times; };
    WaitFor(TimeoutSeconds, [&] { return HasEnded() || IsThere(); });
    // Checked again after the wait, since a program may write the text and end between two polls.
    return IsThere();
}

std::optional<std::string> FProgram::ReadUntil(const std::string& Pattern, double TimeoutSeconds)
{
    const std::regex Wanted(Pattern);
    std::optional<std::string> Found;
    WaitFor(TimeoutSeconds, [&] {
        // Asked before reading: if the program has ended, its whole output is already in the file.
        // The other way round, lines written between the read and the end would be missed.
        const bool bEnded = HasEnded();
        std::ifstream Output(OutputPath);
        Output.seekg(BytesRead);
        // A line without its end is still being written.
        for (std::string Line; !Found && std::getline(Output, Line) && !Output.eof();)
        {
            // The 1 is the line break that getline drops, so "ready" moves on by 6 bytes. Lines
            // that do not match are passed over for good, also for later calls with another
            // pattern.
            BytesRead += Line.size() + 1;
            if (std::smatch Match; std::regex_search(Line, Match, Wanted))
                Found = Match[Match.size() - 1];
        }
        return Found || bEnded;
    });
    return Found;
}

std::optional<int32> FProgram::WaitForExit(double TimeoutSeconds)
{
    WaitFor(TimeoutSeconds, [this] { return HasEnded(); });
    return ExitCode;
}

std::string FProgram::WaitForAddress()
{
    constexpr std::string_view Marker = "[net] listening on UDP port ";
    if (!WaitForOutput(Marker))
    {
        ADD_FAILURE() << "The program does not listen:\n" << GetOutput();
        return {};
    }
    // With the default port 0 the system picks the port, so it can only be learned from the
    // output.
    const std::string Output = GetOutput();
    return Printf("127.0.0.1:%d", Str::ToInt(Output.substr(Output.find(Marker) + Marker.size())));
}

void FProgram::Signal(int Number)
{
    // Once the child is reaped, the system may give its id to another process, which must not get
    // the signal.
    if (HasEnded())
        return;
    kill(ProcessId, Number);
    // A stop takes effect when the kernel next looks at the program, which on a busy machine can be after the caller
    // has gone on: wait until it has.
    int Status = 0;
    if (Number == SIGSTOP)
        waitpid(ProcessId, &Status, WUNTRACED);
}

std::string FProgram::GetOutput() const
{
    return (std::ostringstream() << std::ifstream(OutputPath).rdbuf()).str();
}

double FProgram::GetCpuSeconds() const
{
    clockid_t Clock;
    timespec Time{};
    // Without a clock for the process, Time stays zero and so does the result.
    if (clock_getcpuclockid(ProcessId, &Clock) == 0)
        clock_gettime(Clock, &Time);
    return Time.tv_sec + Time.tv_nsec * 1e-9;
}

// A child can be reaped only once, so the result is kept and waitpid is not asked again. With
// WNOHANG it returns 0 while the child runs. A child killed by SIGKILL, signal 9, gives 137.
bool FProgram::HasEnded()
{
    int Status = 0;
    if (!ExitCode && waitpid(ProcessId, &Status, WNOHANG) == ProcessId)
        ExitCode = WIFEXITED(Status) ? WEXITSTATUS(Status) : 128 + WTERMSIG(Status);
    return ExitCode.has_value();
}
