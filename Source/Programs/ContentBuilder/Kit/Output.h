#pragma once

#include <map>
#include <mutex>
#include <set>
#include <string>
#include <string_view>

// The folder that the jobs write to. Safe to use from several threads.
//
// The folder's .gitignore doubles as the ledger of what was built: each path with the hash of its bytes. A file
// whose bytes match no hash in the ledger is somebody's own work, and is never overwritten or removed.
class FOutput
{
public:
    // Waits while another builder writes to the same folder.
    explicit FOutput(std::string InFolder);
    ~FOutput();

    // Path is relative to the folder and has an extension: "Art/Weapons/SM_Knife.glb".
    void Write(const std::string& Path, std::string_view Bytes);

    // Reports a fault of a job, and fails the build.
    void Fail(const std::string& Message);

    // After a run of every job, files of earlier runs that no job made again are removed. False on any failure.
    bool Finish(bool bRanEveryJob);

private:
    void ReadLedger();
    void RemoveStaleFiles();
    bool IsOurs(const std::string& Path, std::string_view Bytes);
    void Record(const std::string& Path, const std::string& Hash);
    void Replace(const std::string& Path, std::string_view Bytes);

    std::string Folder;
    int LockHandle = -1;
    std::mutex Mutex;
    std::map<std::string, std::set<std::string>> EarlierHashes;
    std::map<std::string, std::string> BuiltHashes;
    bool bFailed = false;
};
