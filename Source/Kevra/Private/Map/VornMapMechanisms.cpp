/*
 * Turns a map's entities and script into triggers and movers, and poses a mover's brushes for a
 * given script time. Read takes the hurt volumes first and then walks the ScriptLists table, whose
 * functions all append to the same result. Triggers point at movers by index, and triggered movers
 * at their start slot, so the order of appending is part of the result. Place and GetBounds work
 * on weak brush pointers that are filled in after Read, and pass over those that are gone.
 */
#include "Map/VornMapMechanisms.h"

#include "Engine/Core/Text.h"
#include "Map/VornBrush.h"
#include "Map/VornMapData.h"
#include "Map/VornMapValues.h"

using namespace VornMapData;

namespace
{
// One bit of SpawnFlags: 17 (16 + 1) makes a hurt volume slow, 15 does not.
constexpr int32 SlowHurtFlag = 16;

// Ask this before MakeTrigger, which dereferences Box without a check.
bool IsVolume(const FVornMapEntity& Entity)
{
    return Entity.bBrush && Entity.Box;
}

// The entity's class says what sets it off.
FVornMapTrigger MakeTrigger(const FVornMapEntity& Volume, EVornTriggerKind Kind)
{
    // Cause keeps its default, Touch, for any class not named below.
    FVornMapTrigger Trigger{.Box = *Volume.Box, .Kind = Kind};
    if (Str::Equals(Volume.ClassName, "trigger_use") || Str::Equals(Volume.ClassName, "trigger_use_touch"))
        Trigger.Cause = EVornTriggerCause::Use;
    else if (Str::Equals(Volume.ClassName, "trigger_damage"))
    {
        Trigger.Cause = EVornTriggerCause::Hit;
        Trigger.DamageFlags = Volume.SpawnFlags;
    }
    return Trigger;
}

void AddHurtVolumes(FVornMapMechanisms& Out, const FVornMapData& Map)
{
    for (const FVornMapEntity& Entity : Map.Entities)
    {
        // The box is shifted by the entity's origin: a side at X 10 with origin X 100 ends up at
        // 110. Without an origin it stays where it is.
        if (IsVolume(Entity) && Str::Equals(Entity.ClassName, "trigger_hurt"))
            Out.Triggers.push_back({.Box = Entity.Box->ShiftBy(Entity.Origin.value_or(FVector())),
                                    .Kind = EVornTriggerKind::Hurt,
                                    .Damage = Entity.Damage,
                                    .bSlow = (Entity.SpawnFlags & SlowHurtFlag) != 0});
    }
}

void AddLoop(FVornMapMechanisms& Out, const FVornMapData&, const FJson& Json)
{
    // ActivatedIndex is left at INDEX_NONE, which is how IsLoop knows a loop.
    Out.Movers.push_back({.Target = ReadText(Json["target"]), .Script = FVornMapScript::Parse(Json["steps"])});
}

void AddTriggeredMover(FVornMapMechanisms& Out, const FVornMapData& Map, const FJson& Json)
{
    // A single name starts the mover by itself; an array asks for its names in order. With ["a",
    // "b"] and two volumes named "a", three triggers are made with SequenceIndex 0, 0 and 1, and
    // the Count is 2.
    const bool bOrdered = Json["trigger"].IsArray();
    const std::vector<std::string> Names =
        bOrdered ? ReadTextList(Json["trigger"]) : std::vector{ReadText(Json["trigger"])};
    for (int32 Position = 0; Position < Num(Names); ++Position)
    {
        for (const FVornMapEntity* Entity : Map.FindNamed(Names[Position]))
        {
            if (!IsVolume(*Entity))
                continue;
            FVornMapTrigger& Trigger = Out.Triggers.emplace_back(MakeTrigger(*Entity, EVornTriggerKind::Mover));
            // The mover is added after this loop, so the present size is the index it will get.
            // Nothing may be added to Movers in between.
            Trigger.MoverIndex = Num(Out.Movers);
            Trigger.SequenceIndex = bOrdered ? Position : INDEX_NONE;
        }
    }
    // The two indexes differ: after three loops, the first triggered mover is number 3 in Movers
    // but has ActivatedIndex 0.
    Out.Movers.push_back({.Target = ReadText(Json["target"]),
                          .Script = FVornMapScript::Parse(Json["steps"]),
                          .ActivatedIndex = Out.NumActivated++,
                          .Sequence = {.Count = bOrdered ? Num(Names) : 0}});
}

// The first entity of that name that is not a brush, since a brush may share the name. Null if
// there is none.
const FVornMapEntity* FindPointEntity(const FVornMapData& Map, std::string_view Name)
{
    for (const FVornMapEntity* Entity : Map.FindNamed(Name))
        if (!Entity->bBrush)
            return Entity;
    return nullptr;
}

void AddTeleportTriggers(FVornMapMechanisms& Out, const FVornMapData& Map, const FJson& Json)
{
    for (const FVornMapEntity* Entity : Map.FindNamed(ReadText(Json["targetname"])))
    {
        const FVornMapEntity* Exit = FindPointEntity(Map, Entity->Target);
        // A volume whose target has no point entity, or one without an origin, gets no trigger.
        if (!IsVolume(*Entity) || !Exit || !Exit->Origin)
            continue;
        FVornMapTrigger& Trigger = Out.Triggers.emplace_back(MakeTrigger(*Entity, EVornTriggerKind::Teleport));
        Trigger.Destination = *Exit->Origin;
        // Left unset otherwise, so that the traveller keeps facing the same way. Only the yaw is
        // taken; pitch and roll become zero.
        if (Json["setAngles"].AsBool().value_or(false))
            Trigger.DestRotation = FRotator(0, Exit->Yaw, 0);
    }
}

void AddRadiusTeleporter(FVornMapMechanisms& Out, const FVornMapData&, const FJson& Json)
{
    const std::optional<FVector> Start = ReadPosition(Json["start"]), End = ReadPosition(Json["end"]);
    const double Radius = ReadNumber(Json["radius"]).value_or(0), Height = ReadNumber(Json["height"]).value_or(0);
    if (!Start || !End)
        return;
    // The extents are half sizes in inches, made into centimetres: radius 32 and height 72 give
    // 32, 32, 36 inches, or 81.28, 81.28, 91.44 cm to each side of the start. The radius thus
    // describes a square, not a circle.
    Out.Triggers.push_back(
        {.Box = FBox::FromCenter(*Start, FVector(Radius, Radius, Height / 2) * CmPerInch),
         .Kind = EVornTriggerKind::Teleport,
         .Cause = Json["use"].AsBool().value_or(false) ? EVornTriggerCause::Use : EVornTriggerCause::Touch,
         .Destination = *End});
}

// Read follows this order, and "loops" must stay before "activated" to keep the loops at the front
// of Movers.
constexpr struct
{
    const char* Key;
    void (*Add)(FVornMapMechanisms&, const FVornMapData&, const FJson&);
} ScriptLists[] = {
    {"loops", AddLoop},
    {"activated", AddTriggeredMover},
    {"teleportTriggers", AddTeleportTriggers},
    {"radiusTeleporters", AddRadiusTeleporter},
};
} // namespace

