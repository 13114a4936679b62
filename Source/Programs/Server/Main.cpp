/*
 * Passes the command line to RunProgram and returns its result as the exit code.
 */
#include "Engine/Framework/Launch.h"

int main(int ArgumentCount, char** Arguments)
{
    return RunProgram(ArgumentCount, Arguments, nullptr);
}
