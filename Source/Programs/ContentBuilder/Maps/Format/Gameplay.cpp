/*
 * Turns gameplay features placed on a site into JSON records in the map draft: entities, script
 * lists, collision shapes and ambience. The helpers in the anonymous namespace convert world
 * centimetres to the files' units and build the common parts of an entity; the public functions
 * add their own keys and append the result. Records refer to each other by name, as a mover's
 * script does to its brush. A model's index comes from the length of the entity list, so build and
 * append one entity at a time.
 */
#include "Maps/Format/Gameplay.h"

#include "Engine/Core/Printf.h"

namespace
{
constexpr int32 SlowHurtFlag = 16;
constexpr int32 BulletHitFlags = 1 | 2;

// Keeps three decimals. Adding 0.0 turns the -0 that rounding or mirroring can leave, as for
// -0.0004, into a plain 0.
double Rounded(double Value)
{
    return std::round(Value * 1000) / 1000 + 0.0;
}

// The files count in inches, with Y mirrored.
FJson ToMapUnits(const FVector& World)
{
    const FVector Inches = World / CmPerInch;
    return FJson::Array({Rounded(Inches.X), Rounded(-Inches.Y), Rounded(Inches.Z)});
}

// Mirroring Y reverses the sense of yaw: 90 faces +Y in the world and is written as -90. Pitch
// changes sign too, roll does not.
FJson ToMapAngles(const FRotator& World)
{
    return FJson::Array({Rounded(-World.Pitch), Rounded(-World.Yaw), Rounded(World.Roll)});
}

FJson ToPointList(const FSite& Site, const std::vector<FVector>& Points)
{
    FJson List = FJson::Array();
    for (const FVector& Point : Points)
    {
        const FJson Position = ToMapUnits(Site.ToWorld(Point));
        for (const FJson& Number : Position.GetElements())
            List.Add(Number);
    }
    return List;
}

FJson PointEntity(const FSite& Site, const char* Class)
{
    return FJson::Object({{"classname", Class},
                          {"origin", ToMapUnits(Site.Frame.Location)},
                          {"angles", ToMapAngles(Site.Frame.Rotator())}});
}

// The index is the place the entity will take in the list: with 12 entities there it gets 12.
// Append it before anything else is added, or the index no longer fits.
FJson ModelEntity(const FSite& Site, const char* Class)
{
    return FJson::Object({{"classname", Class}, {"modelIndex", Site.Map.Entities.GetElements().size()}});
}

// Mirroring swaps the ends of Y, so the world's largest Y goes into mins: 254 to 508 cm becomes
// -200 to -100 inches.
FJson VolumeEntity(const FSite& Site, const char* Class, const FBox& Box)
{
    const FBox World = Site.Frame.TransformBox(Box);
    return ModelEntity(Site, Class)
        .Set("mins", ToMapUnits({World.Min.X, World.Max.Y, World.Min.Z}))
        .Set("maxs", ToMapUnits({World.Max.X, World.Min.Y, World.Max.Z}));
}

FJson ToScript(const std::string& Brush, const std::vector<FMoverStep>& Steps)
{
    FJson List = FJson::Array();
    for (const FMoverStep& Step : Steps)
    {
        FJson Entry;
        if (!Step.Move.IsZero())
            Entry.Set("move", ToMapUnits(Step.Move));
        if (Step.Turn != FRotator())
            Entry.Set("rotate", ToMapAngles(Step.Turn));
        // Entry is still null if neither move nor rotate was set, so this must come after both.
        // Two seconds with nothing else give a wait of 2, with a move a time of 2. Hidden wins
        // over passable, and either replaces wait and time.
        Entry.Set(Step.bHidden ? "hide" : Step.bPassable ? "notsolid" : Entry.IsNull() ? "wait" : "time", Step.Seconds);
        List.Add(Entry);
    }
    return FJson::Object({{"target", Brush}, {"steps", List}});
}
} // namespace

