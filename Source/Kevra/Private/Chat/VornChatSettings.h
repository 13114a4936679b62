#pragma once

#include "Engine/Core/Types.h"

#include <string>
#include <vector>

// What a server's operator may change about the chat commands: [Kevra.Chat] of the game ini.
struct FVornChatSettings
{
    // Loaded on first use.
    static const FVornChatSettings& Get();
    static FVornChatSettings Load();

    // Neither is ever empty.
    std::vector<std::string> Rule = {
        "No racism of any kind.",
        "No cheating, hacking, glitching or bug abusing!",
        "No arguing with admins (listen and learn or leave).",
        "No abusive language or behaviour towards admins or other players.",
        "No offensive or annoying names.",
        "No recruiting for your clan, your server or anything else.",
        "No advertising or spamming of websites or servers.",
        "Hardcamping is allowed if there are enough players and zombies.",
        "Cheaters will be permanently banned. Play fair!",
    };
    std::vector<std::string> Info = {
        "Type !stats to see your stats in detail.",
        "Type !ks to see your current killstreak, or !pks to see your previous killstreak.",
        "Use !rules to see all our server rules and !info to see all our information.",
        "Type !help to see the commands you can use, or !help <command> to learn more about one.",
    };
    // Between the lines of a text, and between those of a list of names.
    double LineIntervalSeconds = 1;
    double ListIntervalSeconds = 0.2;
    double PublicCooldownSeconds = 10;
    double BackendCooldownSeconds = 3;
    // In centimetres a second.
    double PushUpSpeed = 1800;
    std::string ClockLabel = "server time";
};
