/*
 * Reads the folder and the job names, runs the jobs on several threads against one FOutput, and
 * turns its verdict into the exit code.
 */
#include "Jobs.h"

#include <atomic>
#include <cstdio>
#include <thread>

namespace
{
int PrintUsage()
{
    std::fputs("Usage: ContentBuilder <folder> [job...]\nJobs (all but the starred ones run by default):", stderr);
    for (const FJob& Job : GetJobs())
        std::fprintf(stderr, " %s%s", Job.Name, Job.bOnRequest ? "*" : "");
    std::fputs("\n", stderr);
    return 2;
}

// Empty when a name is unknown.
std::vector<const FJob*> SelectJobs(std::span<char*> Names)
{
    std::vector<const FJob*> Selected;
    for (const FJob& Job : GetJobs())
        if (Names.empty() ? !Job.bOnRequest : std::ranges::count(Names, std::string_view(Job.Name)) > 0)
            Selected.push_back(&Job);
    // Each job is picked at most once, so an unknown or repeated name leaves fewer jobs than
    // names.
    if (Selected.size() < Names.size())
        Selected.clear();
    return Selected;
}

void RunInParallel(const std::vector<const FJob*>& Jobs, FOutput& Output)
{
    std::atomic<size_t> Next = 0;
    // The number of hardware threads may be unknown and reported as 0. The workers join when the
    // vector is destroyed, which happens before Next goes.
    std::vector<std::jthread> Workers(std::max(1u, std::thread::hardware_concurrency()));
    for (std::jthread& Worker : Workers)
        Worker = std::jthread([&] {
            for (size_t Index = Next++; Index < Jobs.size(); Index = Next++)
                Jobs[Index]->Run(Output);
        });
}
} // namespace

int main(int ArgumentCount, char** Arguments)
{
    if (ArgumentCount < 2 || Arguments[1][0] == '-')
        return PrintUsage();

    const std::span<char*> Names(Arguments + 2, Arguments + ArgumentCount);
    const std::vector<const FJob*> Jobs = SelectJobs(Names);
    if (Jobs.empty() && !Names.empty())
        return PrintUsage();

    FOutput Output(Arguments[1]);
    RunInParallel(Jobs, Output);
    // Only a run without names may remove stale files; otherwise the files of the jobs left out
    // would look stale.
    return Output.Finish(Names.empty()) ? 0 : 1;
}
