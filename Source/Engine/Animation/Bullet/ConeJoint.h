#pragma once

#include "Engine/Animation/Bullet/BulletWorld.h"

#include <array>

// A ball joint with limits and some stiffness. The library's own cone joint acts only once a limit has been passed,
// and so keeps a lying body twitching; this one brakes just in time.
class FConeJoint : public btPoint2PointConstraint
{
public:
    FConeJoint(const FRigidJoint& InSetup, btRigidBody& Parent, btRigidBody& Child);

    const FRigidJoint Setup;
    // Seconds since the simulation began.
    double Age = 0;

    void getInfo1(btConstraintInfo1* Info) override;
    void getInfo2(btConstraintInfo2* Info) override;

private:
    // How far the child has turned about an axis of the world.
    struct FTurn
    {
        FVector Axis;
        double Radians = 0;
    };
    // The swing, the swing across a hinge, and the twist.
    using FTurns = std::array<FTurn, 3>;

    FTurns Measure() const;

    const FTurns Start = Measure();
};
