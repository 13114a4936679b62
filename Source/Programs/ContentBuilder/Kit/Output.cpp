/*
 * Keeps a locked output folder in step with what the jobs build. The constructor takes the lock
 * and reads the ledger into EarlierHashes; Write then adds to BuiltHashes and to the ledger from
 * the job threads. Finish must come after the last Write, as it uses both maps without the mutex,
 * and it rewrites the ledger with one hash for each path built. The lock lasts until the
 * destructor.
 */
#include "Kit/Output.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace
{
const std::string LedgerName = ".gitignore";
// The first line has no space after its #, so ReadLedger does not take it for a hash.
const std::string LedgerHeading = "#Written by ContentBuilder: each file that it made, below its hash.\n"
                                  "/.gitignore\n*.part\n";

std::string HashOf(std::string_view Bytes)
{
    uint64_t Hash = 0xcbf29ce484222325; // FNV-1a
    for (const unsigned char Byte : Bytes)
        Hash = (Hash ^ Byte) * 0x100000001b3;
    return std::to_string(Hash);
}

std::string LedgerEntry(const std::string& Path, const std::string& Hash)
{
    return "# " + Hash + "\n/" + Path + "\n";
}

std::optional<std::string> ReadFile(const std::string& Path)
{
    std::ifstream File(Path, std::ios::binary);
    if (!File)
        return std::nullopt;
    std::ostringstream Bytes;
    Bytes << File.rdbuf();
    return Bytes.str();
}
} // namespace

FOutput::FOutput(std::string InFolder) : Folder(std::move(InFolder) + "/")
{
    std::error_code Error;
    std::filesystem::create_directories(Folder, Error);
    LockHandle = open(Folder.c_str(), O_RDONLY | O_CLOEXEC);
    flock(LockHandle, LOCK_EX);
    // Read only once the lock is held, or another builder could still be changing the ledger.
    ReadLedger();
}

FOutput::~FOutput()
{
    close(LockHandle);
}

void FOutput::ReadLedger()
{
    std::ifstream Ledger(Folder + LedgerName);
    if (!Ledger)
        Replace(LedgerName, LedgerHeading);
    // After an interrupted run a path may stand here more than once, and each of its hashes counts
    // as ours.
    for (std::string Line, Path; std::getline(Ledger, Line);)
        if (Line.starts_with("# ") && std::getline(Ledger, Path) && Path.starts_with('/'))
            EarlierHashes[Path.substr(1)].insert(Line.substr(2));
}

void FOutput::Write(const std::string& Path, std::string_view Bytes)
{
    const std::optional<std::string> Present = ReadFile(Folder + Path);
    // An unchanged file is recorded as well, or RemoveStaleFiles would delete it.
    Record(Path, HashOf(Bytes));
    if (Present == Bytes)
        return;

    if (!Present || IsOurs(Path, *Present))
        Replace(Path, Bytes);
    else
        std::printf("Keeping your own %s; delete it to get the built one back.\n", Path.c_str());
}

bool FOutput::IsOurs(const std::string& Path, std::string_view Bytes)
{
    const auto Entry = EarlierHashes.find(Path);
    return Entry != EarlierHashes.end() && Entry->second.contains(HashOf(Bytes));
}

// The ledger learns of a file before it is written, so that an interrupted run leaves none that looks like a user's.
void FOutput::Record(const std::string& Path, const std::string& Hash)
{
    // The lock also keeps the two lines of an entry together in the ledger.
    const std::lock_guard Lock(Mutex);
    BuiltHashes[Path] = Hash;
    std::ofstream(Folder + LedgerName, std::ios::app) << LedgerEntry(Path, Hash);
}

void FOutput::Replace(const std::string& Path, std::string_view Bytes)
{
    const std::filesystem::path Target = Folder + Path;
    const std::filesystem::path Partial = Folder + Path + ".part";
    std::error_code Error;
    std::filesystem::create_directories(Target.parent_path(), Error);

    std::ofstream File(Partial, std::ios::binary);
    File << Bytes;
    // Closing flushes the last bytes, so the tests below also catch a disk that fills up at the
    // end. The rename then swaps in a whole file; an interruption before it leaves the old one in
    // place.
    File.close();
    if (File)
        std::filesystem::rename(Partial, Target, Error);
    if (!File || Error)
        Fail("cannot write " + Target.string());
}

void FOutput::Fail(const std::string& Message)
{
    const std::lock_guard Lock(Mutex);
    std::fprintf(stderr, "ContentBuilder: %s\n", Message.c_str());
    bFailed = true;
}

void FOutput::RemoveStaleFiles()
{
    for (const auto& [Path, Hashes] : EarlierHashes)
    {
        const auto Present = BuiltHashes.contains(Path) ? std::nullopt : ReadFile(Folder + Path);
        if (Present && IsOurs(Path, *Present))
            std::remove((Folder + Path).c_str());
    }
    // Stale paths leave the ledger, even where a changed file was kept on disk.
    EarlierHashes.clear();
}

bool FOutput::Finish(bool bRanEveryJob)
{
    // After a failure nothing is removed, and the ledger keeps the earlier hashes beside those
    // appended in this run.
    if (bFailed)
        return false;
    if (bRanEveryJob)
        RemoveStaleFiles();
    for (const auto& [Path, Hash] : BuiltHashes)
        EarlierHashes[Path] = {Hash};

    std::string Ledger = LedgerHeading;
    for (const auto& [Path, Hashes] : EarlierHashes)
        for (const std::string& Hash : Hashes)
            Ledger += LedgerEntry(Path, Hash);
    Replace(LedgerName, Ledger);
    return !bFailed;
}
