/*
 * Fills data assets, materials and physics assets from JSON text. Each decoder parses through
 * ParseObject, and a rule that does not hold throws FDamaged out of Decode, which can leave the
 * asset partly filled. For a physics asset, ReadBody picks a shape reader by name and then settles
 * the mass, which may depend on the size just read.
 */
#include "Engine/Assets/DataAsset.h"
#include "Engine/Assets/Loaders/Loaders.h"
#include "Engine/Assets/Material.h"
#include "Engine/Assets/PhysicsAsset.h"
#include "Engine/Core/Text.h"

namespace AssetLoaders
{
namespace
{
// About that of a human body.
constexpr double DensityKgPerCm3 = 0.001;

FJson ParseObject(std::string_view Bytes)
{
    FJson Json = FJson::Parse(Bytes);
    Require(Json.IsObject(), "it is not a JSON object");
    return Json;
}

// For values that have no default: a missing one makes the whole asset damaged instead of counting
// as zero.
double ToNumber(const FJson& Json)
{
    const std::optional<double> Number = Json.AsDouble();
    Require(Number.has_value(), "a number is missing");
    return *Number;
}

// Zero when it is left out.
FVector ToVector(const FJson& Json)
{
    return Json.IsNull() ? FVector() : FVector(ToNumber(Json[0]), ToNumber(Json[1]), ToNumber(Json[2]));
}

void ReadSphere(const FJson& Json, FBodySetup& Body)
{
    Body.Shape = EBodyShape::Sphere;
    Body.Local = FTransform(ToVector(Json["center"]));
    Body.Radius = ToNumber(Json["radius"]);
}

// From (0, 0, -5) to (0, 0, -38) gives a centre at Z -21.5 and a HalfLength of 16.5. The ends are
// the centres of the round caps, so the radius reaches beyond them. Equal ends have no direction
// to turn towards and keep the identity rotation.
void ReadCapsule(const FJson& Json, FBodySetup& Body)
{
    const FVector From = ToVector(Json["from"]), To = ToVector(Json["to"]);
    Body.Shape = EBodyShape::Capsule;
    Body.Local =
        FTransform(From == To ? FQuat() : FQuat::FindBetweenVectors(FVector::UpVector, To - From), (From + To) / 2);
    Body.Radius = ToNumber(Json["radius"]);
    Body.HalfLength = FVector::Dist(From, To) / 2;
}

void ReadBox(const FJson& Json, FBodySetup& Body)
{
    const FVector Degrees = ToVector(Json["rotation"]);
    Body.Shape = EBodyShape::Box;
    Body.Local = FTransform(FRotator(Degrees.X, Degrees.Y, Degrees.Z), ToVector(Json["center"]));
    Body.HalfExtents = ToVector(Json["extent"]);
}

// In cubic centimetres. A sphere is a capsule whose HalfLength stayed 0, so one formula serves
// both: radius 6 and HalfLength 16.5 give Pi * 36 * (33 + 8), about 4637. A box holds half
// extents, hence the 8.
double GetVolume(const FBodySetup& Body)
{
    if (Body.Shape == EBodyShape::Box)
        return 8 * Body.HalfExtents.X * Body.HalfExtents.Y * Body.HalfExtents.Z;
    return Pi * FMath::Square(Body.Radius) * (2 * Body.HalfLength + Body.Radius * 4 / 3);
}

// An unknown shape name matches no reader, so the radius and the extents stay zero and the check
// at the end rejects the body.
FBodySetup ReadBody(const FJson& Json)
{
    FBodySetup Body;
    const std::string Shape = Json["shape"].AsString().value_or("");
    if (Str::Equals(Shape, "capsule"))
        ReadCapsule(Json, Body);
    else if (Str::Equals(Shape, "box"))
        ReadBox(Json, Body);
    else if (Str::Equals(Shape, "sphere"))
        ReadSphere(Json, Body);
    Body.BoneName = Json["bone"].AsString().value_or("");
    // Must follow the shape readers, since GetVolume needs their sizes. A sphere of radius 11
    // without a mass gets about 5575 * 0.001 = 5.6 kg.
    Body.MassKg = Json["mass"].AsDouble().value_or(GetVolume(Body) * DensityKgPerCm3);
    Body.HingeAxis = ToVector(Json["hinge"]).GetSafeNormal();
    Require(!Body.BoneName.IsNone() && (Body.Radius > 0 || Body.HalfExtents.GetMin() > 0) && Body.MassKg > 0,
            "a body lacks a bone, a shape, a size or a mass");
    return Body;
}
} // namespace

void Decode(std::string_view Bytes, UDataAsset& Asset)
{
    Asset.Json = ParseObject(Bytes);
}

void Decode(std::string_view Bytes, UMaterial& Material)
{
    const FJson Json = ParseObject(Bytes);
    // Without the key the shading that the material already has is kept.
    Material.Shading = Json["shading"].AsString().value_or(Material.Shading.ToString());
    for (const auto& [Name, Value] : Json["scalars"].GetMembers())
        Material.Scalars.emplace_back(Name, ToNumber(Value));
    for (const auto& [Name, Value] : Json["vectors"].GetMembers())
    {
        // Three numbers are required and the fourth, alpha, is optional: [1, 0.5, 0] becomes
        // opaque.
        const FVector Rgb = ToVector(Value);
        Material.Vectors.emplace_back(Name, FLinearColor(Rgb.X, Rgb.Y, Rgb.Z, Value[3].AsDouble().value_or(1)));
    }
}

void Decode(std::string_view Bytes, UPhysicsAsset& Asset)
{
    const FJson Json = ParseObject(Bytes);
    for (const FJson& Body : Json["bodies"].GetElements())
        Asset.Bodies.push_back(ReadBody(Body));
    Require(!Asset.Bodies.empty(), "it holds no bodies");
}
} // namespace AssetLoaders
