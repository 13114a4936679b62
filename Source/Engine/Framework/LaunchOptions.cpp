/*
 * Checks the engine's command line against one table and turns it into FLaunchOptions. The table
 * drives both the value checks and the help, so a new row is checked and listed without further
 * code, and only Parse has to read it. Parse checks everything before it reads a value, which is
 * why its reads handle no errors. The check also has an effect: it applies the -Set assignments to
 * the console variables.
 */
#include "Engine/Framework/LaunchOptions.h"

#include "Engine/Core/CommandLine.h"
#include "Engine/Core/ConsoleVariable.h"
#include "Engine/Core/Text.h"
#include "Engine/Framework/GameModule.h"

namespace
{
// Decides what CheckOption demands: nothing for None, some text for Text, and a number within the
// option's limits for Whole and Real.
enum class EValue : uint8
{
    None,
    Text,
    Whole,
    Real
};

// Min and Max are inclusive and count for Whole and Real only. A client-only option is merely left
// out of a server's help; its value is checked there all the same.
struct FOption
{
    const char* Name;
    const char* Placeholder;
    const char* Help;
    EValue Value = EValue::Text;
    double Min = 0, Max = 0;
    bool bClientOnly = false;
};

constexpr FOption EngineOptions[] = {
    {"Port", "N", "UDP port to listen on (28960; 0 takes any free one)", EValue::Whole, 0, 65535},
    {"Project", "DIR", "folder that holds Content/ and Config/Game.ini"},
    {"Saved", "DIR", "folder for settings, saved files, logs and screenshots ($XDG_DATA_HOME/kevra)"},
    {"ResX", "PIXELS", "width of the window", EValue::Whole, 64, 16384, true},
    {"ResY", "PIXELS", "height of the window", EValue::Whole, 64, 16384, true},
    {"Set", "NAME=VALUE", "set a console variable; may be repeated"},
    {"FixedStep", "", "advance every clock 1/60 s a frame, without sleeping", EValue::None},
    {"Seed", "N", "seed of the random numbers", EValue::Whole, 0, UINT32_MAX},
    {"ExitAfter", "SECONDS", "exit after this much game time", EValue::Real, 0, 1e9},
    {"PktLag", "MS", "add this much to the network's round trip", EValue::Real, 0, 10000},
    {"PktLoss", "PERCENT", "lose this share of the packets, in each direction", EValue::Real, 0, 100},
};
const CommandLine::FKnownNames KnownEngineOptions(EngineOptions, &FOption::Name);

// These give the complaint, or nothing.
std::string CheckOption(const FOption& Option)
{
    if (Option.Value == EValue::None)
        return {};
    const std::optional<std::string> Text = CommandLine::GetValue(Option.Name);
    // Catches both -Port and -Port= with nothing after it. An option that is absent altogether
    // passes at the next test.
    if (CommandLine::HasSwitch(Option.Name) || Text == "")
        return Printf("-%s needs a value: -%s=%s", Option.Name, Option.Name, Option.Placeholder);
    if (!Text || Option.Value == EValue::Text)
        return {};

    const double Number = Str::ToDouble(*Text);
    const bool bWhole = Option.Value == EValue::Whole;
    // The search for a dot is what refuses -Port=80.5, which is numeric and in range; -Port=65536
    // fails on the range.
    if (Str::IsNumeric(*Text) && Number >= Option.Min && Number <= Option.Max && !(bWhole && Str::Contains(*Text, ".")))
        return {};
    return Printf("-%s=%s: expected a %s from %.0f to %.0f", Option.Name, *Text, bWhole ? "whole number" : "number",
                  Option.Min, Option.Max);
}

std::string SetConsoleVariable(const std::string& Assignment)
{
    const size_t Equals = Assignment.find('=');
    // Without an equals sign the position is npos and the whole text is looked up as the name, so
    // a misspelt name is reported as such.
    FConsoleVariable* Variable = FConsoleVariable::Find(Assignment.substr(0, Equals));
    if (!Variable)
        return Printf("-Set=%s: there is no such console variable", Assignment);
    // The test for npos must come first: npos + 1 wraps to 0, and the name itself would be passed
    // on as the value.
    if (Equals == std::string::npos || !Variable->SetFromString(Assignment.substr(Equals + 1)))
        return Printf("-Set=%s: expected a number, true or false", Assignment);
    return {};
}

std::string CheckCommandLine()
{
    const std::vector<std::string>& Arguments = CommandLine::Get();
    // Only the first argument may be a URL, so the check starts at the second. It also catches a
    // value set apart by a space: in "-Port 80" the 80 is refused.
    for (size_t Index = 1; Index < Arguments.size(); ++Index)
        if (!Arguments[Index].starts_with('-'))
            return Printf("%s: the URL comes first, and options take a dash", Arguments[Index]);
    for (const FOption& Option : EngineOptions)
        if (std::string Error = CheckOption(Option); !Error.empty())
            return Error;
    // Comes after the table's checks, so a bad engine option leaves the variables untouched.
    // Assignments ahead of a faulty one have taken effect by the time the error is returned.
    for (const std::string& Assignment : CommandLine::GetValues<"Set">())
        if (std::string Error = SetConsoleVariable(Assignment); !Error.empty())
            return Error;
    return {};
}

std::string FormatHelpLine(const std::string& Usage, const std::string& Text)
{
    // Pads the usage to 28 columns to line the texts up; a longer usage is not cut but pushes its
    // text to the right.
    return Printf("  %-28s %s\n", Usage, Text);
}
} // namespace

