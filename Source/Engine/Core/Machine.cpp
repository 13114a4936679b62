/*
 * Names this computer and the current user on it, with an empty string when the system call or
 * file fails.
 */
#include "Engine/Core/Machine.h"

#include "Engine/Core/Files.h"
#include "Engine/Core/Text.h"

#include <unistd.h>

std::string Machine::GetComputerName()
{
    char Name[256] = {};
    // The last byte stays zero, so even a name cut short is terminated.
    return gethostname(Name, sizeof(Name) - 1) == 0 ? Name : "";
}

std::string Machine::GetLoginId()
{
    const auto Installation = Files::LoadText("/etc/machine-id");
    return Installation ? Printf("%s-%d", Str::Trim(*Installation), geteuid()) : "";
}