FVornMapMechanisms FVornMapMechanisms::Read(const FVornMapData& Map)
{
    FVornMapMechanisms Mechanisms;
    AddHurtVolumes(Mechanisms, Map);
    for (const auto& List : ScriptLists)
        for (const FJson& Element : Map.Script[List.Key].GetElements())
            if (Element.IsObject())
                List.Add(Mechanisms, Map, Element);
    return Mechanisms;
}

FBox FVornMapMover::GetBounds() const
{
    // Without a living brush the box stays as it was constructed, with nothing added.
    FBox Bounds;
    for (const AVornBrush* Brush : Brushes)
        if (Brush)
            Bounds += Brush->Mesh->GetBounds();
    return Bounds;
}

// Works from BaseLocation and not from where the brush is now, so nothing adds up over the frames
// and any time may follow any other.
void FVornMapMover::Place(float ScriptSeconds) const
{
    const FVornMapScriptState State = Script.Evaluate(ScriptSeconds);
    for (AVornBrush* Brush : Brushes)
    {
        if (!Brush)
            continue;
        // A brush at rest already has this transform and is not set again.
        if (const FTransform Place(State.Rotation, Brush->BaseLocation + State.Offset);
            Place != Brush->GetActorTransform())
            Brush->SetActorTransform(Place);
        // Equal means wrong here: collision on (true) while the script says not solid (true) is
        // the case to change.
        if (Brush->GetActorEnableCollision() == State.bNotSolid)
            Brush->SetActorEnableCollision(!State.bNotSolid);
        Brush->SetActorHiddenInGame(State.bHidden);
    }
}
