/*
 * Reads INI text into a flat list of section, key and value entries in file order, and writes that
 * list back. Lookups search the list, so an array is simply several entries with the same key.
 * Values pass through Unquote on the way in and QuoteIfNeeded on the way out, and the two must
 * stay inverse to each other. Typed getters and setters go through GetString and SetString. Config
 * holds two such files, filled on first use and emptied by Reload.
 */
#include "Engine/Core/Ini.h"

#include "Engine/Core/Files.h"
#include "Engine/Core/Text.h"

#include <algorithm>
#include <charconv>

namespace
{
// A value in double quotes keeps its outer blanks and knows the escapes \n, \r, \" and \\ (a backslash).
std::string Unquote(const std::string& Value)
{
    if (Value.size() < 2 || !Value.starts_with('"') || !Value.ends_with('"'))
        return Value;

    std::string Result;
    for (size_t Index = 1; Index + 1 < Value.size(); ++Index)
    {
        // A backslash right before the closing quote has nothing to escape and stands for itself.
        const bool bEscaped = Value[Index] == '\\' && Index + 2 < Value.size();
        const char Byte = Value[Index += bEscaped];
        Result += bEscaped && Byte == 'n' ? '\n' : bEscaped && Byte == 'r' ? '\r' : Byte;
    }
    return Result;
}

std::string QuoteIfNeeded(const std::string& Value)
{
    // Quotes just what Parse would otherwise change: outer blanks, an opening quote or a line
    // break. A lone backslash needs none, as unquoted values are read as they are.
    if (Str::Trim(Value) == Value && !Value.starts_with('"') && Value.find_first_of("\r\n") == Value.npos)
        return Value;

    // Backslashes go first, or the ones added for quotes and line breaks would be doubled in turn.
    std::string Escaped = Str::Replace(Str::Replace(Value, "\\", "\\\\"), "\"", "\\\"");
    Escaped = Str::Replace(Str::Replace(Escaped, "\n", "\\n"), "\r", "\\r");
    return '"' + Escaped + '"';
}

// The result holds views, not copies, so both strings must outlive it.
auto MatchesKey(std::string_view Section, std::string_view Key)
{
    return [=](const auto& Entry) { return Str::Equals(Entry.Key, Key) && Str::Equals(Entry.Section, Section); };
}

template <typename T>
std::optional<T> Convert(const std::optional<std::string>& Text, T (*Parse)(std::string_view))
{
    // A missing key stays missing, while text that is present goes to Parse whatever it holds.
    return Text ? std::optional(Parse(*Text)) : std::nullopt;
}

// What this program writes is sections and keys in UTF-8: anything else means that the file was damaged.
std::optional<std::string> FindDamage(std::string_view Text)
{
    if (Str::MakeValidUtf8(Text) != Text)
        return "not UTF-8 text";
    int32 LineNumber = 0;
    for (const std::string& RawLine : Str::SplitLines(Text, false))
    {
        ++LineNumber;
        const std::string Line = Str::Trim(RawLine);
        // As a file that the disk's journal gave its length but not its contents.
        if (Str::Contains(Line, std::string_view("\0", 1)))
            return Printf("line %d holds a zero byte", LineNumber);
        const bool bSection = Line.starts_with('[') && Line.ends_with(']');
        if (!Line.empty() && !Line.starts_with(';') && !Line.starts_with('#') && !bSection && !Str::Contains(Line, "="))
            return Printf("line %d is no setting", LineNumber);
    }
    return std::nullopt;
}

std::optional<FIniFile> GameIni;
std::optional<FIniFile> UserSettingsIni;
} // namespace

FIniFile FIniFile::Parse(std::string_view Text)
{
    FIniFile Ini;
    std::string Section;
    for (const std::string& RawLine : Str::SplitLines(Text))
    {
        const std::string Line = Str::Trim(RawLine);
        // Comments are not stored, so saving a parsed file drops them.
        if (Line.starts_with(';') || Line.starts_with('#'))
            continue;

        // Tested before the equals sign, so "[a=b]" is a section. Lines that are neither are
        // skipped.
        if (Line.starts_with('[') && Line.ends_with(']'))
        {
            Section = Str::Trim(Line.substr(1, Line.size() - 2));
        }
        else if (const size_t Equals = Line.find('='); Equals != Line.npos)
        {
            // One when the line has a plus, else zero: "+Key=1" has its equals sign at 4 and takes
            // 3 characters from 1. The first equals sign splits, so a value may hold more of them.
            const size_t KeyStart = Line.starts_with('+');
            Ini.Entries.push_back({Section, Str::Trim(Line.substr(KeyStart, Equals - KeyStart)),
                                   Unquote(Str::Trim(Line.substr(Equals + 1)))});
        }
    }
    return Ini;
}

FIniFile FIniFile::Load(std::string Path)
{
    FIniFile Ini = Parse(Files::LoadText(Path).value_or(""));
    Ini.Path = std::move(Path);
    return Ini;
}

