/*
 * Wraps file access so that failures come back as a missing value, false or an empty list. Saving
 * writes to a temporary file beside the target, syncs it and renames it over the target.
 * LoadOwnText is the careful way back in: it clears leftover temporary files, then checks
 * existence, size, readability and content in turn. What fails goes to SetAside, which renames the
 * file and records it in a list that lasts as long as the process.
 */
#include "Engine/Core/Files.h"

#include "Engine/Core/Log.h"
#include "Engine/Core/Text.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace
{
// Follows links, so a link counts as what it leads to. A missing file gives not_found; a status
// that cannot be determined gives none.
fs::file_type TypeOf(const std::string& Path)
{
    std::error_code Error;
    return fs::status(Path, Error).type();
}

// Of any type when it is none.
std::vector<std::string> ListOfType(const std::string& Folder, fs::file_type Type)
{
    std::vector<std::string> Names;
    std::error_code Error;
    // A folder that cannot be opened gives an empty list, and an error on the way ends the walk
    // with the names found so far.
    for (fs::directory_iterator Entry(Folder, Error), End; !Error && Entry != End; Entry.increment(Error))
    {
        if (Type == fs::file_type::none || TypeOf(Entry->path()) == Type)
            Names.push_back(Entry->path().filename());
    }
    std::ranges::sort(Names);
    return Names;
}

template <typename TBuffer>
std::optional<TBuffer> LoadWhole(const std::string& Path)
{
    std::error_code Error;
    const uintmax_t Size = fs::file_size(Path, Error);
    if (Error)
        return std::nullopt;

    TBuffer Buffer(Size, 0);
    std::ifstream Stream(Path, std::ios::binary);
    // Fails when the file did not open or has shrunk since its size was taken. An empty file
    // passes, as a read of zero bytes succeeds.
    if (!Stream.read(reinterpret_cast<char*>(Buffer.data()), static_cast<std::streamsize>(Size)))
        return std::nullopt;
    return Buffer;
}

// Joins surrogate pairs into single characters. An odd byte at the end is dropped, and a surrogate
// without its partner is passed on as it is.
std::string DecodeUtf16(std::string_view Bytes, bool bBigEndian)
{
    std::u32string Characters;
    for (size_t Offset = 0; Offset + 1 < Bytes.size(); Offset += 2)
    {
        // The flag picks the high byte: in little-endian order it is at Offset + 1, so the bytes
        // 41 00 give 0x0041.
        const char32_t Unit = uint8(Bytes[Offset + !bBigEndian]) << 8 | uint8(Bytes[Offset + bBigEndian]);
        // 0x36 is 0xD800 >> 10, the mark of a first half. D83D then DE00 gives 0x10000 + (0x3D <<
        // 10 | 0x200) = 0x1F600. A joined character is 0x10000 or more, so it cannot be taken for
        // a first half again.
        const bool bEndsPair = (Unit & 0xFC00) == 0xDC00 && !Characters.empty() && Characters.back() >> 10 == 0x36;
        if (bEndsPair)
            Characters.back() = 0x10000 + ((Characters.back() & 0x3FF) << 10 | (Unit & 0x3FF));
        else
            Characters += Unit;
    }
    return Str::FromUtf32(Characters);
}

// A save writes to "NAME.PID-COUNT.tmp" beside the file.
std::string MakeTemporaryPath(const std::string& Path, uint32 Count)
{
    return Printf("%s.%d-%d.tmp", Path, getpid(), Count);
}

// The process whose save left this temporary name, or nothing when the name is not one.
std::optional<pid_t> FindSaver(std::string_view TemporaryName, std::string_view FileName)
{
    if (!TemporaryName.starts_with(FileName) || !TemporaryName.ends_with(".tmp"))
        return std::nullopt;
    // Leaves the part between the file name and ".tmp": "a.ini.812-3.tmp" for "a.ini" leaves
    // ".812-3".
    TemporaryName = TemporaryName.substr(FileName.size(), TemporaryName.size() - FileName.size() - 4);
    const size_t Dash = TemporaryName.find('-');
    const auto IsNumber = [](std::string_view Text) {
        // Ten digits hold any uint32 count and keep stoll below from overflowing.
        return !Text.empty() && Text.size() <= 10 && std::ranges::all_of(Text, Str::IsDigit);
    };
    if (!TemporaryName.starts_with('.') || Dash == TemporaryName.npos || !IsNumber(TemporaryName.substr(1, Dash - 1)) ||
        !IsNumber(TemporaryName.substr(Dash + 1)))
        return std::nullopt;
    return static_cast<pid_t>(std::stoll(std::string(TemporaryName.substr(1, Dash - 1))));
}

bool IsRunning(pid_t Process)
{
    // Signal 0 delivers nothing and just tests for the process; EPERM means that it exists but
    // belongs to someone else. Zero and negative numbers would address process groups.
    return Process > 0 && (kill(Process, 0) == 0 || errno == EPERM);
}

std::vector<Files::FSetAsideFile> SetAsideFiles;

void SetAside(const std::string& Path, std::string Reason)
{
    const std::string BadPath = Path + ".bad";
    // Replaces an older ".bad" file of the same name, so the latest damaged one is kept.
    if (rename(Path.c_str(), BadPath.c_str()) == 0)
        Log::Warning("%s cannot be read (%s): kept as %s", Path, Reason, fs::path(BadPath).filename().string());
    else
        Log::Warning("%s cannot be read (%s), nor kept aside: %s", Path, Reason, strerror(errno));
    // Listed even when the rename failed, since the caller goes on without the file either way.
    SetAsideFiles.push_back({Path, std::move(Reason)});
}

bool WriteAll(int File, std::span<const uint8> Bytes)
{
    while (!Bytes.empty())
    {
        // A write may take just part of the bytes, so the loop goes on with the rest. An
        // interrupted one returns -1, which counts as zero bytes and is tried again.
        const ssize_t Written = write(File, Bytes.data(), Bytes.size());
        if (Written < 0 && errno != EINTR)
            return false;
        Bytes = Bytes.subspan(std::max<ssize_t>(Written, 0));
    }
    return true;
}
} // namespace

