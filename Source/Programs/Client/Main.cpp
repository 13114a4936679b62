/*
 * Runs the program with a desktop frontend that outlives the call.
 */
#include "Engine/Devices/DesktopFrontend.h"

int main(int ArgumentCount, char** Arguments)
{
    FDesktopFrontend Frontend("Kevra");
    return RunProgram(ArgumentCount, Arguments, &Frontend);
}