// Ground is asked with the point in the site's frame, and its answer is a height above the site's
// origin.
void AddSpawns(const FSite& Site, std::span<const FSpawn> Spawns, const std::function<double(const FVector2D&)>& Ground)
{
    for (const FSpawn& Spawn : Spawns)
        Site.Map.Entities.Add(PointEntity(Site.Along(Spawn.At, Spawn.LookingAt).Up(Ground(Spawn.At)), "mp_tdm_spawn"));
}

void AddPickup(const FSite& Site, const char* Class, int32 Count, double RespawnSeconds)
{
    FJson Entity = PointEntity(Site, Class).Set("count", std::to_string(Count));
    if (RespawnSeconds > 0)
    {
        // The script finds the pickup by this name. The number is the length of the entity list,
        // which grows with each pickup, so no two of these names are alike.
        const std::string Name = Printf("pickup_%d", int32(Site.Map.Entities.GetElements().size()));
        Entity.Set("targetname", Name);
        Site.Map.Script["pickups"].Add(FJson::Object({{"targetname", Name}, {"respawn", RespawnSeconds}}));
    }
    Site.Map.Entities.Add(Entity);
}

// Unlike the other positions, this one stays in the world's centimetres, with Y not mirrored.
void AddFireSound(const FSite& Site)
{
    const FVector& At = Site.Frame.Location;
    Site.Map.Ambience["fires"].Add(
        FJson::Object({{"loc", FJson::Array({Rounded(At.X), Rounded(At.Y), Rounded(At.Z)})}}));
}

void AddHurtVolume(const FSite& Site, const FBox& Box, int32 Damage, bool bSlow)
{
    Site.Map.Entities.Add(
        VolumeEntity(Site, "trigger_hurt", Box).Set("dmg", Damage).Set("spawnflags", bSlow ? SlowHurtFlag : 0));
}

void AddKillzone(const FSite& Site, double Radius, double Height)
{
    Site.Map.Script["killzones"].Add(FJson::Object({{"origin", ToMapUnits(Site.Frame.Location)},
                                                    {"radius", Rounded(Radius / CmPerInch)},
                                                    {"height", Rounded(Height / CmPerInch)}}));
}

void AddClipHull(const FSite& Site, const std::vector<FVector>& Points, EClip Clip)
{
    Site.Map.Collision["hulls"].Add(FJson::Object({{"p", ToPointList(Site, Points)},
                                                   {"shots", Clip == EClip::PlayersAndShots},
                                                   {"noFall", Clip == EClip::SoftLanding}}));
}

// Goes by way of the corners, so a box on a site turned by any angle keeps its true shape.
void AddClipBox(const FSite& Site, const FBox& Box, EClip Clip)
{
    AddClipHull(Site, Box.GetCorners(), Clip);
}

void AddClipMesh(const FSite& Site, const FMesh& Mesh, bool bSoftLanding)
{
    std::vector<FVector> Points;
    for (const FMeshTriangle& Triangle : Mesh.Triangles)
        for (const FMeshCorner& Corner : Triangle.Corners)
            Points.push_back(Corner.Position);
    Site.Map.Collision["tris"].Add(FJson::Object({{"v", ToPointList(Site, Points)}, {"noFall", bSoftLanding}}));
}

void AddMapBounds(const FSite& Site, const FVector2D& HalfSize)
{
    constexpr double Thickness = 800, Bottom = -600, Top = 6000;
    for (int32 Side = 0; Side < 4; ++Side)
    {
        // Reach includes the thickness, so neighbouring walls overlap at the corners and leave no
        // gap. With a HalfSize of {4200, 3800}, sides 0 and 2 stand at 4200 and reach 4600, sides
        // 1 and 3 stand at 3800 and reach 5000.
        const double Near = HalfSize[Side % 2], Reach = HalfSize[1 - Side % 2] + Thickness;
        AddClipBox(Site.Turned(90 * Side), {{Near, -Reach, Bottom}, {Near + Thickness, Reach, Top}});
    }
}

