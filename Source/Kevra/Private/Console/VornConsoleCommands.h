#pragma once

#include "Engine/Core/Types.h"
#include "Match/VornPlayerNames.h"

#include <optional>
#include <span>
#include <string>
#include <vector>

// The console's own small language. It never reaches the engine's console variables.

// Everything that a command can read or change.
class IVornConsoleHost
{
public:
    virtual ~IVornConsoleHost() = default;

    virtual std::string GetName() const = 0;
    // Keeps the name that the match will show, which the rules for names may have changed, unless they refuse it.
    virtual FVornRename SetName(const std::string& Name) = 0;
    virtual int32 GetMaxFps() const = 0;
    virtual void SetMaxFps(int32 Limit) = 0;
    virtual float GetSensitivity() const = 0;
    virtual void SetSensitivity(float Sensitivity) = 0;
    virtual bool GetDrawFps() const = 0;
    virtual void SetDrawFps(bool bDraw) = 0;
    virtual bool GetDrawLagometer() const = 0;
    virtual void SetDrawLagometer(bool bDraw) = 0;

    virtual bool IsConnected() const = 0;
    virtual void Connect(const std::string& Address) = 0;
    // False when there is nothing to rejoin.
    virtual bool Reconnect() = 0;
    virtual void Disconnect() = 0;
    virtual void Quit() = 0;
};

enum class EVornConsoleLineKind : uint8
{
    Echo,
    Info,
    Error
};

struct FVornConsoleLine
{
    std::string Text;
    EVornConsoleLineKind Kind = EVornConsoleLineKind::Info;
};

struct FVornConsoleInput
{
    // In lower case, without the slashes that may be typed before it.
    std::string Command;
    std::string Rest;
};

struct FVornConsoleCommand
{
    const char* Name;
    const char* Usage;
    const char* Help;
    // Gives the answer, if there is one.
    std::optional<FVornConsoleLine> (*Run)(const FVornConsoleInput& Input, IVornConsoleHost& Host);
};

// As much of a command word as is repeated in a message.
inline constexpr int32 VornConsoleMaxShownWord = 32;

// In the order in which they are listed and completed.
std::span<const FVornConsoleCommand> VornConsoleCommands();
const FVornConsoleCommand* VornConsoleFindCommand(std::string_view Name);

// Nothing for a line without a word.
std::optional<FVornConsoleInput> VornConsoleSplitLine(std::string_view Line);
// Gives the echo of the line, and its answer.
std::vector<FVornConsoleLine> VornConsoleExecute(std::string_view Line, IVornConsoleHost& Host);
// The names that the text may become. None once its first word is finished.
std::vector<std::string> VornConsoleComplete(std::string_view Text);

// Takes a comma for a point.
std::optional<float> VornConsoleParseNumber(std::string_view Text);
// With at most two decimals.
std::string VornConsoleFormatNumber(float Value);