namespace Files
{
bool FileExists(const std::string& Path)
{
    return TypeOf(Path) == fs::file_type::regular;
}

bool EntryExists(const std::string& Path)
{
    std::error_code Error;
    // Looks at the link itself, not at its target, so a link that leads nowhere still counts.
    const fs::file_type Type = fs::symlink_status(Path, Error).type();
    return Type != fs::file_type::not_found && Type != fs::file_type::none;
}

std::optional<std::string> FindReadFailure(const std::string& Path)
{
    // Not blocking, which opening a named pipe would.
    const int File = open(Path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (File < 0)
        return strerror(errno);
    struct stat Status = {};
    const bool bKnown = fstat(File, &Status) == 0;
    // Kept before close, which may change errno.
    const int Error = errno;
    close(File);
    if (!bKnown)
        return strerror(Error);
    if (S_ISDIR(Status.st_mode))
        return strerror(EISDIR);
    if (!S_ISREG(Status.st_mode))
        return "not a regular file";
    return std::nullopt;
}

std::optional<uint64> GetSize(const std::string& Path)
{
    std::error_code Error;
    const uintmax_t Size = fs::file_size(Path, Error);
    return Error ? std::nullopt : std::optional<uint64>(Size);
}

bool IsReadableByOthers(const std::string& Path)
{
    std::error_code Error;
    const fs::perms Permissions = fs::status(Path, Error).permissions();
    // The error must be checked too: a failed status reports unknown permissions, which have all
    // bits set.
    return !Error && (Permissions & (fs::perms::group_read | fs::perms::others_read)) != fs::perms::none;
}

bool DirectoryExists(const std::string& Path)
{
    return TypeOf(Path) == fs::file_type::directory;
}

bool MakeDirectories(const std::string& Path)
{
    std::error_code Error;
    fs::create_directories(Path, Error);
    // Asks for the outcome, as create_directories also returns false when the folder was there
    // already.
    return DirectoryExists(Path);
}

bool Delete(const std::string& Path)
{
    std::error_code Error;
    // Removes an empty folder as well. False means that nothing was removed, be it missing or
    // refused.
    return fs::remove(Path, Error);
}

std::vector<std::string> ListFiles(const std::string& Folder)
{
    return ListOfType(Folder, fs::file_type::regular);
}

std::vector<std::string> ListDirectories(const std::string& Folder)
{
    return ListOfType(Folder, fs::file_type::directory);
}

std::vector<std::string> ListEntries(const std::string& Folder)
{
    return ListOfType(Folder, fs::file_type::none);
}

std::optional<std::vector<uint8>> LoadBytes(const std::string& Path)
{
    return LoadWhole<std::vector<uint8>>(Path);
}

std::optional<std::string> LoadText(const std::string& Path)
{
    std::optional<std::string> Text = LoadWhole<std::string>(Path);
    if (!Text)
        return std::nullopt;
    // FF FE marks little-endian and FE FF big-endian, so the first byte alone tells the order.
    if (Text->starts_with("\xFF\xFE") || Text->starts_with("\xFE\xFF"))
        return DecodeUtf16(std::string_view(*Text).substr(2), Text->starts_with('\xFE'));
    if (Text->starts_with("\xEF\xBB\xBF"))
        Text->erase(0, 3);
    return Text;
}

bool SaveBytes(const std::string& Path, std::span<const uint8> Bytes, EAccess Access, std::string* Reason)
{
    // The result is not needed: without the folder, the open below fails and gives the reason.
    MakeDirectories(fs::path(Path).parent_path());

    static std::atomic<uint32> SaveCount;
    // The process id keeps programs apart, and the count keeps apart the saves of this one, even
    // from several threads.
    const std::string TemporaryPath = MakeTemporaryPath(Path, SaveCount++);
    // An earlier process with the same id may have left this name behind, and O_EXCL would refuse
    // to open it.
    unlink(TemporaryPath.c_str());
    // Set at creation, so an owner-only file is at no moment open to others. The umask may narrow
    // 0666 further.
    const mode_t Mode = Access == EAccess::OwnerOnly ? 0600 : 0666;
    const int File = open(TemporaryPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, Mode);
    int Error = File < 0 ? errno : 0;
    if (File >= 0)
    {
        // On disk before the rename, or a crash of the machine could leave the new name on an empty file.
        if (!WriteAll(File, Bytes) || fdatasync(File) != 0)
            Error = errno;
        // Close runs in any case, but an earlier error is the one reported.
        if (close(File) != 0 && Error == 0)
            Error = errno;
        if (Error == 0 && rename(TemporaryPath.c_str(), Path.c_str()) != 0)
            Error = errno;
    }
    if (Error == 0)
        return true;

    if (Reason)
        *Reason = strerror(Error);
    // Comes after the reason is stored, since unlink may change errno. The target still has its
    // old content.
    unlink(TemporaryPath.c_str());
    return false;
}

bool SaveText(const std::string& Path, std::string_view Text, EAccess Access, std::string* Reason)
{
    return SaveBytes(Path, {reinterpret_cast<const uint8*>(Text.data()), Text.size()}, Access, Reason);
}

void RemoveInterruptedSaves(const std::string& Path)
{
    const fs::path File(Path);
    const std::string Folder = File.parent_path().empty() ? "." : File.parent_path().string();
    for (const std::string& Name : ListFiles(Folder))
    {
        const std::optional<pid_t> Saver = FindSaver(Name, File.filename().string());
        // While its process runs, a temporary file may belong to a save in progress, so it stays.
        if (Saver && !IsRunning(*Saver))
            Delete(Folder + "/" + Name);
    }
}

std::optional<std::string> LoadOwnText(const std::string& Path, const FFindDamage& FindDamage, size_t MaxBytes)
{
    RemoveInterruptedSaves(Path);
    // Just a file that is truly absent ends quietly here; a status that fails for another reason
    // goes on and is set aside.
    if (TypeOf(Path) == fs::file_type::not_found)
        return std::nullopt;

    std::error_code Error;
    const uintmax_t Size = fs::file_size(Path, Error);
    if (Error)
        return SetAside(Path, Error.message()), std::nullopt;
    // Checked before loading, so an oversized file is not read into memory.
    if (Size > MaxBytes)
        return SetAside(Path, Printf("%d bytes, more than such a file ever holds", Size)), std::nullopt;
    std::optional<std::string> Text = LoadText(Path);
    // The stream may fail without setting errno; EIO then stands in, so that the reason does not
    // read as success.
    if (!Text)
        return SetAside(Path, strerror(errno ? errno : EIO)), std::nullopt;
    if (std::optional<std::string> Damage = FindDamage ? FindDamage(*Text) : std::nullopt)
        return SetAside(Path, std::move(*Damage)), std::nullopt;
    return Text;
}

const std::vector<FSetAsideFile>& GetSetAsideFiles()
{
    return SetAsideFiles;
}
} // namespace Files
