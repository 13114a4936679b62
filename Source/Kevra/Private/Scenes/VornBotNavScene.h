#pragma once

#include <span>

class UWorld;
struct FVornLiftCandidate;

// -VornBotNavTest: lists the map's bot links and, a little later, whether paths really lead over them.
void StartBotNavScene(UWorld& World, std::span<const FVornLiftCandidate> Lifts);
