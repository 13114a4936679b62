/*
 * Writes log lines to standard output, the log file and the listeners, and thins out floods of
 * them. A line is masked and escaped, stamped with the UTC time and then written under one
 * recursive mutex, which also guards the listeners, the file's path and its size. The file
 * descriptor is atomic instead, so that it can be read without the lock. The throttles stand
 * before that write: they hold lines back and tell the last of them with a count when a later
 * Write or Flush finds the period over. They take no lock for their own state.
 */
#include "Engine/Core/Log.h"

#include "Engine/Core/Files.h"
#include "Engine/Core/LogFlood.h"
#include "Engine/Core/Text.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <ctime>
#include <fcntl.h>
#include <mutex>
#include <unistd.h>

namespace
{
constexpr int64 MaxFileBytes = 16 << 20;
constexpr std::string_view SecretOptionEndings[] = {"password=", "key=", "token="};

struct FLogState
{
    // Recursive, because a listener may log.
    std::recursive_mutex Mutex;
    std::vector<Log::FListener*> Listeners;
    std::string FilePath;
    int64 FileBytes = 0;
};

std::atomic<int> FileDescriptor = -1;

// Never destroyed: the destructors of other statics may still log.
FLogState& State()
{
    static FLogState* const Instance = new FLogState;
    return *Instance;
}

// Whether the word that ends at the offset is the name of an option, "-Name" or "?Name".
bool IsOptionName(std::string_view Line, size_t End)
{
    // Only letters and digits may stand between the sign and the ending. In "-serverkey=x" the
    // walk back from "key=" passes "server" and meets the '-'; in "the key=x" it meets a blank,
    // and the line is left as it is.
    while (End > 0 && Str::IsAlnum(static_cast<uint8>(Line[End - 1])))
        --End;
    return End > 0 && (Line[End - 1] == '-' || Line[End - 1] == '?');
}

// Where a secret that begins at the offset ends. It may hold blanks, so it runs up to the next option of its own kind,
// or to the end of the line; but a URL in quotes, as a console answer quotes what was typed, ends at the last quote.
size_t FindSecretEnd(std::string_view Line, size_t Start, bool bInUrl)
{
    if (!bInUrl)
        return std::min(Line.find(" -", Start), Line.size());
    const size_t NextOption = std::min(Line.find('?', Start), Line.size());
    // An odd number of quotes before the secret means that one is still open where it begins.
    const bool bQuoted = std::ranges::count(Line.substr(0, Start), '"') % 2 == 1;
    const size_t LastQuote = Line.rfind('"');
    return bQuoted && LastQuote != Line.npos && LastQuote >= Start ? std::min(NextOption, LastQuote) : NextOption;
}

std::string MaskSecrets(std::string Line)
{
    // Each ending has one: most lines are done with at once.
    if (Line.find('=') == Line.npos)
        return Line;
    for (const std::string_view Ending : SecretOptionEndings)
    {
        for (size_t At = 0; (At = Str::Find(Line, Ending, At)) != Line.npos; ++At)
        {
            if (!IsOptionName(Line, At))
                continue;
            // The search cannot fail, since IsOptionName has just found one of the two signs
            // before At.
            const bool bInUrl = Line[Line.find_last_of("-?", At)] == '?';
            const size_t Start = At + Ending.size();
            const size_t End = FindSecretEnd(Line, Start, bInUrl);
            // "-password=ab cd -port=1" becomes "-password=*** -port=1". The change lies behind
            // At, so the loop can go on from there to further secrets.
            Line.replace(Start, End - Start, "***");
        }
    }
    return Line;
}

std::string EscapeControlCharacters(std::string_view Line)
{
    // Most lines are printable ASCII, which stays as it is.
    if (std::ranges::all_of(Line, [](char Byte) { return Byte >= ' ' && Byte < 0x7F; }))
        return std::string(Line);
    // Decoded first, so that U+0080 to U+009F are found as characters and not confused with the
    // bytes of others. A newline becomes \x0A, which keeps one call to one line.
    std::u32string Escaped;
    for (const char32_t Character : Str::ToUtf32(Line))
    {
        if (Character < ' ' || (Character >= 0x7F && Character <= 0x9F))
            Escaped += Str::ToUtf32(Printf("\\x%02X", Character));
        else
            Escaped += Character;
    }
    return Str::FromUtf32(Escaped);
}

std::string Timestamp()
{
    timespec Now;
    clock_gettime(CLOCK_REALTIME, &Now);
    tm Utc;
    char Text[32];
    strftime(Text, sizeof(Text), "%F %T", gmtime_r(&Now.tv_sec, &Utc));
    return Printf("%s.%03d", Text, Now.tv_nsec / 1'000'000);
}

void WriteToFile(const std::string& Text)
{
    FLogState& Log = State();
    if (FileDescriptor < 0)
        return;
    // The caller holds the mutex. A line that would pass the cap goes whole into the new file. The
    // rename replaces an earlier ".old" file, and OpenFile locks the mutex a second time, which a
    // recursive one allows.
    if (Log.FileBytes + Num(Text) > MaxFileBytes)
    {
        std::rename(Log.FilePath.c_str(), (Log.FilePath + ".old").c_str());
        Log::OpenFile(Log.FilePath);
    }
    // A failed write returns -1, which must not lower the size.
    Log.FileBytes += std::max<ssize_t>(write(FileDescriptor, Text.data(), Text.size()), 0);
}
} // namespace

