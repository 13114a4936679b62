#pragma once

class AVornPlayerController;

// The developer switches that drive a client without anybody touching it.
namespace VornControllerScenes
{
// When the local player's controller begins play.
void Start(AVornPlayerController& Player);
void OnClassMenuRequested(AVornPlayerController& Player);
void StartWalkTest(AVornPlayerController& Player);
} // namespace VornControllerScenes
