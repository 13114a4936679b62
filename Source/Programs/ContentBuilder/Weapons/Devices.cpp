/*
 * Models grenades, traps, a mine, a sentry gun and a rocket, and writes them out as binary glTF.
 * Small functions each return one finished mesh, some building on another: the bundled charge
 * starts from the stick grenade and adds more warheads. GetDevices builds all of them on its first
 * call and keeps them in one static table. GetDevice looks a mesh up there by name, and
 * BuildDevices encodes every entry to a file.
 */
#include "Weapons/Devices.h"

#include "Kit/Gltf.h"
#include "Kit/Output.h"
#include "Weapons/Gunsmith.h"

using namespace Gunsmith;

namespace
{
constexpr FVector Up = FVector::UpVector;
constexpr FPaint FieldGrey{0x4d5648};
constexpr FPaint Rust{0x5e4738, EFinish::Metal, 0.25f};

// The fuse, lever and pin of a grenade whose body ends at TopZ.
void AddFuse(FMesh& Mesh, double TopZ, double BodyRadius)
{
    Mesh.Use(Parkerized).Rod({0, 0, TopZ - 0.5}, {0, 0, TopZ + 2}, 1);
    // The lever's outline goes over the fuse and down the outside, then returns 0.4 nearer the
    // body. On the frag grenade it hangs down to -1.8, between 3.3 and 3.7 from the axis, clear of
    // the body radius of 3 given here.
    Mesh.Slab({{-1.2, TopZ + 2.4},
               {1.6, TopZ + 2.4},
               {BodyRadius + 0.6, TopZ - 1},
               {BodyRadius + 0.7, TopZ - 6},
               {BodyRadius + 0.3, TopZ - 6},
               {BodyRadius + 0.2, TopZ - 1.1},
               {1.3, TopZ + 1.8},
               {-1.2, TopZ + 1.8}},
              1.3);
    Mesh.Use(BrightSteel).Pipe({-2, 1.1, TopZ + 0.8}, {-2, 1.35, TopZ + 0.8}, 1.4, 0.25);
}

FMesh Frag()
{
    FMesh Mesh;
    Mesh.Use({0x2b3020}).Ball({}, {2.8, 2.8, 4.3});
    // Forty raised blocks cover the ball in five rows of eight. Towards the poles they get
    // narrower and closer to the axis to follow the curve: half widths of 1.05, 0.96 and 0.69 at
    // radii of 2.7, 2.47 and 1.78.
    for (int32 Row = -2; Row <= 2; ++Row)
        for (int32 Column = 0; Column < 8; ++Column)
        {
            const double Half = 1.05 - 0.09 * Row * Row;
            const FRotator Facing(Row * 17, Column * 45, 0);
            // Only the yaw turns the offset, because the row's radius and height already place it
            // on the curve. The pitch in Facing merely tilts the block; applied here too, it would
            // lift the row a second time.
            const FVector Spot = FRotator(0, Facing.Yaw, 0).RotateVector({2.7 - 0.23 * Row * Row, 0, Row * 1.65});
            Mesh.Append(FMesh().Use(OliveDrab).Box({-0.6, -Half, -0.72}, {0.45, Half, 0.72}, 0.2), {Facing, Spot});
        }
    AddFuse(Mesh, 4.2, 3);
    return Mesh;
}

FMesh SmokeGrenade()
{
    FMesh Mesh;
    Mesh.Use({0x7c8584}).Lathe({}, Up, {{-6, 2.9}, {-5.6, 3.1}, {5, 3.1}, {5.5, 2.8}});
    Mesh.Use({0xd9d4c0}).Rod({0, 0, 1}, {0, 0, 3}, 3.16, -1, 10);
    AddFuse(Mesh, 5.5, 3.1);
    return Mesh;
}

FMesh Warhead(const FPaint& Band)
{
    FMesh Mesh;
    Mesh.Use(FieldGrey).Lathe({}, {1, 0, 0}, {{0, 2}, {0.8, 3.3}, {10, 3.3}, {10.5, 2.9}});
    return Mesh.Use(Band).Rod({4, 0, 0}, {6.5, 0, 0}, 3.38, -1, 10);
}

FMesh StickGrenade()
{
    // The head moves forward by 4 to sit where the handle ends.
    FMesh Mesh = FMesh().Append(Warhead({0xd9822b}), FTransform(FVector(4, 0, 0)));
    Mesh.Use(Beech).Lathe({}, {1, 0, 0}, {{-20, 1.6}, {-14, 1.7}, {-7, 1.2}, {4, 1.5}}, 8);
    return Mesh.Use(FieldGrey).Rod({-22, 0, 0}, {-19.5, 0, 0}, 1.8);
}

FMesh BundledCharge()
{
    FMesh Mesh = StickGrenade();
    // The outer heads lie 6.6 from the axis, twice the head radius of 3.3, so they touch the
    // middle one. At 60 degrees apart they touch each other as well.
    for (int32 I = 0; I < 6; ++I)
        Mesh.Append(Warhead(FieldGrey), FTransform(FRotator(0, 0, I * 60).RotateVector({4, 0, 6.6})));
    // The bundle reaches 9.9 from the axis, so a wire of radius 10 just encloses it. Both wires
    // lie within the heads, which span 4 to 14.5.
    for (const double X : {6.0, 11.5})
        Mesh.Use(BrightSteel).Pipe({X, 0, 0}, {X + 0.6, 0, 0}, 10, 0.4, 12);
    return Mesh;
}

FMesh Potato()
{
    FMesh Mesh;
    Mesh.Use({0xa67f4b, EFinish::Matte, 0.18f})
        .Lathe({}, {1, 0, 0.1}, {{-5.5, 1}, {-4.4, 2.7}, {-2, 3.6}, {0.5, 3.2}, {3, 3.1}, {4.8, 2.1}, {5.5, 0.8}}, 7);
    for (const FVector& Eye : {FVector(-2, 3.3, 0.6), {2, -2.9, 1.2}, {0.5, 0.6, 3.1}, {-3, -2.4, -2.2}})
        Mesh.Use({0x5a4024}).Ball(Eye, FVector(0.5), 4);
    return Mesh;
}

FMesh Mine()
{
    FMesh Mesh;
    Mesh.Use(FieldGrey).Lathe({}, Up, {{0, 15}, {0.8, 16}, {5, 16}, {7, 13.5}, {7.6, 8}}, 16);
    Mesh.Use({0xb5952f}).Rod({0, 0, 2.4}, {0, 0, 3.8}, 16.1, -1, 16);
    Mesh.Use(Parkerized).Lathe({}, Up, {{7, 7.5}, {9, 7.5}, {9.6, 6}, {9.6, 2.2}, {10.8, 2}}, 12);
    Mesh.Wire({{15, -5, 3}, {20, -5, 2}, {20, 5, 2}, {15, 5, 3}}, 0.5);
    return Mesh.Use({0xff3020, EFinish::Glow, 0}).Ball({0, 0, 11}, FVector(1), 6);
}

FMesh TrapFrame()
{
    FMesh Mesh;
    Mesh.Use(Rust).Box({-25, -2, 0}, {25, 2, 1.2}).Box({-2, -20, 0}, {2, 20, 1});
    for (const double Side : {-1, 1})
    {
        // Side scales the centre and the 1.5 is added afterwards, so the first corner stays the
        // lower one on both sides: -23.5 to -20.5 and 20.5 to 23.5.
        Mesh.Use(Rust).Box({Side * 22 - 1.5, -2.5, 0}, {Side * 22 + 1.5, 2.5, 4}, 0.4);
        Mesh.Use(Blued).Slab({{Side * 23, 0},
                              {Side * 37, 0},
                              {Side * 38, 1.5},
                              {Side * 37, 3},
                              {Side * 23, 5.5},
                              {Side * 23, 4.7},
                              {Side * 36.6, 2.2},
                              {Side * 36.6, 0.8},
                              {Side * 23, 0.8}},
                             3.6);
    }
    return Mesh.Use(BrightSteel).Rod({0, 0, 1}, {0, 0, 2.6}, 7, 6.5, 10);
}

// Lies open on the left of its hinge, the X axis, so that a positive roll raises it.
FMesh TrapJaw()
{
    constexpr int32 Segments = 10;
    FMesh Mesh;
    std::vector<FVector> Arc;
    // Ten steps of 18 degrees make a half circle of radius 21 through (0, -21), with both ends on
    // the hinge. The loop includes Segments, giving eleven points.
    for (int32 I = 0; I <= Segments; ++I)
        Arc.push_back(FRotator(0, -180.0 * I / Segments, 0).Vector() * 21);
    Mesh.Use(Rust).Wire(Arc, 1, 4);
    // Skips the first and last points, which lie on the hinge, leaving nine teeth.
    for (int32 I = 1; I < Segments; ++I)
        Mesh.Use(BrightSteel).Rod(Arc[I], Arc[I] + Up * 5.5, 1.3, 0.05, 4);
    return Mesh;
}

FMesh SentryBase()
{
    FMesh Mesh;
    // With legs at 60, 180 and 300 degrees, one points straight back and none straight ahead under
    // the barrel.
    for (const double Yaw : {60, 180, 300})
    {
        const FVector Out = FRotator(0, Yaw, 0).Vector();
        // The brace runs outwards from the post at height 22 and meets the leg, which is about 23
        // high at that distance. Changing the slope of the leg means moving the brace.
        Mesh.Use(OliveDrab)
            .Rod(Up * 46 + Out * 3, Out * 40 + Up * 2, 2.3, 1.7)
            .Rod(Up * 22, Out * 22 + Up * 23, 1, -1, 6);
        Mesh.Use(Blackened).Rod(Out * 40, Out * 40 + Up * 2.5, 5, 3.5);
    }
    Mesh.Use(Blued).Lathe({}, Up, {{18, 2.5}, {42, 2.5}, {43, 6}, {52, 6}, {54, 9.5}, {60, 9.5}}, 12);
    return Mesh.Use(FieldGrey).Box({-24, 8, 0}, {-4, 22, 16}, 1);
}

// The game fires its tracers from (57, 0, 17.5).
FMesh SentryHead()
{
    // The gun is modelled with its bore on the X axis and raised by this much at the end. With the
    // barrel ending at 57, that puts the muzzle on the tracer origin named above, so the three
    // have to change together.
    constexpr double BoreZ = 17.5;
    FMesh Gun;
    Gun.Use(Blued).Box({-26, -5, -6.5}, {12, 5, 5.5}, 1).Use(Blackened).Box({-10, -5.5, 5}, {10, 5.5, 7.5}, 0.8);
    AddBarrel(Gun, Parkerized, {{12, 3.6}, {46, 3.6}, {47, 1.4}, {52, 1.4}, {57, 2.6}});
    AddVents(Gun, 16, 45, 6, 3.6);
    Gun.Use(OliveDrab).Box({-9, -20, -12}, {9, -7, 2}, 0.8);
    // The belt leaves the receiver at Y -5.5 and sags on its way to the ammunition box, reaching Y
    // -13.2 and Z 2.64, just over the lid at 2.
    for (int32 I = 0; I < 8; ++I)
        AddCartridge(Gun, {-4.5, -5.5 - 1.1 * I, 4.6 - 0.04 * I * I}, 9);
    for (const double Side : {-1, 1})
    {
        // The supports go down to -BoreZ, which becomes 0 once the gun is raised, so they stand on
        // the turntable.
        Gun.Use(OliveDrab).Slab({{-7, -BoreZ}, {-3, 1}, {3, 1}, {7, -BoreZ}}, 1.6, 0.3, 6 * Side);
        Gun.Append(FMesh().Use(OliveDrab).Box({0, 4.5 * Side, -13}, {1.2, 20 * Side, 13}, 0.4),
                   {FRotator(8, 14 * Side, 0), {16, 0, 0}});
    }
    Gun.Use(Blackened)
        .Rod({-4, 0, 10}, {10, 0, 10}, 2.6)
        .Use({0xff3020, EFinish::Glow, 0})
        .Rod({9, 0, 10}, {10.3, 0, 10}, 1.8);
    return FMesh().Use(Blued).Rod({}, Up * 2, 8.5, -1, 12).Append(Gun, FTransform(Up * BoreZ));
}

FMesh Rocket()
{
    FMesh Mesh;
    Mesh.Use(FieldGrey).Lathe({}, {1, 0, 0},
                              {{-30, 2.4}, {-26, 1.7}, {2, 1.9}, {8, 4.3}, {17, 4.3}, {28, 1.4}, {32, 1}});
    Mesh.Use(Blued).Pipe({-32, 0, 0}, {-25, 0, 0}, 4.3, 0.3);
    // Each slab passes through the axis and forms two opposite fins, so three turns of 60 degrees
    // give six.
    for (const double Roll : {0, 60, 120})
        Mesh.Append(FMesh().Use(Blued).Slab({{-31, -4.1}, {-25, -4.1}, {-18, 0}, {-25, 4.1}, {-31, 4.1}}, 0.25),
                    {FRotator(0, 0, Roll), {}});
    // The axis points backwards here, so the distances count to the rear: the flame starts at X
    // -30, the tail of the body, and tapers out at -50.
    return Mesh.Use({0xffa030, EFinish::Glow, 0}).Lathe({}, {-1, 0, 0}, {{30, 1.8}, {35, 2.8}, {50, 0.1}}, 6);
}
} // namespace

