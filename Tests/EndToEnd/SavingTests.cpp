#include "Engine/Core/Clock.h"
#include "Engine/Core/Files.h"
#include "Engine/Core/Json.h"
#include "Support/Engine/Program.h"

#include <gtest/gtest.h>

#include <poll.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <csignal>
#include <deque>
#include <random>

namespace
{
constexpr int32 Kills = 25;
// Enough that writing the file takes a few milliseconds.
constexpr size_t MotdBytes = 4 << 20;
constexpr const char* CacheName = "VornSettingsCache.json";

// Tells when a save into the folder begins (its temporary file appears) and when it ends (the file is renamed).
class FSaveWatch : FNonCopyable
{
public:
    explicit FSaveWatch(const std::string& Folder) : Handle(inotify_init1(IN_CLOEXEC))
    {
        inotify_add_watch(Handle, Folder.c_str(), IN_CREATE | IN_MOVED_TO);
    }
    ~FSaveWatch() { close(Handle); }

    bool WaitForStart() { return WaitFor(IN_CREATE, std::string(CacheName) + "."); }
    bool WaitForEnd() { return WaitFor(IN_MOVED_TO, CacheName); }

private:
    bool WaitFor(uint32 Kind, const std::string& NameStart)
    {
        const double Deadline = FPlatformTime::RealSeconds() + FProgram::PatienceSeconds;
        while (true)
        {
            for (; !Events.empty(); Events.pop_front())
                if ((Events.front().first & Kind) && Events.front().second.starts_with(NameStart))
                {
                    Events.pop_front();
                    return true;
                }
            if (FPlatformTime::RealSeconds() > Deadline)
                return false;
            Read();
        }
    }

    // One read may bring the start and the end of a save together.
    void Read()
    {
        alignas(inotify_event) char Buffer[4096];
        if (pollfd Poll{Handle, POLLIN, 0}; poll(&Poll, 1, 100) != 1)
            return;
        const ssize_t Length = read(Handle, Buffer, sizeof(Buffer));
        for (ssize_t Offset = 0; Offset < Length;)
        {
            const auto* Event = reinterpret_cast<const inotify_event*>(Buffer + Offset);
            Events.emplace_back(Event->mask, Event->len > 0 ? Event->name : "");
            Offset += ssize_t(sizeof(inotify_event) + Event->len);
        }
    }

    std::deque<std::pair<uint32, std::string>> Events;
    const int Handle;
};

int32 RemoveTemporaryFiles(const std::string& Folder)
{
    int32 Count = 0;
    for (const std::string& Name : Files::ListFiles(Folder))
        if (Name.starts_with(std::string(CacheName) + ".") && Name.ends_with(".tmp"))
            Count += Files::Delete(Folder + "/" + Name);
    return Count;
}
} // namespace

// At each start the server reads the settings cache that the backend last pushed, and writes it back. Killed at random
// moments of that save, it must leave the cache as it was or as it writes it, and never a torn one.
TEST(Saving, AServerKilledWhileItSavesLeavesTheOldFileOrTheNew)
{
    const FTemporaryFolder Saved;
    const std::string Path = Saved.Path + "/" + CacheName;
    std::mt19937 Random(testing::UnitTest::GetInstance()->random_seed());
    double SaveSeconds = 0;
    int32 OldFiles = 0, NewFiles = 0, KillsDuringTheWrite = 0;

    for (int32 Kill = -1; Kill < Kills; ++Kill)
    {
        const FJson Reply =
            FJson::Object({{"version", Kill + 2},
                           {"settings", FJson::Object({{"motd", std::string(MotdBytes, char('a' + (Kill + 1) % 26))}})},
                           {"source", FJson::Object({{"motd", "dashboard"}})}});
        // The server lays the file out otherwise, so the two can be told apart.
        const std::string Old = Reply.ToString(), New = Reply.ToString(true);
        ASSERT_TRUE(Files::SaveText(Path, Old));

        FSaveWatch Watch(Saved.Path);
        FProgram Server("KevraServer", {"-Saved=" + Saved.Path, "-Port=0"});
        ASSERT_TRUE(Watch.WaitForStart()) << Server.GetOutput();
        const double StartTime = FPlatformTime::RealSeconds();
        if (Kill < 0)
        {
            // The first start is left to finish its save, to learn how long one takes.
            ASSERT_TRUE(Watch.WaitForEnd()) << Server.GetOutput();
            SaveSeconds = FPlatformTime::RealSeconds() - StartTime;
        }
        else
        {
            usleep(useconds_t(std::uniform_real_distribution<double>(0, 1.5 * SaveSeconds)(Random) * 1e6));
        }
        Server.Signal(SIGKILL);
        ASSERT_TRUE(Server.WaitForExit());

        const std::string Left = Files::LoadText(Path).value_or("(none)");
        if (Left != Old && Left != New)
            FAIL() << "A kill left a torn file of " << Left.size() << " bytes, after " << Kill << " kills";
        OldFiles += Kill >= 0 && Left == Old;
        NewFiles += Kill >= 0 && Left == New;
        KillsDuringTheWrite += RemoveTemporaryFiles(Saved.Path);
    }

    std::printf("A save takes %.1f ms. Of %d kills, %d left the old file and %d the new; %d fell during the write\n",
                SaveSeconds * 1000, Kills, OldFiles, NewFiles, KillsDuringTheWrite);
    EXPECT_GT(KillsDuringTheWrite, 0);
}
