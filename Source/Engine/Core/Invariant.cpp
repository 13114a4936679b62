/*
 * Reports a broken condition with its place in the source. A strict build logs it, prints it and
 * aborts; otherwise a place is logged the first time and the caller gets false.
 */
#include "Engine/Core/Invariant.h"

#include "Engine/Core/Log.h"

#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <set>
#include <string>

namespace Invariant
{
bool Broken(const char* Condition, const std::source_location& Where)
{
    const std::string Place = Printf("%s:%u", Where.file_name(), static_cast<unsigned>(Where.line()));
#if KEVRA_STRICT_INVARIANTS
    const std::string Line = Printf("[invariant] broken at %s in %s: %s", Place, Where.function_name(), Condition);
    Log::Error("%s", Line);
    // The log may be a file; a fuzzer and a death test read standard error.
    std::fprintf(stderr, "%s\n", Line.c_str());
    std::abort();
#else
    static std::mutex Mutex;
    static std::set<std::string> Logged;
    const std::lock_guard Lock(Mutex);
    // The insert succeeds just for a new place, so a condition that breaks in a loop does not
    // flood the log.
    if (Logged.insert(Place).second)
        Log::Error("[invariant] broken at %s in %s: %s (logged once)", Place, Where.function_name(), Condition);
    return false;
#endif
}
} // namespace Invariant
