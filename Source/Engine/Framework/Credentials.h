#pragma once

#include <memory>
#include <optional>
#include <string>

// The desktop's store of secrets. Each saved folder, the profile, has its own.
class IKeyring
{
public:
    virtual ~IKeyring() = default;
    virtual std::optional<std::string> Load(const std::string& Profile, const std::string& Name) = 0;
    // An empty secret removes the entry.
    virtual bool Store(const std::string& Profile, const std::string& Name, const std::string& Secret) = 0;
};

// The user's secrets: in the keyring, or without one in a file of the saved folder that only its owner can read.
namespace Credentials
{
void SetKeyring(std::unique_ptr<IKeyring> Keyring);
// Empty when there is none.
std::string Load(const std::string& Name);
bool Store(const std::string& Name, const std::string& Secret);
} // namespace Credentials
