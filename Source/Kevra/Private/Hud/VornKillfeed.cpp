/*
 * Shows recent kills as rows that slide in, stay for a while and fade out. Update copies entries
 * it has not yet seen into Rows, gives each a start time and drops old rows; Draw derives alpha
 * and position from a row's age. Both must therefore be given times from the same clock. Each row
 * is laid out anew when drawn: FCause measures what stands between the names, the names are cut to
 * the space left, and the row is set against the region's right edge.
 */
#include "Hud/VornKillfeed.h"

#include "Armory/VornArmory.h"
#include "Engine/Assets/Texture.h"
#include "Engine/Core/Text.h"
#include "Hud/VornHudParts.h"

#include <unordered_map>

using namespace VornHUD;

namespace
{
constexpr int32 MaxRows = 5;
constexpr double StaggerSeconds = 0.06;
constexpr double ShownSeconds = 8;
constexpr double FadeOutSeconds = 0.45;

constexpr double RowPitch = 35, RowHeight = 29, RowPadding = 12, Gap = 10;
constexpr double WeaponHeight = 22, MarkSize = 20, MinNamesWidth = 40;
constexpr FVornTextStyle NameStyle = SemiBold(17);
constexpr FVornTextStyle WeaponStyle = Caption().Spaced(120);
constexpr FVornTextStyle HeadshotStyle = Mono(13, Palette::Background).Spaced(120);

// Any other weapon that a class can carry has "weapon_<id>".
const std::unordered_map<FName, const char*> IconTable = {
    {"garand", "weapon_m1garand"},   {"stg44", "weapon_mp44"},        {"tt33", "weapon_tokarev"},
    {"potato", "weapon_potato"},     {"boomnade", "streak_boomnade"}, {"mine", "streak_mine"},
    {"beartrap", "streak_beartrap"}, {"sentry", "streak_sentry"},     {"bundled", "streak_bundled"},
    {"knife", "weapon_knife"},       {"mg42", "weapon_mg42"},         {"world", "cause_fall"},
};

// Null also for a weapon that exists but that no class can select, so its data supplies neither
// icon nor label.
const UVornWeaponData* FindSelectableWeapon(const FName& Id)
{
    const UVornWeaponData* Weapon = UVornArmory::FindWeapon(Id);
    return Weapon && Weapon->bClassSelectable ? Weapon : nullptr;
}

bool IsSuicide(const FVornKillfeedEntry& Entry)
{
    // Without the first test, an entry with both names empty would count as a suicide.
    return !Entry.Killer.empty() && Str::Equals(Entry.Killer, Entry.Victim);
}

// The mark is for a zombie who kills someone of another team. Without its own picture it falls
// back to the general zombie one, and it is left out if that is missing too.
const UTexture2D* FindInfectionMark(const FVornKillfeedEntry& Entry)
{
    if (Entry.Killer.empty() || Entry.KillerTeam != EVornTeam::Zombie || Entry.VictimTeam == EVornTeam::Zombie ||
        IsSuicide(Entry))
        return nullptr;
    const UTexture2D* Icon = FindIcon("cause_infected");
    return Icon ? Icon : FindIcon("hud_zombies");
}

// What stands between the two names: the weapon, a headshot and an infection.
class FCause
{
public:
    // Everything is measured here, since the row needs the width before it can place anything. The
    // canvas is held by reference, so a cause must not outlive it.
    FCause(const FVornHudCanvas& InCanvas, const FVornKillfeedEntry& Entry)
        : Canvas(InCanvas), Weapon(FindIcon(FVornKillfeed::IconName(Entry))), Infection(FindInfectionMark(Entry))
    {
        if (!Weapon)
            Label = FVornKillfeed::WeaponLabel(Entry.Weapon);
        // Scaled to a fixed height with its proportions kept: a 256 x 64 picture becomes 256 * 22
        // / 64 = 88 wide. The Max prevents a division by zero.
        WeaponWidth = Weapon ? Weapon->Width * WeaponHeight / FMath::Max(Weapon->Height, 1)
                             : Canvas.MeasureText(Label, WeaponStyle);
        if (Entry.bHeadshot)
        {
            Headshot = FindIcon("cause_headshot");
            // The 10 is the box's padding, 5 on each side, and has to match the 5 in DrawHeadshot.
            HeadshotWidth = Headshot ? MarkSize : Canvas.MeasureText("HEADSHOT", HeadshotStyle) + 10;
        }
    }

    double GetWidth() const
    {
        // Has to agree with the positions in Draw. A weapon of 88 with both marks takes 88 + 30 +
        // 30 = 148. A HeadshotWidth of 0 stands for no headshot.
        return WeaponWidth + (HeadshotWidth > 0 ? Gap + HeadshotWidth : 0) + (Infection ? Gap + MarkSize : 0);
    }

    void Draw(double X, double Top) const
    {
        if (Weapon)
            Canvas.DrawImage(*Weapon, {X, Top + 3.5, WeaponWidth, WeaponHeight}, Palette::Text);
        else
            Canvas.DrawText(Label, X, Top + 6, WeaponStyle);
        if (HeadshotWidth > 0)
            DrawHeadshot(X + WeaponWidth + Gap, Top);
        // Placed back from the right end, which holds with or without a headshot before it.
        if (Infection)
            Canvas.DrawImage(*Infection, {X + GetWidth() - MarkSize, Top + 4.5, MarkSize, MarkSize}, Palette::Green);
    }

private:
    void DrawHeadshot(double X, double Top) const
    {
        if (Headshot)
            return Canvas.DrawImage(*Headshot, {X, Top + 4.5, MarkSize, MarkSize}, Palette::Amber);
        Canvas.DrawRect({X, Top + 5, HeadshotWidth, 19}, Palette::Amber.WithAlpha(0.9));
        Canvas.DrawText("HEADSHOT", X + 5, Top + 6, HeadshotStyle);
    }

