/*
 * Reads and writes a player's classes as JSON, in two layouts. ParseLoadouts takes the backend's
 * answer, where classes carry a slot number and the selection is a class id such as "custom:2".
 * LoadLocalFile and SaveLocalFile use a file in the saved folder, where a class's place in the
 * array is its slot and the selection is a plain number. Both readers fill up to the full set of
 * custom classes through WithDefaultCustomClasses.
 */
#include "Armory/VornLoadouts.h"

#include "Engine/Core/Files.h"
#include "Engine/Core/Json.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Text.h"

#include <algorithm>

namespace
{
// Gives empty text for a missing key or a value that is no string, so the callers need one check
// for both.
std::string TextOf(const FJson& Json)
{
    return Json.AsString().value_or("");
}

template <typename T>
void AddUnique(std::vector<T>& List, const T& Value)
{
    if (!Contains(List, Value))
        List.push_back(Value);
}

// An account's entry lies over the default class: what it leaves out stays.
void OverlayClass(const FJson& Entry, FVornClassDef& Class)
{
    const auto TakeUnlessEmpty = [&Entry](const char* Key, FName& Id) {
        if (const std::string Text = TextOf(Entry[Key]); !Text.empty())
            Id = Text;
    };
    // Name and hat are taken even when empty, so an account can clear them. For the weapons, the
    // character and the perk, empty text counts as left out and the default stays.
    Class.Name = Entry["name"].AsString().value_or(Class.Name);
    TakeUnlessEmpty("primary", Class.Primary);
    TakeUnlessEmpty("secondary", Class.Secondary);
    TakeUnlessEmpty("character", Class.Character);
    TakeUnlessEmpty("perk", Class.Perk);
    Class.Hat = Entry["hat"].AsString().value_or(Class.Hat.ToString());
}

std::vector<FVornClassDef> ParseCustomClasses(const FJson& Entries)
{
    std::vector<FVornClassDef> Classes = VornLoadouts::WithDefaultCustomClasses();
    for (const FJson& Entry : Entries.GetElements())
    {
        // An entry without a usable slot is skipped. When two entries name the same slot, the
        // later one lies over the result of the earlier one, key by key.
        if (const int32 Index = Entry["slot"].AsInt().value_or(INDEX_NONE); IsValidIndex(Classes, Index))
            OverlayClass(Entry, Classes[Index]);
    }
    return Classes;
}

std::vector<int32> ParseStockKnife(const FJson& StockSecondaries)
{
    std::vector<int32> Slots;
    for (const auto& [ClassId, Weapon] : StockSecondaries.GetMembers())
    {
        const int32 Slot = VornLoadouts::ClassIdToSlot(ClassId, INDEX_NONE);
        // The id must name a stock class: "stock:2" with "knife" gives slot 1, while "custom:0"
        // gives slot 5 and is dropped.
        if (Slot >= 0 && Slot < VornLoadouts::StockSlotCount && Str::Equals(TextOf(Weapon), "knife"))
            AddUnique(Slots, Slot);
    }
    return Slots;
}

std::vector<FName> ParseIds(const FJson& Entries)
{
    std::vector<FName> Ids;
    for (const FJson& Entry : Entries.GetElements())
    {
        // An entry may be the id itself or an object that holds it under "weapon". Blank ids are
        // skipped and repeated ones are kept once.
        if (const FName Id = TextOf(Entry.IsObject() ? Entry["weapon"] : Entry); !Id.IsNone())
            AddUnique(Ids, Id);
    }
    return Ids;
}

std::string LocalFilePath()
{
    return Paths::SavedDir() + "/VornLoadouts.json";
}

// Text of ASCII alone stays one byte a character; any other is written as UTF-16, little-endian after a byte-order
// mark. Reading takes either, and UTF-8 too.
std::string EncodeLocalFile(std::string_view Text)
{
    // The cast matters where char is signed: a byte of 0x80 or above would be negative there and
    // pass for ASCII.
    if (std::ranges::all_of(Text, [](char Byte) { return static_cast<uint8>(Byte) < 0x80; }))
        return std::string(Text);
    std::string Bytes = "\xFF\xFE";
    // Low byte first, to match the byte-order mark: U+00E9 is written as E9 00.
    const auto Put = [&Bytes](char32_t Unit) {
        Bytes += static_cast<char>(Unit & 0xFF);
        Bytes += static_cast<char>(Unit >> 8);
    };
    for (const char32_t Character : Str::ToUtf32(Text))
    {
        if (Character < 0x10000)
            Put(Character);
        else
        {
            // Characters past 0xFFFF take a surrogate pair: U+1F600 less 0x10000 is 0xF600, whose
            // upper bits give D83D and whose low ten bits give DE00. The second line can skip the
            // subtraction, as 0x10000 has no bits among the low ten.
            Put(0xD800 | (Character - 0x10000) >> 10);
            Put(0xDC00 | (Character & 0x3FF));
        }
    }
    return Bytes;
}

// Filled by position, so the order here must follow the members of FVornClassDef. Unlike
// OverlayClass, a missing key becomes empty and not the default.
FVornClassDef ReadLocalClass(const FJson& Json)
{
    return {TextOf(Json["name"]),      TextOf(Json["primary"]), TextOf(Json["secondary"]),
            TextOf(Json["character"]), TextOf(Json["perk"]),    TextOf(Json["hat"])};
}
} // namespace

