/*
 * Times whole frames of a generated village with 24 animated figures, once at low and once at full
 * quality. DrawVillage opens the window, sets the quality and builds the world; its RunFrame
 * lambda then moves the game on by a fixed step, captures the view, draws it and reads the picture
 * back. A few frames run untimed first, and the sums they leave behind are cleared before the
 * measured loop. The counters split the cost into game work in wall time and the main thread's
 * work in its own CPU time.
 */
#include "Village.h"

#include "Engine/Animation/ClipSampler.h"
#include "Engine/Animation/SkeletalMeshActor.h"
#include "Engine/Assets/AnimSequence.h"
#include "Engine/Core/Clock.h"
#include "Engine/Core/ConsoleVariable.h"
#include "Engine/Devices/Renderer/Renderer.h"
#include "Engine/Devices/Window.h"
#include "Engine/Scene/Scene.h"
#include "Engine/World/ViewInfo.h"
#include "Game/VornGameState.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <ctime>

namespace
{
constexpr FPixelSize PictureSize{1280, 720};
constexpr int32 FigureCount = 24;
constexpr float FrameSeconds = 1.f / 30;
// Enough for the shaders to be compiled and the kept shadows drawn.
constexpr int32 WarmUpFrames = 3;

// Every figure has its own clock and loops the clip by it. All clocks start at zero and get the
// same steps, so the figures move in unison.
class UIdleAnimation : public UAnimInstance
{
    void NativeUpdateAnimation(float DeltaSeconds) override { Seconds += DeltaSeconds; }
    void Evaluate(FClipSampler& Sampler, FPose& OutPose) override { Sampler.SampleLooping(Clip, Seconds, OutPose); }

    const UAnimSequence* Clip = LoadAsset<UAnimSequence>("/Game/Art/Anims/A_Hunter_Idle");
    double Seconds = 0;
};

// What the thread that runs the game and sends the drawing spends, without the rasteriser's own threads. More cores
// do not shorten it, and a busy machine hardly lengthens it.
double GetThreadCpuSeconds()
{
    timespec Time{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &Time);
    return Time.tv_sec + Time.tv_nsec * 1e-9;
}

// All in view, from 4 m to 50 m down the street.
void SpawnFigures(UWorld& World, const USkeletalMesh& Body)
{
    for (int32 Index = 0; Index < FigureCount; ++Index)
    {
        // X runs from -1900 to 2700 and the camera stands at -2300, which gives the 4 m to 50 m.
        // The factor 3 spreads neighbours over seven lanes 110 cm apart: figures 0, 1, 2 and 3
        // stand at Y = -330, 0, 330 and -110.
        const FVector Place(-1900 + Index * 200, (Index * 3 % 7 - 3) * 110, 0);
        USkeletalMeshComponent* Mesh = World.SpawnActor<ASkeletalMeshActor>(Place)->GetSkeletalMeshComponent();
        Mesh->SetSkeletalMesh(&Body);
        Mesh->SetAnimInstanceClass<UIdleAnimation>();
    }
}

// Off screen unless SDL_VIDEODRIVER says otherwise.
void DrawVillage(benchmark::State& State, bool bFullQuality)
{
    // The last argument, 0, keeps a value that is already set. This must come before the window is
    // opened.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    std::string Error = "The content has not been built";
    const USkeletalMesh* Body = LoadAsset<USkeletalMesh>("/Game/Art/Hunter/SK_Hunter");
    // Without the body no window is opened, and Error keeps the text it was given above.
    const std::unique_ptr<FWindow> Window = Body ? FWindow::Open("Benchmark", PictureSize, Error) : nullptr;
    if (!Window)
        return State.SkipWithError(Error.c_str());
    FConsoleVariable::Find("r.Quality")->Set(bFullQuality);

    UWorld World;
    World.SpawnActor<AVornGameState>();
    World.BeginPlay();
    AVillage* Village = World.SpawnActor<AVillage>();
    Village->Build(VornStyle::Get());
    SpawnFigures(World, *Body);

    FRenderer Renderer;
    FRenderStats Stats;
    double GameSeconds = 0, MainThreadCpuSeconds = 0;
    const auto RunFrame = [&] {
        const double CpuStart = GetThreadCpuSeconds();
        const double Start = FPlatformTime::RealSeconds();
        World.Tick(FrameSeconds);
        Village->Weather->UpdateWeather(FrameSeconds);
        const FViewInfo View{{-2300, 0, 160}, {0, 15 * std::sin(World.GetTimeSeconds()), 0}, 96};
        const FSceneFrame Frame =
            World.GetSubsystem<UScene>().CaptureFrame(View, nullptr, PictureSize.GetAspectRatio());
        // Stops before the drawing, so this sum holds the tick, the weather and the capture, while
        // the CPU sum below also takes in Draw and Capture.
        GameSeconds += FPlatformTime::RealSeconds() - Start;

        Stats = Renderer.Draw(Frame, PictureSize);
        // Reading the picture back waits until all of it has been drawn.
        benchmark::DoNotOptimize(Window->Capture());
        MainThreadCpuSeconds += GetThreadCpuSeconds() - CpuStart;
    };

    for (int32 Frame = 0; Frame < WarmUpFrames; ++Frame)
        RunFrame();
    // The averages divide by the measured iterations alone, so the warm-up's share has to go.
    GameSeconds = MainThreadCpuSeconds = 0;
    for (auto _ : State)
        RunFrame();

    // One frame per iteration, divided by the real time: 60 iterations in 2 s show as 30.
    State.counters["fps"] = {1, benchmark::Counter::kIsIterationInvariantRate};
    State.counters["game_thread_ms"] = {GameSeconds * 1000, benchmark::Counter::kAvgIterations};
    State.counters["main_thread_cpu_ms"] = {MainThreadCpuSeconds * 1000, benchmark::Counter::kAvgIterations};
    // Stats is overwritten by each frame, so these two describe the last one drawn.
    State.counters["draw_calls"] = Stats.DrawCalls;
    State.counters["drawn_triangles"] = static_cast<double>(Stats.Triangles);
    State.counters["map_triangles"] = static_cast<double>(Village->TriangleCount);
}

BENCHMARK_CAPTURE(DrawVillage, Cheap, false)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->MinTime(2);
BENCHMARK_CAPTURE(DrawVillage, Full, true)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->MinTime(2);
} // namespace
