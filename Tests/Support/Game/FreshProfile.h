#pragma once

#include "Support/Engine/TemporaryFolder.h"

#include <vector>

// A new player on the virtual clock: an empty saved folder, default settings and binds, no switches and no keyring.
class FFreshProfile
{
public:
    FFreshProfile();
    ~FFreshProfile();

    // As starting the program again: what was not saved is lost.
    void Restart(std::vector<std::string> Arguments = {}) const;
    void RestartWithIni(std::string_view Text) const;
    std::string ReadIni() const;

private:
    const FTemporaryFolder Saved;
    const std::string PreviousSavedDir;
    const bool bClockWasVirtual;
};