std::optional<std::string> FIniFile::GetString(std::string_view Section, std::string_view Key) const
{
    // Searches from the end, so the last of several equal keys wins.
    const auto Last = std::find_if(Entries.rbegin(), Entries.rend(), MatchesKey(Section, Key));
    return Last == Entries.rend() ? std::nullopt : std::optional(Last->Value);
}

std::optional<int32> FIniFile::GetInt(std::string_view Section, std::string_view Key) const
{
    return Convert(GetString(Section, Key), Str::ToInt);
}

std::optional<double> FIniFile::GetDouble(std::string_view Section, std::string_view Key) const
{
    return Convert(GetString(Section, Key), Str::ToDouble);
}

std::optional<bool> FIniFile::GetBool(std::string_view Section, std::string_view Key) const
{
    return Convert(GetString(Section, Key), Str::ToBool);
}

std::vector<std::string> FIniFile::GetArray(std::string_view Section, std::string_view Key) const
{
    std::vector<std::string> Values;
    for (const FEntry& Entry : Entries)
    {
        if (MatchesKey(Section, Key)(Entry))
            Values.push_back(Entry.Value);
    }
    return Values;
}

// Leaves a single entry for the key, even where there was an array.
void FIniFile::SetString(std::string_view Section, std::string_view Key, std::string_view Value)
{
    FEntry Entry{std::string(Section), std::string(Key), std::string(Value)};

    // The key keeps its place; a new one goes to the end of its section.
    auto Place = std::ranges::find_if(Entries, MatchesKey(Section, Key));
    if (Place == Entries.end())
    {
        const auto LastOfSection = std::find_if(
            Entries.rbegin(), Entries.rend(), [&](const FEntry& Other) { return Str::Equals(Other.Section, Section); });
        // The base of a reverse iterator is one past its entry, hence right behind the section.
        // For an unknown section, Place stays at the end.
        if (LastOfSection != Entries.rend())
            Place = LastOfSection.base();
    }
    const auto Index = Place - Entries.begin();
    // Uses the copies in Entry, because the arguments may be views into the entries being erased.
    // Index stays valid: it is that of the first match, so nothing before it goes.
    Remove(Entry.Section, Entry.Key);
    Entries.insert(Entries.begin() + Index, std::move(Entry));
}

void FIniFile::SetInt(std::string_view Section, std::string_view Key, int32 Value)
{
    SetString(Section, Key, std::to_string(Value));
}

void FIniFile::SetDouble(std::string_view Section, std::string_view Key, double Value)
{
    // The shortest text that reads back the same; most settings are floats, whose 0.1 is not a double's.
    char Text[32];
    // A double made from the float 0.1 is 0.10000000149011612; written as a float it is "0.1".
    const float Narrow = static_cast<float>(Value);
    const char* End = Narrow == Value ? std::to_chars(Text, std::end(Text), Narrow).ptr
                                      : std::to_chars(Text, std::end(Text), Value).ptr;
    SetString(Section, Key, {Text, End});
}

void FIniFile::SetBool(std::string_view Section, std::string_view Key, bool bValue)
{
    SetString(Section, Key, bValue ? "True" : "False");
}

void FIniFile::Remove(std::string_view Section, std::string_view Key)
{
    std::erase_if(Entries, MatchesKey(Section, Key));
}

std::string FIniFile::ToString() const
{
    std::string Text;
    std::string_view Section;
    for (const FEntry& Entry : Entries)
    {
        // A heading is written when the section differs from the entry before. Entries ahead of
        // the first heading have an empty section and get none. A section whose entries lie apart
        // gets its heading again, and Parse reads both under the same name.
        if (!Str::Equals(Entry.Section, Section))
            Text += Printf("%s[%s]\n", Text.empty() ? "" : "\n", Entry.Section);
        Section = Entry.Section;
        Text += Printf("%s=%s\n", Entry.Key, QuoteIfNeeded(Entry.Value));
    }
    return Text;
}

FIniFile FIniFile::LoadOwn(std::string Path)
{
    FIniFile Ini = Parse(Files::LoadOwnText(Path, FindDamage).value_or(""));
    Ini.Path = std::move(Path);
    return Ini;
}

bool FIniFile::Save(std::string* Reason) const
{
    // An object that came from Parse has no path and cannot be saved.
    return !Path.empty() && Files::SaveText(Path, ToString(), Files::EAccess::Normal, Reason);
}

namespace Config
{
FIniFile& Game()
{
    if (!GameIni)
        GameIni = FIniFile::Load(Paths::ProjectDir() + "/Config/Game.ini");
    return *GameIni;
}

FIniFile& UserSettings()
{
    if (!UserSettingsIni)
        UserSettingsIni = FIniFile::LoadOwn(Paths::SavedDir() + "/GameUserSettings.ini");
    return *UserSettingsIni;
}

// Destroys both objects: references taken from Game or UserSettings before are no longer valid,
// and changes not saved are lost.
void Reload()
{
    GameIni.reset();
    UserSettingsIni.reset();
}
} // namespace Config