    const FVornHudCanvas& Canvas;
    const UTexture2D* Weapon;
    const UTexture2D* Infection;
    const UTexture2D* Headshot = nullptr;
    std::string Label;
    double WeaponWidth = 0;
    double HeadshotWidth = 0;
};

// A name has half of the space, and whatever the other one leaves.
std::string FitName(const FVornHudCanvas& Canvas, const std::string& Name, const std::string& Other, double Space)
{
    // With a Space of 200, a name beside one of 50 may take 150, and beside one of 160 it still
    // gets 100. The other name is measured uncut, and the two results together stay within Space.
    return Canvas.EllipsizeText(Name, NameStyle, FMath::Max(Space / 2, Space - Canvas.MeasureText(Other, NameStyle)));
}

void DrawRow(const FVornHudCanvas& Canvas, const FVornKillfeedEntry& Entry, const FRect& Region, double Top)
{
    const FCause Cause(Canvas, Entry);
    const double FixedWidth = 2 * RowPadding + (Entry.Killer.empty() ? 0 : Gap) + Cause.GetWidth() + Gap;
    // The lower limit keeps some room for the names in a very narrow region; the row then reaches
    // past the region's left edge.
    const double Space = FMath::Max(Region.Width - FixedWidth, MinNamesWidth);
    const std::string Killer = FitName(Canvas, Entry.Killer, Entry.Victim, Space);
    const std::string Victim = FitName(Canvas, Entry.Victim, Entry.Killer, Space);
    // Measured again after the cut, so the panel closes tightly around short names.
    const double Width = Canvas.MeasureText(Killer, NameStyle) + FixedWidth + Canvas.MeasureText(Victim, NameStyle);
    const auto StyleOf = [](EVornTeam Team) { return NameStyle.Colored(Palette::Team(Team == EVornTeam::Zombie)); };

    Canvas.DrawRect({Region.GetRight() - Width, Top, Width, RowHeight}, PanelColor);
    double X = Region.GetRight() - Width + RowPadding;
    // Without a killer the gap goes too, just as in FixedWidth.
    if (!Killer.empty())
        X += Canvas.DrawText(Killer, X, Top + 4, StyleOf(Entry.KillerTeam)) + Gap;
    Cause.Draw(X, Top);
    Canvas.DrawText(Victim, X + Cause.GetWidth() + Gap, Top + 4, StyleOf(Entry.VictimTeam));
}
} // namespace

void FVornKillfeed::Update(const std::vector<FVornKillfeedEntry>& Kills, double Now)
{
    // A list that numbers below what was taken is a new one.
    if (!Kills.empty() && Kills.back().Sequence < LastSequence)
        LastSequence = 0;

    int32 Taken = 0;
    for (const FVornKillfeedEntry& Kill : Kills)
        if (Kill.Sequence > LastSequence)
        {
            // Kills that arrive together start one after another: three of them at Now, Now + 0.06
            // and Now + 0.12.
            Rows.push_back({Kill, Now + StaggerSeconds * Taken++});
            LastSequence = Kill.Sequence;
        }

    std::erase_if(Rows, [&](const FRow& Row) { return Now - Row.ShowTime > ShownSeconds + FadeOutSeconds; });
    // The oldest rows go first: of seven, the first two. The check also keeps Rows.end() - MaxRows
    // from pointing before the beginning.
    if (Num(Rows) > MaxRows)
        Rows.erase(Rows.begin(), Rows.end() - MaxRows);
}

void FVornKillfeed::Draw(const FVornHudFrame& Frame, const FRect& Region) const
{
    double Top = Region.Y;
    for (const FRow& Row : Rows)
    {
        const double Age = Frame.Now - Row.ShowTime;
        // A row still waiting for its turn takes up no place, so Top does not move on.
        if (Age < 0)
            continue;
        // The hold is shortened by the slide, so the fade starts at 8 seconds and ends at 8.45,
        // the age past which Update removes the row.
        const double Alpha = FadeEnvelope(Age, SlideSeconds, ShownSeconds - SlideSeconds, FadeOutSeconds);
        DrawRow(Frame.Canvas.Faded(Alpha, {SlideLeft(Age, 28), 0}), Row.Entry, Region, Top);
        Top += RowPitch;
    }
}

// The order decides: a suicide hides its weapon, and the table comes before the general rule
// because names such as "garand" differ from their picture's. An empty result makes FCause write
// the label instead.
std::string FVornKillfeed::IconName(const FVornKillfeedEntry& Entry)
{
    const bool bByZombie = Entry.KillerTeam == EVornTeam::Zombie;
    if (IsSuicide(Entry))
        return "cause_suicide";
    if (Entry.Weapon == "bash")
        return bByZombie ? "cause_claw" : "";
    if (Entry.Weapon == "grenade")
        return bByZombie ? "weapon_frag_german" : "weapon_frag_us";
    if (const auto* Icon = FindValue(IconTable, Entry.Weapon))
        return *Icon;
    return FindSelectableWeapon(Entry.Weapon) ? "weapon_" + Str::ToLower(Entry.Weapon.ToString()) : "";
}

// The fixed words cover causes that are no selectable weapon. Any other id is shown in capitals,
// so "sentry" becomes "SENTRY".
std::string FVornKillfeed::WeaponLabel(const FName& Weapon)
{
    if (const UVornWeaponData* Data = FindSelectableWeapon(Weapon))
        return Str::ToUpper(Data->DisplayName);
    if (Weapon == "bash")
        return "MELEE";
    if (Weapon == "world")
        return "DIED";
    return Weapon.IsNone() ? "KILLED" : Str::ToUpper(Weapon.ToString());
}
