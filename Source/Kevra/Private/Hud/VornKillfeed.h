#pragma once

#include "Game/VornMatchTypes.h"
#include "Hud/VornHudFrame.h"

// The latest kills. It keeps rows of its own, so that a kill's time on screen starts when it is first shown, and no
// kill is shown twice.
class FVornKillfeed
{
public:
    struct FRow
    {
        FVornKillfeedEntry Entry;
        // Platform time. Kills that arrive together appear one after the other.
        double ShowTime = 0;
    };

    void Update(const std::vector<FVornKillfeedEntry>& Kills, double Now);
    void Draw(const FVornHudFrame& Frame, const FRect& Region) const;
    // Oldest first.
    const std::vector<FRow>& GetRows() const { return Rows; }

    // Empty when the kill has no icon.
    static std::string IconName(const FVornKillfeedEntry& Entry);
    // Stands in for a missing icon.
    static std::string WeaponLabel(const FName& Weapon);

private:
    std::vector<FRow> Rows;
    int32 LastSequence = 0;
};
