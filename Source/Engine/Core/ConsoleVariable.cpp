/*
 * Keeps a process-wide list of named numbers that text can look up and change. Construction adds a
 * variable to the list and destruction takes it out, so Find walks just the living ones, in order
 * of construction.
 */
#include "Engine/Core/ConsoleVariable.h"

#include "Engine/Core/Scalar.h"
#include "Engine/Core/Text.h"

namespace
{
// Built on first use, so variables at file scope can register during static initialization,
// whichever source file is initialized first.
std::vector<FConsoleVariable*>& Registry()
{
    static std::vector<FConsoleVariable*> Variables;
    return Variables;
}
} // namespace

FConsoleVariable::FConsoleVariable(std::string InName, double Default, std::string InHelp)
    : Name(std::move(InName)), Help(std::move(InHelp)), Value(Default)
{
    Registry().push_back(this);
}

FConsoleVariable::~FConsoleVariable()
{
    std::erase(Registry(), this);
}

FConsoleVariable* FConsoleVariable::Find(std::string_view Name)
{
    for (FConsoleVariable* Variable : Registry())
    {
        if (Str::Equals(Variable->Name, Name))
            return Variable;
    }
    return nullptr;
}

bool FConsoleVariable::SetFromString(std::string_view Text)
{
    const std::string Word = Str::Trim(Text);
    if (Str::IsNumeric(Word))
        Value = Str::ToDouble(Word);
    else if (Str::Equals(Word, "true") || Str::Equals(Word, "false"))
        Value = Str::ToBool(Word);
    else
        return false;
    return true;
}

int32 FConsoleVariable::GetInt() const
{
    return FMath::TruncToInt(Value);
}
