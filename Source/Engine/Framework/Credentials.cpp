#include "Engine/Framework/Credentials.h"

#include "Engine/Core/Files.h"

namespace
{
std::unique_ptr<IKeyring> DesktopKeyring;

std::string GetFilePath(const std::string& Name)
{
    return Paths::SavedDir() + "/Credentials/" + Name;
}
} // namespace

void Credentials::SetKeyring(std::unique_ptr<IKeyring> Keyring)
{
    DesktopKeyring = std::move(Keyring);
}

std::string Credentials::Load(const std::string& Name)
{
    // The file exists only when the last store did not reach the keyring, so it is the newer of the two.
    Files::RemoveInterruptedSaves(GetFilePath(Name));
    if (const auto FromFile = Files::LoadText(GetFilePath(Name)))
        return *FromFile;
    return DesktopKeyring ? DesktopKeyring->Load(Paths::SavedDir(), Name).value_or("") : "";
}

bool Credentials::Store(const std::string& Name, const std::string& Secret)
{
    const std::string Path = GetFilePath(Name);
    if (DesktopKeyring && DesktopKeyring->Store(Paths::SavedDir(), Name, Secret))
        return !Files::FileExists(Path) || Files::Delete(Path);
    return Files::SaveText(Path, Secret, Files::EAccess::OwnerOnly);
}
