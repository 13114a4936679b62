#pragma once

class FVornCommandContext;

// The actions of the command table. Each runs once the caller's rights and cooldown have been checked.
namespace VornCommands
{
using FAction = void(FVornCommandContext& Command);

// Help and the server's texts (VornCommandsHelp.cpp)
FAction Help, Time, Rules, Rule, Info, Chatbot, Maps, MapRotation;

// Who is playing (VornCommandsPlayers.cpp)
FAction Players, List, Find, Admins, InfantryMembers, Top, Origin, Killstreak, PreviousKillstreak, Perk, LevelTest;

// Accounts and their figures (VornCommandsStats.cpp)
FAction Rank, Stats, Playtime, Prestige, Me, GetUid;

// Votes (VornCommandsVotes.cpp)
FAction RockTheVote, CallVote, Yes, No;

// Sides (VornCommandsTeams.cpp)
FAction Spectate, Back, Force, Switch;

// Rounds, maps, bots, time and weather (VornCommandsMatch.cpp)
FAction EndRound, CheckEndRound, EndMap, Restart, Map, AddTime, AddRoundTime, Bots, KickBots, SetTime, Weather,
    DaySpeed;

// What is done to a player's character (VornCommandsCharacters.cpp)
FAction Slay, Explode, PushUp, TeleportTo, TeleportHere, TeleportAll, Give;

// Speaking to everyone (VornCommandsMessages.cpp)
FAction Say, SaySmall, SayBold, Scream, InfantryChat, Roll;

// Moderation (VornCommandsModeration.cpp)
FAction Kick, TempBan, Ban, IpBan, Unban, Mute, Unmute, Warn, Warnings, RemoveWarning, Alias, Seen, ClaimOwner;

// Global administration, which the caller's own client carries out (VornCommandsGlobalAdmin.cpp)
FAction SetRights, Xp, Blacklist, WebLogin, Audit;
} // namespace VornCommands
