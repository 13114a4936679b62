#pragma once

#include "Engine/Core/Json.h"
#include "Engine/Core/Random.h"
#include "Kit/Mesh.h"
#include "Maps/Format/Surfaces.h"

#include <map>

// Geometry in world space, sorted by what it is made of.
using FShell = std::map<ESurface, FMesh>;

// A piece of the map with a mesh of its own, which a script can move about its pivot.
struct FBrush
{
    FVector Pivot;
    FShell Shell;
};

// A map while it is being built.
struct FMapDraft
{
    FShell World;
    std::map<std::string, FBrush> Brushes;
    FJson Entities = FJson::Array();
    // The arrays of script.json, collision.json and ambience.json, by key.
    std::map<std::string, FJson> Script, Collision, Ambience;
    FRandomStream Random{1944};
};

// A place to build: a frame of reference in a map. Everything is built around its site's origin, standing on Z = 0
// and facing +X, so any block can be put anywhere: AddCart(Farm.At(300, -200, 45)).
class FSite
{
public:
    explicit FSite(FMapDraft& InMap) : Map(InMap), Shell(InMap.World) {}
    FSite(FMapDraft& InMap, FShell& InShell, const FTransform& InFrame = {})
        : Map(InMap), Frame(InFrame), Shell(InShell)
    {
    }

    FSite At(double X, double Y, double Yaw = 0) const { return At({X, Y, 0}, {0, Yaw, 0}); }
    FSite At(const FVector& Location, const FRotator& Rotation = {}) const;
    FSite Up(double Z) const { return At({0, 0, Z}); }
    FSite Turned(double Yaw) const { return At(0, 0, Yaw); }
    FSite Scaled(double Factor) const;
    // At From, with X pointing to To.
    FSite Along(const FVector2D& From, const FVector2D& To) const;
    // The same place, but what is built there goes into another shell.
    FSite Into(FShell& Other) const { return {Map, Other, Frame}; }

    FVector ToWorld(const FVector& Point) const { return Frame.TransformPosition(Point); }
    // The same sequence in every build.
    double Random(double Low, double High) const { return Map.Random.FRandRange(Low, High); }

    void Add(ESurface Surface, const FMesh& Mesh) const;
    // Seen from the side that Cross(B - A, C - A) points to.
    void Face(ESurface Surface, const std::vector<FVector>& Points) const;
    // Seen from both sides.
    void Sheet(ESurface Surface, std::vector<FVector> Points) const;
    // An upright rectangle at X that is seen from the front; its corners are (Y, Z).
    void Panel(ESurface Surface, double X, const FVector2D& Min, const FVector2D& Max) const;
    // A box that starts at Z = 0 stands on something, and gets no underside.
    void Box(ESurface Surface, const FVector& Min, const FVector& Max) const;
    // A box centred on the origin, from Bottom up to Top.
    void Block(ESurface Surface, double SizeX, double SizeY, double Bottom, double Top) const;
    // A bar with open ends, for what ends inside something else or is too thin to show them.
    void Bar(ESurface Surface, const FVector& From, const FVector& To, double Thickness, int32 Sides = 4) const;
    void Rod(ESurface Surface, const FVector& From, const FVector& To, double Radius, int32 Sides = 6) const;
    // Turns a profile of (height, radius) about the Z axis.
    void Lathe(ESurface Surface, const std::vector<FVector2D>& Profile, int32 Sides = 8) const;
    // An uneven ball: a boulder, a bush, the crown of a tree.
    void Lump(ESurface Surface, const FVector& Center, const FVector& Radii) const;

    FMapDraft& Map;
    const FTransform Frame;

private:
    FShell& Shell;
};
