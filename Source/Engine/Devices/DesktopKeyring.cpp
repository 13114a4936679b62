/*
 * Keeps secrets in the session's Secret Service through libsecret, with the application's name as
 * the schema and profile and name as the attributes that pick an entry. Load and Store first check
 * for a session bus, then build the same schema, so that one finds what the other wrote. The calls
 * are synchronous and hold up the calling thread until the service answers.
 */
#include "Engine/Devices/DesktopKeyring.h"

#include <libsecret/secret.h>

#include <cstdlib>

namespace
{
// The schema keeps a bare pointer into Application, so that string must outlive it.
SecretSchema MakeSchema(const std::string& Application)
{
    return {Application.c_str(),
            SECRET_SCHEMA_NONE,
            {{"profile", SECRET_SCHEMA_ATTRIBUTE_STRING}, {"name", SECRET_SCHEMA_ATTRIBUTE_STRING}}};
}

// Asked without a bus, the library would start one of its own and leave it running.
bool HasSessionBus()
{
    const char* RuntimeFolder = std::getenv("XDG_RUNTIME_DIR");
    const std::string Socket = RuntimeFolder ? std::string(RuntimeFolder) + "/bus" : "";
    return std::getenv("DBUS_SESSION_BUS_ADDRESS") || g_file_test(Socket.c_str(), G_FILE_TEST_EXISTS);
}
} // namespace

std::optional<std::string> FDesktopKeyring::Load(const std::string& Profile, const std::string& Name)
{
    if (!HasSessionBus())
        return {};
    const SecretSchema Schema = MakeSchema(Application);
    gchar* Found = secret_password_lookup_sync(&Schema, nullptr, nullptr, "profile", Profile.c_str(), "name",
                                               Name.c_str(), nullptr);
    if (!Found)
        return {};
    std::string Secret = Found;
    // Frees libsecret's own buffer, which is possible only once the text has been copied.
    secret_password_free(Found);
    return Secret;
}

bool FDesktopKeyring::Store(const std::string& Profile, const std::string& Name, const std::string& Secret)
{
    if (!HasSessionBus())
        return false;
    const SecretSchema Schema = MakeSchema(Application);
    // An empty secret removes the entry, and the result then tells whether one was removed.
    if (Secret.empty())
        return secret_password_clear_sync(&Schema, nullptr, nullptr, "profile", Profile.c_str(), "name", Name.c_str(),
                                          nullptr);

    const std::string Label = Application + " " + Name;
    return secret_password_store_sync(&Schema, SECRET_COLLECTION_DEFAULT, Label.c_str(), Secret.c_str(), nullptr,
                                      nullptr, "profile", Profile.c_str(), "name", Name.c_str(), nullptr);
}
