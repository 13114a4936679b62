#pragma once

#include "Support/Engine/TemporaryFolder.h"

#include <optional>
#include <string>
#include <vector>

// One of the built programs ("Kevra" or "KevraServer"), running as a child process until this object dies.
// Unless the arguments say otherwise it gets a saved folder of its own, and listens on any free port.
class FProgram : FNonCopyable
{
public:
    static constexpr double PatienceSeconds = 120;

    // Environment entries read "NAME=value". Without a DISPLAY among them the client draws off screen.
    FProgram(const std::string& Name, std::vector<std::string> Arguments, std::vector<std::string> Environment = {});
    ~FProgram();

    // Whether the output comes to hold the text, Times times, before the program ends or the time is up.
    [[nodiscard]] bool WaitForOutput(std::string_view Text, int32 Times = 1, double TimeoutSeconds = PatienceSeconds);
    // Reads on, from where the last call stopped, to the next line that matches the regular expression. Gives the last
    // group of the match, or without groups the match. Nothing when the program ends or the time is up.
    std::optional<std::string> ReadUntil(const std::string& Pattern, double TimeoutSeconds = PatienceSeconds);
    // The exit code, or 128 plus the signal that ended it. Nothing when the time is up.
    std::optional<int32> WaitForExit(double TimeoutSeconds = PatienceSeconds);
    // Waits until the program listens, and gives "127.0.0.1:port".
    std::string WaitForAddress();

    void Signal(int Number);

    // Standard output and error so far.
    std::string GetOutput() const;
    const std::string& GetSavedDir() const { return Saved.Path; }
    // User and system time so far, while it runs.
    double GetCpuSeconds() const;

private:
    bool HasEnded();

    FTemporaryFolder Saved;
    std::string OutputPath;
    size_t BytesRead = 0;
    int ProcessId = -1;
    std::optional<int32> ExitCode;
};
