#pragma once

#include "Engine/Core/Types.h"

#include <string>
#include <vector>

// What a server's operator configures: [Kevra.Server] of the game ini, then the command line, then what the backend
// pushes while the server runs.
struct FVornServerConfig
{
    std::string Name = "Kevra server";
    int32 MaxPlayers = 32;
    // Empty for an open server.
    std::string Password;
    int32 PrivateSlots = 0;
    // Players who come from one address, as a family behind one router does.
    int32 MaxPlayersPerAddress = 4;
    std::string Motd;
    // Installed maps, in lower case. Empty for all of them.
    std::vector<std::string> MapRotation;
    // 0 switches the check off.
    int32 AfkSeconds = 60;
    bool Killcam = true;
    bool WeaponDrop = false;
    bool AllowVote = true;

    // Loaded on first use.
    static FVornServerConfig& Get();
    static FVornServerConfig Load();

    // Brings every field into its range and drops the maps that are not installed.
    void Sanitize();
    // Those in the rotation; all of them when that would leave none.
    std::vector<std::string> FilterByRotation(const std::vector<std::string>& Maps) const;
    bool CheckPassword(std::string_view LoginOptions, std::string& OutError) const;
};