std::span<const FDevice> GetDevices()
{
    const std::string Thrown = "Armory/Throwables/";
    // Built once, on the first call, and kept until the program ends, so spans and references into
    // the table stay valid for callers.
    static const FDevice Devices[] = {
        {Thrown + "Frag", "SM_Grenade_Frag", Frag()},
        {Thrown + "Smoke", "SM_Grenade_Smoke", SmokeGrenade()},
        {Thrown + "Boomnade", "SM_Grenade_Boomnade", StickGrenade()},
        {Thrown + "Bundled", "SM_Grenade_Bundled", BundledCharge()},
        {Thrown + "Potato", "SM_Potato", Potato()},
        {Thrown + "Mine", "SM_Mine", Mine()},
        {Thrown + "Beartrap", "SM_Beartrap_Frame", TrapFrame()},
        {Thrown + "Beartrap", "SM_Beartrap_Jaw", TrapJaw()},
        {Thrown + "Sentry", "SM_Sentry_Base", SentryBase()},
        {Thrown + "Sentry", "SM_Sentry_Head", SentryHead()},
        {"Art/Weapons", "SM_Panzerschreck_Rocket", Rocket()},
    };
    return Devices;
}

const FMesh& GetDevice(std::string_view Name)
{
    // Name has to be one of the table's names, since the search result is dereferenced without a
    // test for the end.
    return std::ranges::find(GetDevices(), Name, &FDevice::Name)->Mesh;
}

void BuildDevices(FOutput& Output)
{
    // Folder and Name together make the path, so entries may share a folder, as the two beartrap
    // parts do, but not both.
    for (const FDevice& Device : GetDevices())
        Output.Write(Device.Folder + "/" + Device.Name + ".glb", EncodeStaticMesh(Device.Mesh));
}
