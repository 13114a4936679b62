#pragma once

#include "Engine/Core/Types.h"

#include <string>

// A named number that can be set while the program runs. Define it at file scope, beside the code that reads it.
class FConsoleVariable : FNonCopyable
{
public:
    FConsoleVariable(std::string InName, double Default, std::string InHelp);
    ~FConsoleVariable();

    // Names ignore case.
    static FConsoleVariable* Find(std::string_view Name);

    // Takes a number, "true" or "false". Anything else changes nothing and returns false.
    bool SetFromString(std::string_view Text);
    void Set(double InValue) { Value = InValue; }

    double GetDouble() const { return Value; }
    float GetFloat() const { return static_cast<float>(Value); }
    int32 GetInt() const;
    bool GetBool() const { return GetInt() != 0; }

    const std::string Name;
    const std::string Help;

private:
    double Value;
};