namespace Log
{
void Write(ELogLevel Level, std::string_view Line)
{
    constexpr const char* LevelPrefixes[] = {"", "Warning: ", "Error: "};
    const std::string SafeLine = EscapeControlCharacters(MaskSecrets(std::string(Line)));
    const std::string Text = Printf("%s %s%s\n", Timestamp(), LevelPrefixes[static_cast<int32>(Level)], SafeLine);

    const std::lock_guard Lock(State().Mutex);
    std::fwrite(Text.data(), 1, Text.size(), stdout);
    std::fflush(stdout);
    WriteToFile(Text);
    // Walks a copy, because a listener that is added during OnLine would upset a loop over the
    // vector itself. Listeners get the masked line without time and level.
    for (const FListener* Listener : std::vector(State().Listeners))
        Listener->OnLine(Level, SafeLine);
}

bool OpenFile(const std::string& Path)
{
    if (const size_t Slash = Path.rfind('/'); Slash != Path.npos)
        Files::MakeDirectories(Path.substr(0, Slash));

    const std::lock_guard Lock(State().Mutex);
    const int File = open(Path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    // The new descriptor is in place before the old one is closed, so the variable never names a
    // file closed here. If opening failed it holds -1, and nothing goes to a file until a later
    // call succeeds.
    if (const int Previous = FileDescriptor.exchange(File); Previous >= 0)
        close(Previous);
    State().FilePath = Path;
    // An existing file is appended to, so what it already holds counts towards the cap.
    State().FileBytes = File < 0 ? 0 : lseek(File, 0, SEEK_END);
    return File >= 0;
}

int GetFileDescriptor()
{
    return FileDescriptor;
}

void FThrottle::Write(ELogLevel Level, const std::string& Subject, std::string Line, double Now)
{
    const auto [Found, bNew] = Subjects.try_emplace(Subject);
    FHeldBack& Held = Found->second;
    // With a period of 10 s, lines at 0, 3, 7 and 12 s give two: the first at once, and at 12 s
    // the last, with "3 times within 10 s". The next period then begins at 12 s.
    const bool bPeriodOver = bNew || Now - Held.PeriodStart >= PeriodSeconds;
    if (!bPeriodOver || Held.Count > 0)
    {
        ++Held.Count;
        Held.Level = Level;
        Held.LastLine = std::move(Line);
    }
    else
    {
        Log::Write(Level, Line);
    }
    if (bPeriodOver)
    {
        if (Held.Count > 0)
            Tell(Held);
        Held = {.PeriodStart = Now};
    }
}

void FThrottle::Flush(double Now)
{
    for (auto Subject = Subjects.begin(); Subject != Subjects.end();)
    {
        FHeldBack& Held = Subject->second;
        if (Now - Held.PeriodStart < PeriodSeconds)
        {
            ++Subject;
        }
        else if (Held.Count == 0)
        {
            // Forgetting a subject that stayed quiet for a period keeps the map from growing
            // without end.
            Subject = Subjects.erase(Subject);
        }
        else
        {
            Tell(Held);
            // The subject stays for another period, so that a line soon after this summary is held
            // back too.
            Held = {.PeriodStart = Now};
            ++Subject;
        }
    }
}

void FThrottle::Tell(const FHeldBack& Held) const
{
    Log::Write(Held.Level, Printf("%s (%d times within %.0f s)", Held.LastLine, Held.Count, PeriodSeconds));
}

FFloodThrottle::FFloodThrottle(double InPeriodSeconds, int32 InMaxSubjects, std::string InOthers)
    : Throttle(InPeriodSeconds), PeriodSeconds(InPeriodSeconds), MaxSubjects(InMaxSubjects), Others(std::move(InOthers))
{
}

void FFloodThrottle::Write(ELogLevel Level, const std::string& Subject, std::string Line, double Now)
{
    // Closes a period that is over before this line is counted, so that the line falls into the
    // new one.
    Flush(Now);
    if (Named.empty())
        PeriodStart = Now;
    if (Num(Named) < MaxSubjects || Named.contains(Subject))
    {
        Named.insert(Subject);
        Throttle.Write(Level, Subject, std::move(Line), Now);
        return;
    }
    ++OtherLines;
    // The gravest level of the period is kept, though the text told is that of the last line.
    OtherLevel = std::max(OtherLevel, Level);
    LastOtherLine = std::move(Line);
}

void FFloodThrottle::Flush(double Now)
{
    // Subjects have periods of their own in the inner throttle, so it is flushed even while this
    // period still runs.
    Throttle.Flush(Now);
    if (Named.empty() || Now - PeriodStart < PeriodSeconds)
        return;
    if (OtherLines > 0)
        Log::Write(OtherLevel, Printf("%s (the last of %d lines within %.0f s about %s beyond the first %d)",
                                      LastOtherLine, OtherLines, PeriodSeconds, Others, MaxSubjects));
    Named.clear();
    OtherLines = 0;
    OtherLevel = ELogLevel::Info;
}

FListener::FListener(std::function<void(ELogLevel, const std::string&)> InOnLine) : OnLine(std::move(InOnLine))
{
    const std::lock_guard Lock(State().Mutex);
    State().Listeners.push_back(this);
}

FListener::~FListener()
{
    // Waits while another thread is handing out a line, so that it does not call a listener that
    // is gone.
    const std::lock_guard Lock(State().Mutex);
    std::erase(State().Listeners, this);
}
} // namespace Log