std::optional<FLaunchOptions> FLaunchOptions::Parse(std::string& OutError)
{
    OutError = CheckCommandLine();
    if (!OutError.empty())
        return std::nullopt;

    FLaunchOptions Options;
    if (!CommandLine::Get().empty() && !CommandLine::Get().front().starts_with('-'))
        Options.Url = CommandLine::Get().front();
    // An absent option keeps the default that the struct gives the field.
    Options.Port = CommandLine::GetInt<"Port">().value_or(Options.Port);
    Options.ProjectDir = CommandLine::GetValue<"Project">();
    Options.SavedDir = CommandLine::GetValue<"Saved">();
    Options.bFixedStep = CommandLine::HasSwitch<"FixedStep">();
    // Seeds go up to 4294967295, more than a signed 32-bit integer holds. A double represents each
    // of these whole numbers exactly, and CheckOption has already kept the value within the range
    // of the cast.
    if (const std::optional<double> Seed = CommandLine::GetDouble<"Seed">())
        Options.Seed = static_cast<uint32>(*Seed);
    Options.ExitAfterSeconds = CommandLine::GetDouble<"ExitAfter">();
    Options.Link = {CommandLine::GetDouble<"PktLag">().value_or(0), CommandLine::GetDouble<"PktLoss">().value_or(0)};
    return Options;
}

bool FLaunchOptions::IsHelpWanted()
{
    // Names are looked up without their first dash, so "-help" here matches --help.
    return CommandLine::HasSwitch<"-help">() || CommandLine::HasSwitch<"help">() || CommandLine::HasSwitch<"h">();
}

bool FLaunchOptions::IsVersionWanted()
{
    return CommandLine::HasSwitch<"-version">() || CommandLine::HasSwitch<"version">();
}

std::string FLaunchOptions::MakeHelp(const IGameModule& Module, bool bDedicatedServer)
{
    std::string Help = "Arguments: [URL] [options]\n\nURL:\n";
    Help += FormatHelpLine(Module.GetLevelName() + "?...", "the level, with options such as ?Key=Value");
    if (!bDedicatedServer)
    {
        Help += FormatHelpLine(Module.GetLevelName() + "?listen", "the same, hosted for others");
        Help += FormatHelpLine("HOST[:PORT]?...", "a server to join");
    }

    if (const std::vector<FOptionHelp> GameOptions = Module.GetOptions(bDedicatedServer); !GameOptions.empty())
    {
        Help += "\nGame:\n";
        for (const FOptionHelp& Option : GameOptions)
            Help += FormatHelpLine(Option.Usage, Option.Text);
    }

    Help += "\nEngine:\n";
    // An empty placeholder marks a bare switch and drops the equals sign: -FixedStep, but -Port=N.
    for (const FOption& Option : EngineOptions)
        if (!Option.bClientOnly || !bDedicatedServer)
            Help += FormatHelpLine(Printf("-%s%s%s", Option.Name, *Option.Placeholder ? "=" : "", Option.Placeholder),
                                   Option.Help);
    Help += FormatHelpLine("--version", "print the version and exit");
    Help += FormatHelpLine("--help", "print this and exit");
    return Help;
}
