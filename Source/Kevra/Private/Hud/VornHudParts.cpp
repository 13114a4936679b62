/*
 * Supplies the helpers that HUD panels share: icons, rank pictures, team tags, key labels, player
 * lookups and small text and time conversions. They keep no state of their own and draw through
 * the canvas they are given. Icons are looked up by name, and a missing one is reported to the
 * caller, who can then choose a substitute.
 */
#include "Hud/VornHudParts.h"

#include "Backend/VornRank.h"
#include "Engine/Assets/Texture.h"
#include "Engine/Core/Text.h"
#include "Engine/World/World.h"
#include "Game/VornGameState.h"
#include "Game/VornPlayerState.h"
#include "Player/VornKeyBinds.h"

namespace VornHUD
{
namespace
{
constexpr FVornTextStyle TeamTagStyle = Display(18, Palette::Background).Spaced(40);
constexpr double TeamTagPadding = 9;

// Every Step-th character of a range is a small letter, whose capital lies Distance before it.
constexpr struct
{
    // Step 2 serves alphabets where capital and small letter alternate, so First must be a small
    // letter there. The gaps are deliberate limits: the division sign between U'ö' and U'ø' is no
    // letter.
    char32_t First, Last, Step, Distance;
} SmallLetters[] = {
    {U'a', U'z', 1, 32}, {U'à', U'ö', 1, 32}, {U'ø', U'þ', 1, 32}, {U'ā', U'į', 2, 1},
    {U'ĺ', U'ň', 2, 1},  {U'ŋ', U'ŷ', 2, 1},  {U'ź', U'ž', 2, 1},  {U'α', U'ρ', 1, 32},
    {U'ς', U'ς', 1, 31}, {U'σ', U'ω', 1, 32}, {U'а', U'я', 1, 32}, {U'ѐ', U'џ', 1, 80},
};

const char* GetTeamLabel(bool bZombie)
{
    return bZombie ? "ZOMBIE" : "HUNTER";
}
} // namespace

const UTexture2D* FindIcon(std::string_view Name)
{
    return Name.empty() ? nullptr : LoadAsset<UTexture2D>(std::string("/Game/UI/Icons/").append(Name));
}

bool DrawIcon(const FVornHudCanvas& Canvas, std::string_view Name, const FRect& Rect, FLinearColor Tint)
{
    const UTexture2D* Icon = FindIcon(Name);
    if (Icon)
        Canvas.DrawImage(*Icon, Rect, Tint);
    return Icon != nullptr;
}

// Levels outside the range are clamped first. Level 7 gives group 7 / 3 + 1 = 3, step 2; level 17
// gives group 5 / 4 + 5 = 6, step 2.
FRankInsignia RankInsigniaOf(int32 Level)
{
    // The first four groups have three steps, and all later ones four.
    constexpr int32 FirstLongGroup = 5, ItsLevel = 12;
    Level = FMath::Clamp(Level, 0, VornRank::MaxLevel);
    if (Level < ItsLevel)
        return {Level / 3 + 1, Level % 3 + 1};
    return {(Level - ItsLevel) / 4 + FirstLongGroup, (Level - ItsLevel) % 4 + 1};
}

bool DrawRankInsignia(const FVornHudCanvas& Canvas, int32 Level, FVector2D TopLeft, double Size, double Alpha)
{
    const auto [Group, Step] = RankInsigniaOf(Level);
    const FRect Square{TopLeft.X, TopLeft.Y, Size, Size};
    const FLinearColor Tint = Palette::Text.WithAlpha(Alpha);
    // The picture of the exact step is tried first, and the group's own only when that is missing.
    return DrawIcon(Canvas, Printf("rankstep_%02d_%d", Group, Step), Square, Tint) ||
           DrawIcon(Canvas, Printf("rank_%02d", Group), Square, Tint);
}

double MeasureTeamTag(const FVornHudCanvas& Canvas, bool bZombie, EVornTagFit Fit)
{
    const FVornTextStyle Measured = Fit == EVornTagFit::AsDrawn ? TeamTagStyle : TeamTagStyle.Spaced(0);
    return Canvas.MeasureText(GetTeamLabel(bZombie), Measured) + 2 * TeamTagPadding;
}

void DrawTeamTag(const FVornHudCanvas& Canvas, bool bZombie, double X, double Y, EVornTagFit Fit)
{
    Canvas.DrawRect({X, Y, MeasureTeamTag(Canvas, bZombie, Fit), 26}, Palette::Team(bZombie));
    // The label is drawn spaced for either fit, so with Unspaced the extra width comes out of the
    // right padding.
    Canvas.DrawText(GetTeamLabel(bZombie), X + TeamTagPadding, Y + 1, TeamTagStyle);
}

std::string BoundKeyLabel(std::string_view ActionId, std::string_view Fallback)
{
    const std::vector<FKey> Keys = VornBoundKeyNames(ActionId);
    return Keys.empty() ? std::string(Fallback) : VornKeyDisplayName(Keys.front());
}

std::vector<const AVornPlayerState*> GetPlayers(const AVornGameState& Match)
{
    std::vector<const AVornPlayerState*> Players;
    // The cast drops entries that are not of this game's player class, so callers need no check
    // for null.
    for (APlayerState* State : Match.GetPlayerArray())
        if (const AVornPlayerState* Player = Cast<AVornPlayerState>(State))
            Players.push_back(Player);
    return Players;
}

// When two players share a name, the first in the match's list is returned.
const AVornPlayerState* FindPlayerStateByName(const AVornGameState& Match, std::string_view Name)
{
    for (const AVornPlayerState* Player : GetPlayers(Match))
        if (Str::Equals(Player->GetPlayerName(), Name))
            return Player;
    return nullptr;
}

std::string_view GetBareName(const AVornPlayerState& Player)
{
    constexpr std::string_view BotPrefix = "[BOT] ";
    const std::string_view Name = Player.GetPlayerName();
    // The prefix is cut for real bots only; a human who chose such a name keeps it.
    return Player.IsABot() && Str::StartsWith(Name, BotPrefix) ? Name.substr(BotPrefix.size()) : Name;
}

std::string Capitals(std::string_view Text)
{
    // In UTF-8 these letters can take several bytes, so the text is widened to have one element
    // per letter.
    std::u32string Characters = Str::ToUtf32(Text);
    for (char32_t& Character : Characters)
        for (const auto& Range : SmallLetters)
            if (Character >= Range.First && Character <= Range.Last && (Character - Range.First) % Range.Step == 0)
                Character -= Range.Distance;
    return Str::FromUtf32(Characters);
}

int32 WholeSeconds(double Seconds)
{
    return FMath::Max(FMath::CeilToInt(Seconds), 0);
}

double Throb(const UWorld& World, double Depth, double Speed)
{
    // Depth 0.2 swings between 0.6 and 1. Above 0.5 the result would dip below 0.
    return 1 - Depth + Depth * std::sin(Speed * World.GetTimeSeconds());
}
} // namespace VornHUD
