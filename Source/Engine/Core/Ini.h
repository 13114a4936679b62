#pragma once

#include "Engine/Core/Types.h"

#include <optional>
#include <string>
#include <vector>

// Sections and keys ignore case. "Key=" and "+Key=" repeat into arrays. There are no inline comments.
class FIniFile
{
public:
    static FIniFile Parse(std::string_view Text);
    // A missing file is an empty one. Save writes to the same path.
    static FIniFile Load(std::string Path);
    // The same for a file that the program saved itself: one that is damaged is set aside (Files::LoadOwnText).
    static FIniFile LoadOwn(std::string Path);

    std::optional<std::string> GetString(std::string_view Section, std::string_view Key) const;
    std::optional<int32> GetInt(std::string_view Section, std::string_view Key) const;
    std::optional<double> GetDouble(std::string_view Section, std::string_view Key) const;
    std::optional<bool> GetBool(std::string_view Section, std::string_view Key) const;
    std::vector<std::string> GetArray(std::string_view Section, std::string_view Key) const;

    void SetString(std::string_view Section, std::string_view Key, std::string_view Value);
    void SetInt(std::string_view Section, std::string_view Key, int32 Value);
    void SetDouble(std::string_view Section, std::string_view Key, double Value);
    void SetBool(std::string_view Section, std::string_view Key, bool bValue);
    void Remove(std::string_view Section, std::string_view Key);

    std::string ToString() const;
    // Reason, when given, receives why it failed.
    bool Save(std::string* Reason = nullptr) const;

private:
    struct FEntry
    {
        std::string Section, Key, Value;
    };

    std::string Path;
    std::vector<FEntry> Entries;
};

// Loaded on first use.
namespace Config
{
// Config/Game.ini in the project folder.
FIniFile& Game();
// GameUserSettings.ini in the saved folder.
FIniFile& UserSettings();
// Forgets both, so that they are read again from the folders now set.
void Reload();
} // namespace Config
