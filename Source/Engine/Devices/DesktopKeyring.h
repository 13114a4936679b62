#pragma once

#include "Engine/Framework/Credentials.h"

// The Secret Service of the user's session. Where none runs, every load and store fails at once.
class FDesktopKeyring : public IKeyring
{
public:
    explicit FDesktopKeyring(std::string InApplication) : Application(std::move(InApplication)) {}

    std::optional<std::string> Load(const std::string& Profile, const std::string& Name) override;
    bool Store(const std::string& Profile, const std::string& Name, const std::string& Secret) override;

private:
    std::string Application;
};
