#include "Engine/Core/Files.h"

#include "Engine/Core/Text.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace fs = std::filesystem;

namespace
{
fs::file_type TypeOf(const std::string& Path)
{
    std::error_code Error;
    return fs::status(Path, Error).type();
}

std::vector<std::string> ListEntries(const std::string& Folder, fs::file_type Type)
{
    std::vector<std::string> Names;
    std::error_code Error;
    for (fs::directory_iterator Entry(Folder, Error), End; !Error && Entry != End; Entry.increment(Error))
    {
        if (TypeOf(Entry->path()) == Type)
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
    if (!Stream.read(reinterpret_cast<char*>(Buffer.data()), static_cast<std::streamsize>(Size)))
        return std::nullopt;
    return Buffer;
}

std::string DecodeUtf16(std::string_view Bytes, bool bBigEndian)
{
    std::u32string Characters;
    for (size_t Offset = 0; Offset + 1 < Bytes.size(); Offset += 2)
    {
        const char32_t Unit = uint8(Bytes[Offset + !bBigEndian]) << 8 | uint8(Bytes[Offset + bBigEndian]);
        const bool bEndsPair = (Unit & 0xFC00) == 0xDC00 && !Characters.empty() && Characters.back() >> 10 == 0x36;
        if (bEndsPair)
            Characters.back() = 0x10000 + ((Characters.back() & 0x3FF) << 10 | (Unit & 0x3FF));
        else
            Characters += Unit;
    }
    return Str::FromUtf32(Characters);
}

bool WriteAll(int File, std::span<const uint8> Bytes)
{
    while (!Bytes.empty())
    {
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

bool DirectoryExists(const std::string& Path)
{
    return TypeOf(Path) == fs::file_type::directory;
}

bool MakeDirectories(const std::string& Path)
{
    std::error_code Error;
    fs::create_directories(Path, Error);
    return DirectoryExists(Path);
}

bool Delete(const std::string& Path)
{
    std::error_code Error;
    return fs::remove(Path, Error);
}

std::vector<std::string> ListFiles(const std::string& Folder)
{
    return ListEntries(Folder, fs::file_type::regular);
}

std::vector<std::string> ListDirectories(const std::string& Folder)
{
    return ListEntries(Folder, fs::file_type::directory);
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
    if (Text->starts_with("\xFF\xFE") || Text->starts_with("\xFE\xFF"))
        return DecodeUtf16(std::string_view(*Text).substr(2), Text->starts_with('\xFE'));
    if (Text->starts_with("\xEF\xBB\xBF"))
        Text->erase(0, 3);
    return Text;
}

bool SaveBytes(const std::string& Path, std::span<const uint8> Bytes, EAccess Access)
{
    MakeDirectories(fs::path(Path).parent_path());

    static std::atomic<uint32> SaveCount;
    const std::string TemporaryPath = Printf("%s.%d-%d.tmp", Path, getpid(), SaveCount++);
    unlink(TemporaryPath.c_str());
    const mode_t Mode = Access == EAccess::OwnerOnly ? 0600 : 0666;
    const int File = open(TemporaryPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, Mode);
    if (File < 0)
        return false;

    // On disk before the rename, or a crash of the machine could leave the new name on an empty file.
    const bool bWritten = WriteAll(File, Bytes) && fdatasync(File) == 0;
    if (close(File) == 0 && bWritten && rename(TemporaryPath.c_str(), Path.c_str()) == 0)
        return true;
    unlink(TemporaryPath.c_str());
    return false;
}

bool SaveText(const std::string& Path, std::string_view Text, EAccess Access)
{
    return SaveBytes(Path, {reinterpret_cast<const uint8*>(Text.data()), Text.size()}, Access);
}
} // namespace Files