void AddLadderVolume(const FSite& Site, const FBox& Box)
{
    FJson Planes = FJson::Array();
    for (int32 Axis = 0; Axis < 3; ++Axis)
        for (const bool bFar : {true, false})
        {
            FVector Local;
            Local[Axis] = bFar ? 1 : -1;
            const FVector Normal = Site.Frame.Rotation.RotateVector(Local);
            // Box.Max lies on the three far faces and Box.Min on the three near ones, so one of
            // them gives the plane's distance. On an unturned site at the origin, a Max.X of 50.8
            // gives a distance of 20.
            const double Distance = Normal.Dot(Site.ToWorld(bFar ? Box.Max : Box.Min));
            Planes.Add(FJson::Array({Normal.X, -Normal.Y, Normal.Z, Rounded(Distance / CmPerInch)}));
        }
    Site.Map.Collision["hulls"].Add(
        FJson::Object({{"p", ToPointList(Site, Box.GetCorners())}, {"ladder", true}, {"planes", Planes}}));
}

// Two opposite corners are written as they come: after a turn or the mirroring, the first need not
// be the lower one.
void AddMantleVolume(const FSite& Site, const FBox& Box, bool bVaultOver)
{
    Site.Map.Collision["mantle"].Add(
        FJson::Object({{"p", ToPointList(Site, {Box.Min, Box.Max})}, {"over", int32(bVaultOver)}}));
}

// The returned site keeps a reference into the map of brushes, which stays valid as more are
// added. A name used twice gets the same shell, a new pivot and a second entity.
FSite AddBrush(const FSite& Site, const std::string& Name)
{
    FBrush& Brush = Site.Map.Brushes[Name];
    Brush.Pivot = Site.Frame.Location;
    Site.Map.Entities.Add(ModelEntity(Site, "script_brushmodel")
                              .Set("targetname", Name)
                              .Set("meshFile", Name)
                              .Set("origin", ToMapUnits(Brush.Pivot)));
    return Site.Into(Brush.Shell);
}

void LoopBrush(const FSite& Site, const std::string& Brush, const std::vector<FMoverStep>& Steps)
{
    Site.Map.Script["loops"].Add(ToScript(Brush, Steps));
}

void TriggerBrush(const FSite& Site, const std::string& Brush, const std::vector<std::string>& Triggers,
                  const std::vector<FMoverStep>& Steps)
{
    // One trigger is written as a plain string, any other number as an array.
    const FJson Names = Triggers.size() == 1 ? Triggers[0] : FJson::Array({Triggers.begin(), Triggers.end()});
    Site.Map.Script["activated"].Add(ToScript(Brush, Steps).Set("trigger", Names));
}

void AddTrigger(const FSite& Site, const std::string& Name, const FBox& Box, ETrigger Kind)
{
    const char* Class = Kind == ETrigger::Touch ? "trigger_multiple"
                        : Kind == ETrigger::Use ? "trigger_use"
                                                : "trigger_damage";
    FJson Entity = VolumeEntity(Site, Class, Box).Set("targetname", Name);
    if (Kind == ETrigger::Blow)
        Entity.Set("spawnflags", BulletHitFlags);
    Site.Map.Entities.Add(Entity);
}

void AddTunnel(const FSite& Site, const std::string& Name, const FBox& Box, const FSite& Exit)
{
    const std::string ExitName = Name + "_exit";
    Site.Map.Entities.Add(VolumeEntity(Site, "trigger_multiple", Box).Set("targetname", Name).Set("target", ExitName));
    Site.Map.Entities.Add(PointEntity(Exit, "script_origin").Set("targetname", ExitName));
    Site.Map.Script["teleportTriggers"].Add(FJson::Object({{"targetname", Name}, {"setAngles", true}}));
}

// Adds a script record and no entity. Exit gives its position but not its heading, and the radius
// and height are in inches already.
void AddPassage(const FSite& Site, const FSite& Exit)
{
    constexpr double RadiusInches = 20, HeightInches = 48;
    Site.Map.Script["radiusTeleporters"].Add(FJson::Object({{"start", ToMapUnits(Site.ToWorld({0, 0, 50}))},
                                                            {"radius", RadiusInches},
                                                            {"height", HeightInches},
                                                            {"end", ToMapUnits(Exit.Frame.Location)},
                                                            {"use", true}}));
}
