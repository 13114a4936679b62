/*
 * Finds the longest part of a motion that enters none of the collected planes, trying each plane
 * and then each pair.
 */
#include "Engine/Framework/Movement/SlidePlanes.h"

bool FSlidePlanes::Allows(const FVector& Motion) const
{
    // A projected motion may still point into its plane by a rounding error, so the tolerance
    // grows with its length.
    const double Rounding = 1e-9 * Motion.Size();
    for (int32 Index = 0; Index < Count; ++Index)
        if (Motion.Dot(Normals[Index]) < -Rounding)
            return false;
    return true;
}

FVector FSlidePlanes::Clip(const FVector& Motion) const
{
    if (Allows(Motion))
        return Motion;

    // Each candidate is a projection of the motion, so the longest is the nearest.
    FVector Best;
    const auto Consider = [&](const FVector& Candidate) {
        if (Candidate.SizeSquared() > Best.SizeSquared() && Allows(Candidate))
            Best = Candidate;
    };
    for (int32 First = 0; First < Count; ++First)
    {
        Consider(Motion.ProjectOnToPlane(Normals[First]));
        for (int32 Second = 0; Second < First; ++Second)
        {
            // Two upright walls have a vertical crease, so level motion into their corner ends up
            // as zero.
            const FVector Crease = Normals[First].Cross(Normals[Second]).GetSafeNormal();
            Consider(Crease * Motion.Dot(Crease));
        }
    }
    return Best;
}