bool ParseLoadouts(const FJson& Json, FVornLoadoutSet& Out)
{
    if (!Json.IsObject())
        return false;

    // The two bHas flags tell an empty list, which is a real answer, from a list that was not
    // sent; Blacklist and KeptWeapons are empty in both cases.
    Out = {.CustomClasses = ParseCustomClasses(Json["loadouts"]),
           .Selected = VornLoadouts::ClassIdToSlot(TextOf(Json["selected"]), VornLoadouts::DefaultSlot),
           .StockKnife = ParseStockKnife(Json["stockSecondary"]),
           .bHasBlacklist = Json["blacklist"].IsArray(),
           .Blacklist = ParseIds(Json["blacklist"]),
           .bHasKeptWeapons = Json["keptWeapons"].IsArray(),
           .KeptWeapons = ParseIds(Json["keptWeapons"]),
           .KeptWeaponsLeft = Json["keptWeaponsLeft"].AsInt().value_or(0)};
    return true;
}

namespace VornLoadouts
{
FJson ClassToJson(const FVornClassDef& Class)
{
    return FJson::Object({{"name", Class.Name},
                          {"primary", Class.Primary.ToString()},
                          {"secondary", Class.Secondary.ToString()},
                          {"character", Class.Character.ToString()},
                          {"perk", Class.Perk.ToString()},
                          {"hat", Class.Hat.IsNone() ? "" : Class.Hat.ToString()}});
}

void LoadLocalFile(std::vector<FVornClassDef>& CustomClasses, int32& Selected, std::vector<int32>& StockKnife)
{
    const FJson Json = FJson::LoadOwnFile(LocalFilePath());

    std::vector<FVornClassDef> Stored;
    for (const FJson& Entry : Json["classes"].GetElements())
    {
        // Entries that are no objects are passed over, so those behind them move up a slot.
        // Entries beyond CustomSlotCount are dropped.
        if (Entry.IsObject() && Num(Stored) < CustomSlotCount)
            Stored.push_back(ReadLocalClass(Entry));
    }
    CustomClasses = WithDefaultCustomClasses(std::move(Stored));
    // Comes after CustomClasses is set, so the caller has a full list even when the file could not
    // be read.
    if (!Json.IsObject())
        return;

    // A missing selection becomes slot 0, and one out of range is pulled in: 99 becomes 12.
    Selected = std::clamp(Json["selected"].AsInt().value_or(0), 0, SlotCount - 1);
    StockKnife.clear();
    for (const FJson& Entry : Json["stockKnife"].GetElements())
    {
        if (const std::optional<int32> Slot = Entry.AsInt())
            AddUnique(StockKnife, *Slot);
    }
}

bool SaveLocalFile(const std::vector<FVornClassDef>& CustomClasses, int32 Selected,
                   const std::vector<int32>& StockKnife)
{
    FJson Classes = FJson::Array();
    for (const FVornClassDef& Class : CustomClasses)
        Classes.Add(ClassToJson(Class));
    const FJson Json = FJson::Object({{"selected", Selected},
                                      {"stockKnife", FJson::Array({StockKnife.begin(), StockKnife.end()})},
                                      {"classes", Classes}});

    // The encoding is chosen by the whole text, so one name with an accent turns the entire file
    // into UTF-16.
    const bool bSaved = Files::SaveText(LocalFilePath(), EncodeLocalFile(Json.ToString(true)));
    if (!bSaved)
        Log::Warning("[class] could not write %s", LocalFilePath());
    return bSaved;
}
} // namespace VornLoadouts
