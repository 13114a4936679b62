#include "Engine/Animation/Bullet/ConeJoint.h"

namespace
{
// The three rows before these keep the two pivots together.
enum ERow
{
    FirstLimitRow = 3,
    FirstFrictionRow = FirstLimitRow + 3,
    RowCount = FirstFrictionRow + 3
};

// How far an elbow or a knee gives sideways.
constexpr double HingePlayDegrees = 8;
constexpr double MaxReturnRadiansPerSecond = 4;
constexpr double EaseIntoLimitsSeconds = 0.5;
// In newton metres for each kilogram of the hanging body. It grows with time, so that a body which has fallen limply
// does not go on creeping.
constexpr double FrictionTorquePerKg = 0.1;
constexpr double MaxStiffening = 20;

// Asks that the child turn back about the axis at that speed, using an impulse between Low and High.
void WriteRow(btTypedConstraint::btConstraintInfo2& Info, int Row, const FVector& Axis, double Speed, btScalar Low,
              btScalar High)
{
    const int First = Row * Info.rowskip;
    for (int Index = 0; Index < 3; ++Index)
    {
        Info.m_J1angularAxis[First + Index] = static_cast<btScalar>(Axis[Index]);
        Info.m_J2angularAxis[First + Index] = static_cast<btScalar>(-Axis[Index]);
    }
    Info.m_constraintError[First] = static_cast<btScalar>(Speed);
    Info.m_lowerLimit[First] = Low;
    Info.m_upperLimit[First] = High;
}

// A negative excess is room to spare, which the child may use up in this step but no more.
void WriteLimit(btTypedConstraint::btConstraintInfo2& Info, int Row, const FVector& Axis, double ExcessRadians)
{
    const double Speed = ExcessRadians * Info.fps;
    WriteRow(Info, Row, Axis, Speed < 0 ? Speed : FMath::Min(Speed * Info.erp, MaxReturnRadiansPerSecond), 0,
             SIMD_INFINITY);
}
} // namespace

FConeJoint::FConeJoint(const FRigidJoint& InSetup, btRigidBody& Parent, btRigidBody& Child)
    : btPoint2PointConstraint(Parent, Child, FBulletSpace::ToOffset(InSetup.ParentFrame.Location),
                              FBulletSpace::ToOffset(InSetup.ChildFrame.Location)),
      Setup(InSetup)
{
}

FConeJoint::FTurns FConeJoint::Measure() const
{
    const FQuat Parent = FBulletSpace::GetRotation(m_rbA.getWorldTransform()) * Setup.ParentFrame.Rotation;
    const FQuat Child = FBulletSpace::GetRotation(m_rbB.getWorldTransform()) * Setup.ChildFrame.Rotation;
    const FQuat Turn = Parent.Inverse() * Child;
    const FVector Limb = Turn.GetAxisX();
    const auto About = [&](const FVector& Axis, double Radians) {
        const FVector Unit = Axis.GetSafeNormal();
        return FTurn{Parent.RotateVector(Unit.IsZero() ? FVector::UpVector : Unit), Radians};
    };

    const FTurn Twist =
        About(FVector::ForwardVector + Limb, 2 * std::atan2(Turn.W < 0 ? -Turn.X : Turn.X, FMath::Abs(Turn.W)));
    if (Setup.bHinge)
        return {About(FVector::UpVector, std::atan2(Limb.Y, Limb.X)),
                About(FVector::UpVector.Cross(Limb), std::atan2(-Limb.Z, Limb.Size2D())), Twist};
    return {About(FVector::ForwardVector.Cross(Limb), std::acos(FMath::Clamp(Limb.X, -1, 1))), About({}, 0), Twist};
}

void FConeJoint::getInfo1(btConstraintInfo1* Info)
{
    btPoint2PointConstraint::getInfo1(Info);
    Info->m_numConstraintRows = RowCount;
}

void FConeJoint::getInfo2(btConstraintInfo2* Info)
{
    btPoint2PointConstraint::getInfo2(Info);
    const FTurns Turns = Measure();
    const double Eased = FMath::Min(Age / EaseIntoLimitsSeconds, 1);
    const double LimitDegrees[] = {Setup.SwingDegrees, Setup.bHinge ? HingePlayDegrees : 180, Setup.TwistDegrees};
    for (int Index = 0; Index < Num(Turns); ++Index)
    {
        const double Final = FMath::DegreesToRadians(LimitDegrees[Index]);
        const double Limit = FMath::Lerp(FMath::Max(Final, FMath::Abs(Start[Index].Radians)), Final, Eased);
        const auto& [Axis, Radians] = Turns[Index];
        WriteLimit(*Info, FirstLimitRow + Index, Radians < 0 ? -Axis : Axis, FMath::Abs(Radians) - Limit);
    }

    const double Stiffening = FMath::Min(1 + FMath::Square(Age), MaxStiffening);
    const auto Friction = static_cast<btScalar>(FrictionTorquePerKg * Stiffening * m_rbB.getMass() / Info->fps);
    int Row = FirstFrictionRow;
    for (const FVector& Axis : {FVector::ForwardVector, FVector::RightVector, FVector::UpVector})
        WriteRow(*Info, Row++, Axis, 0, -Friction, Friction);
}
