#pragma once

#include "Engine/Net/Transport/Transport.h"
#include "Engine/Net/Url.h"

class IGameModule;

// The engine's own share of the command line.
struct FLaunchOptions
{
    // Reads and checks the process's command line, and sets the console variables that it names.
    static std::optional<FLaunchOptions> Parse(std::string& OutError);

    static bool IsHelpWanted();
    // --version prints the game's version and exits.
    static bool IsVersionWanted();
    static std::string MakeHelp(const IGameModule& Module, bool bDedicatedServer);

    std::string Url;
    int32 Port = FURL::DefaultPort;
    std::optional<std::string> ProjectDir, SavedDir;
    bool bFixedStep = false;
    std::optional<uint32> Seed;
    std::optional<double> ExitAfterSeconds;
    FLinkConditions Link;
};
