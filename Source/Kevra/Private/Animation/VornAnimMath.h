#pragma once

#include <array>

namespace VornAnim
{
// Forward, right, backward and left, adding up to 1, for a direction in degrees to the right of straight ahead.
std::array<double, 4> DirectionWeights(double Degrees);

// The short way round, never past the target.
double StepAngle(double Current, double Target, double MaxStep);

// Rises smoothly from 0 to 1 in RiseSeconds, and has fallen back to 0 at LengthSeconds.
double AttackDecay(double Seconds, double RiseSeconds, double LengthSeconds);

// Pulls the value towards 0.
void SpringStep(double& Value, double& Velocity, double Stiffness, double Damping, double DeltaSeconds);
} // namespace VornAnim
