#pragma once

#include "Engine/Core/Log.h"
#include "Support/Engine/TemporaryFolder.h"

#include <vector>

// While it lives the process has an empty saved folder and command line, and its log is kept. Afterwards the folders
// and the command line are what they were.
class FSandbox : FNonCopyable
{
public:
    FSandbox();
    ~FSandbox();

    // Makes the sandbox's folder the project, with this game ini and no content.
    void UseGameIni(std::string_view Text) const;
    // Makes it the project as it stands.
    void UseAsProject() const;
    // Shares the project's content but for one folder, which is left to the test.
    void LinkContentExcept(std::string_view OwnFolder) const;
    void WriteFile(const std::string& RelativePath, std::string_view Text) const;

    const std::string& GetPath() const { return Folder.Path; }
    // Every line so far, each ending in a line break.
    const std::string& GetLog() const { return LogText; }

private:
    const FTemporaryFolder Folder;
    const std::string PreviousProjectDir;
    const std::string PreviousSavedDir;
    const std::vector<std::string> PreviousArguments;
    std::string LogText;
    const Log::FListener Listener{[this](ELogLevel, const std::string& Line) { LogText += Line + '\n'; }};
};
