/*
 * Drives the game's client by hand: every wait goes through TickUntil, which ends when its
 * condition holds, the connection fails or the patience runs out.
 */
#include "UdpClient.h"

#include "Engine/Core/Clock.h"
#include "Engine/Core/Files.h"
#include "Engine/Net/NetDriver.h"
#include "Engine/World/World.h"
#include "Support/Engine/Program.h"

#include <gtest/gtest.h>

#include <unistd.h>

FUdpClient::FUdpClient(const std::string& Url)
{
    // Comes before the start, so that the engine finds the temporary folder from the beginning.
    Paths::SetSavedDir(Saved.Path);
    Engine.OnNetworkFailure.push_back([this](const FNetFailure& Why, const FURL&) { Failure = Why.Text; });
    EXPECT_TRUE(Engine.Start(Url, Failure)) << Failure;
}

void FUdpClient::Tick()
{
    // Game time and sleep are both 2 ms, so the client roughly keeps pace with the clock.
    Engine.Tick(0.002f);
    usleep(2000);
}

bool FUdpClient::TickUntil(const std::function<bool()>& IsDone)
{
    const double Deadline = FPlatformTime::RealSeconds() + FProgram::PatienceSeconds;
    while (Failure.empty() && !IsDone() && FPlatformTime::RealSeconds() < Deadline)
        Tick();
    return Failure.empty() && IsDone();
}

bool FUdpClient::Join()
{
    return TickUntil([this] { return Engine.GetWorld()->LocalPlayerController.IsValid(); });
}

bool FUdpClient::HearsFromServer()
{
    const auto Received = [this] { return Engine.GetNetDriver()->GetIncoming().TotalBytes; };
    // Before is read as the lambda is made, so only bytes that come later count.
    return Failure.empty() && TickUntil([&, Before = Received()] { return Received() > Before; });
}
