/*
 * Draws the weapon in hand at the bottom right, the key hints under it, and the player's running
 * devices in the status region. DrawWeaponPanel picks one of four looks, for an unarmed zombie,
 * the machine gun, a knife or a gun, and places its parts from one shared corner. Most pieces are
 * right-aligned, so each is drawn before the one to its left, which needs its width.
 * DrawEquipmentPanel is separate and looks through the world's actors for what this player owns.
 */
#include "Hud/VornWeaponPanels.h"

#include "Armory/VornArmory.h"
#include "Combat/VornExplosive.h"
#include "Combat/VornSentry.h"
#include "Engine/Core/CommandLine.h"
#include "Engine/Core/Text.h"
#include "Engine/World/World.h"
#include "Game/VornCharacter.h"
#include "Game/VornGameState.h"
#include "Hud/VornHudParts.h"
#include "Player/VornKeyBinds.h"

namespace VornHUD
{
namespace
{
// A larger clip still gets 40 pips, one per round: with 60 of 75 rounds all are lit, and the first
// goes dark at 39.
constexpr int32 MaxRoundPips = 40;
constexpr double PipPitch = 6;
constexpr double LowAmmoShare = 0.4;
constexpr int32 TestLowAmmo = 2;
constexpr int32 MaxDeviceRows = 3;
constexpr FVornTextStyle StatusStyle = Caption().Right().Shadowed();

struct FKeyHint
{
    std::string Key, Label;
};

struct FDevice
{
    const char* Label;
    double SecondsLeft;
};

// A weapon that the armory does not know shows the name in its spec.
std::string GetWeaponName(const FVornWeaponSpec& Weapon)
{
    const UVornWeaponData* Data = UVornArmory::FindWeapon(Weapon.Name);
    return Str::ToUpper(Data ? Data->DisplayName : Weapon.Name);
}

const char* GetGrenadeName(EVornExplosiveKind Kind)
{
    // Indexed by the value of the kind, so the order must follow the enum. A value outside the
    // list shows the first name.
    constexpr const char* Names[] = {"GRENADE", "BOOMNADE", "BUNDLED GRENADE", "POTATO"};
    return Names[IsValidIndex(Names, int32(Kind)) ? int32(Kind) : 0];
}

FKeyHint GetSwitchHint(const AVornCharacter& Character)
{
    // The hint names the weapon that the switch leads to, not the one in hand. With the secondary
    // out it shows the primary.
    const bool bToPrimary = Character.Slot == AVornCharacter::SecondarySlot;
    // Only if both number keys are bound to the switch does the hint show the number of the target
    // slot; otherwise it shows the key that is bound.
    const bool bOnNumbers =
        FVornKeyBinds::IsBound("weapnext", EKeys::One) && FVornKeyBinds::IsBound("weapnext", EKeys::Two);
    return {bOnNumbers ? (bToPrimary ? "1" : "2") : BoundKeyLabel("weapnext", "1"),
            GetWeaponName(bToPrimary ? Character.GetPrimaryStats() : Character.GetSecondaryStats())};
}

// From right to left.
std::vector<FKeyHint> GetInventoryHints(const AVornCharacter& Character)
{
    // The first hint pushed is drawn farthest to the right. The machine gun offers no switch, so
    // its hint is left out.
    std::vector<FKeyHint> Hints;
    if (Character.Grenades > 0)
        Hints.push_back(
            {BoundKeyLabel("frag", "G"), Printf("%s ×%d", GetGrenadeName(Character.GrenadeKind), Character.Grenades)});
    if (Character.Smokes > 0)
        Hints.push_back({BoundKeyLabel("smoke", "4"), Printf("SMOKE ×%d", Character.Smokes)});
    if (!Character.bMG)
        Hints.push_back(GetSwitchHint(Character));
    return Hints;
}

// Answers its left edge.
double DrawKeyBefore(const FVornHudCanvas& Canvas, std::string_view Key, double TextLeft, double Y)
{
    const double X = TextLeft - 8 - Canvas.MeasureKeyCap(Key, EVornKeyCap::Small);
    Canvas.DrawKeyCap(Key, X, Y, EVornKeyCap::Small);
    return X;
}

double DrawInventoryHints(const FVornHudCanvas& Canvas, const AVornCharacter& Character, double Right)
{
    constexpr double Gap = 18;
    const double Y = Canvas.GetHeight() - 66;
    // Right moves left past the label, the key and the gap in turn. The gap after the last hint is
    // given back at the end, so that the answer is the edge of its key.
    for (const FKeyHint& Hint : GetInventoryHints(Character))
    {
        Right -= Canvas.DrawText(Hint.Label, Right, Y + 5, StatusStyle.Spaced(120));
        // A narrow key steps 24; its cap, at least 26 wide, takes 2 of the 8 before the label.
        Right -= FMath::Max(Canvas.MeasureText(Hint.Key, Mono(15)) + 10, 24) + 8;
        Canvas.DrawKeyCap(Hint.Key, Right, Y, EVornKeyCap::Small);
        Right -= Gap;
    }
    return Right + Gap;
}

// Answers the left edge of the row.
double DrawRoundPips(const FVornHudCanvas& Canvas, int32 Rounds, int32 ClipSize, FVector2D Corner)
{
    // At least one pip, even for a clip size of 0. Each takes 6, of which 4 are drawn: a clip of
    // 30 makes a row 180 wide that ends at the corner.
    const int32 Pips = FMath::Clamp(ClipSize, 1, MaxRoundPips);
    const double Left = Corner.X - PipPitch * Pips;
    for (int32 Pip = 0; Pip < Pips; ++Pip)
    {
        const double X = Left + PipPitch * Pip + 2;
        Canvas.DrawRect({X, Corner.Y + 2, 4, 16}, Black(0.5));
        Canvas.DrawRect({X, Corner.Y, 4, 16}, Palette::Text.WithAlpha(Pip < Rounds ? 1 : 0.18));
    }
    return Left;
}

void DrawLowAmmoWarning(const FVornHudFrame& Frame, int32 Rounds, bool bCanReload, FVector2D Corner)
{
    // Rounds in reserve come first, so an empty clip with a reserve still says RELOAD. Without a
    // reserve it is LOW AMMO down to the last round, then NO AMMO.
    const char* Text = bCanReload ? "RELOAD" : Rounds > 0 ? "LOW AMMO" : "NO AMMO";
    const FLinearColor Color = (bCanReload ? Palette::Amber : Palette::Red).WithAlpha(Throb(Frame.World, 0.3));
    const double Width = Frame.Canvas.DrawText(Text, Corner.X, Corner.Y - 2, StatusStyle.Colored(Color));
    if (bCanReload)
        DrawKeyBefore(Frame.Canvas, BoundKeyLabel("reload", "R"), Corner.X - Width, Corner.Y - 6);
}

void DrawCounter(const FVornHudCanvas& Canvas, std::string_view Weapon, int32 Count, std::string_view Reserve,
                 FVector2D Corner)
{
    // Drawn first because its width decides where the big number ends. Without a reserve the
    // number moves right up to the corner.
    const double ReserveWidth =
        Canvas.DrawText(Reserve, Corner.X, Corner.Y - 54, Display(36, Palette::TextSoft).Right().Shadowed());
    // 12 above the rule's place, where its digits come down onto the pips; still clear of the weapon's name above.
    Canvas.DrawText(std::to_string(Count), Corner.X - (Reserve.empty() ? 0 : ReserveWidth + 10), Corner.Y - 116,
                    Display(96).Right().Shadowed());
    Canvas.DrawText(Weapon, Corner.X, Corner.Y - 126, Display(26, Palette::TextSoft).Right().Shadowed());
}

void DrawGun(const FVornHudFrame& Frame, const AVornCharacter& Character, FVector2D Corner)
{
    static const bool bTestLowAmmo = CommandLine::HasSwitch<"VornTestLowAmmo">();
    const FVornWeaponSpec& Weapon = Character.GetActiveWeaponStats();
    const int32 Rounds = FMath::Min(Character.GetClip(Character.Slot), bTestLowAmmo ? TestLowAmmo : INT32_MAX);
    const int32 Reserve = Character.GetReserve(Character.Slot);
    // The word takes the place of the pips and of the warning, but the counter below is drawn
    // either way.
    if (Character.bReloading)
        Frame.Canvas.DrawText("RELOADING", Corner.X, Corner.Y, StatusStyle.Colored(Palette::Amber));
    else
    {
        const double PipsLeft = DrawRoundPips(Frame.Canvas, Rounds, Weapon.ClipSize, Corner);
        // Rounded up, so a clip of 8 warns from 4 rounds. A clip of 1 is left out: its limit would
        // be 1, and a loaded weapon would warn all the time.
        if (Weapon.ClipSize > 1 && Rounds <= FMath::CeilToInt(Weapon.ClipSize * LowAmmoShare))
            DrawLowAmmoWarning(Frame, Rounds, Reserve > 0, {PipsLeft - 14, Corner.Y});
    }
    DrawCounter(Frame.Canvas, GetWeaponName(Weapon), Rounds,
                IsValidIndex(Character.Reserve, Character.Slot) ? Printf("/ %d", Reserve) : "", Corner);
}

std::vector<FDevice> FindRunningDevices(const FVornHudFrame& Frame, int32 OwnerId)
{
    // Expiry times are on the server's clock, so the time left must be taken from that clock too.
    const double ServerTime = Frame.Match.GetServerWorldTimeSeconds();
    std::vector<FDevice> Devices;
    for (const AVornSentry* Sentry : Frame.World.GetActors<AVornSentry>())
        if (Sentry->OwnerId == OwnerId)
            Devices.push_back({"SENTRY GUN", Sentry->ExpireServerTime - ServerTime});
    for (const AVornExplosive* Trap : Frame.World.GetActors<AVornExplosive>())
        if (Trap->OwnerId == OwnerId && Trap->Kind == EVornExplosiveKind::Beartrap && !Trap->bSnapped)
            Devices.push_back({"BEAR TRAP", Trap->ExpireServerTime - ServerTime});
    // An actor can still be in the world when its time is up; its row goes at once.
    std::erase_if(Devices, [](const FDevice& Device) { return Device.SecondsLeft <= 0; });
    return Devices;
}
} // namespace

double DrawWeaponPanel(const FVornHudFrame& Frame, const AVornCharacter& Character)
{
    const FVornHudCanvas& Canvas = Frame.Canvas;
    // The top right of the line below the big number.
    const FVector2D Corner(Canvas.GetWidth() - 48, Canvas.GetHeight() - 94);
    // Answers the left edge like the other looks, but returns before the key hints are drawn.
    if (Character.IsZombie() && !Character.bArmed)
        return Corner.X -
               Canvas.DrawText("MELEE ONLY", Corner.X, Corner.Y + 8, Display(40, Palette::TextSoft).Right().Shadowed());

    // Tested before the knife, so the machine gun wins if both hold. Its counter shows the seconds
    // until it ends instead of rounds.
    if (Character.bMG)
    {
        Canvas.DrawText("SECONDS LEFT", Corner.X, Corner.Y, StatusStyle.Spaced(120));
        DrawCounter(Canvas, "MG42", WholeSeconds(Character.MGEndTime - Frame.Match.GetServerWorldTimeSeconds()), "",
                    Corner);
    }
    else if (Character.IsKnifeInHand())
    {
        Canvas.DrawText("MELEE", Corner.X, Corner.Y, StatusStyle);
        Canvas.DrawText(GetWeaponName(Character.GetSecondaryStats()), Corner.X, Corner.Y - 52,
                        Display(40).Right().Shadowed());
    }
    else
        DrawGun(Frame, Character, Corner);
    return DrawInventoryHints(Canvas, Character, Corner.X);
}

void DrawEquipmentPanel(const FVornHudFrame& Frame, const AVornCharacter& Character)
{
    constexpr double RowHeight = 24;
    const FVornHudCanvas& Canvas = Frame.Canvas;
    if (Character.ExtraAmmo > 0)
        Canvas.DrawText(Printf("%d Extra ammo left", Character.ExtraAmmo), Canvas.GetCenter().X,
                        Canvas.GetCenter().Y + 188, SemiBold(22).Centered().Shadowed());

    const std::vector<FDevice> Devices = FindRunningDevices(Frame, Character.GetPlayerId());
    // Sentries were listed before traps, so they keep their rows when more than three devices run.
    const int32 Rows = FMath::Min(Num(Devices), MaxDeviceRows);
    if (Rows == 0)
        return;
    const FRect& Region = Frame.Layout.Status;
    Canvas.DrawRect(
        {Region.X - 10, Region.GetBottom() - RowHeight * Rows - 5, Region.Width + 20, RowHeight * Rows + 10},
        PanelColor);
    for (int32 Row = 0; Row < Rows; ++Row)
    {
        // Rows are stacked upwards from the bottom edge, the first device lowest. Two rows start
        // 24 and 48 above it, on a panel 58 high with 5 to spare at each end.
        const double Y = Region.GetBottom() - RowHeight * (Row + 1);
        const double TimeWidth = Canvas.DrawText(Printf("%ds", WholeSeconds(Devices[Row].SecondsLeft)),
                                                 Region.GetRight(), Y, Display(22).Right().Shadowed());
        Canvas.DrawText(Devices[Row].Label, Region.GetRight() - TimeWidth - 10, Y + 8, StatusStyle);
    }
}
} // namespace VornHUD
