/*
 * Text typed by an admin or member goes out from here as an announcement, an event line or chat,
 * and a lucky draw picks a player by name. Handlers that need text answer with their usage when
 * there are no arguments. Scream and Roll finish later through world timers registered for the
 * game mode, so their callbacks hold the game and copies of what they need, not the Command.
 */
#include "Chat/VornCommands.h"

#include "Backend/VornRank.h"
#include "Chat/VornCommandContext.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Random.h"
#include "Engine/World/World.h"
#include "Game/VornGameState.h"
#include "Game/VornPlayerController.h"
#include "Game/VornPlayerState.h"
#include "Text/VornColorCodes.h"

namespace
{
constexpr double ScreamIntervalSeconds = 0.5;
constexpr double RollSeconds = 4;
// One second longer than the wait for the draw, so the cooldown outlasts the roll it belongs to.
constexpr double RollCooldownSeconds = RollSeconds + 1;

void ChatToAll(const AVornGameMode& Game, const std::string& Text, EVornChatKind Kind)
{
    for (AVornPlayerController* Player : Game.GetPlayerControllers())
        Player->ClientChat(Text, Kind);
}

// Everyone with a player state may be drawn: bots, and players who are spectating or have no side yet.
void DrawRandomPlayer(const AVornGameMode& Game)
{
    std::vector<std::string> Names;
    for (const auto& [Id, Controller] : Game.Controllers)
        if (Controller && Controller->PlayerState)
            Names.push_back(Controller->PlayerState->GetPlayerName());
    // With no names the index range would be 0 to -1, so the draw ends without an announcement.
    if (!Names.empty())
        Game.GetGameState().MulticastAnnounce(
            Printf("%s has been drawn!", VornUI::EndColorsAfter(Names[FMath::RandRange(0, Num(Names) - 1)])));
}
} // namespace

void VornCommands::Say(FVornCommandContext& Command)
{
    Command.Game.GetGameState().MulticastAnnounce(Command.Rest(0));
}

void VornCommands::SaySmall(FVornCommandContext& Command)
{
    if (Command.Args.empty())
        return Command.ReplyUsage();
    Command.SendEvent(Command.Rest(0));
}

void VornCommands::SayBold(FVornCommandContext& Command)
{
    if (Command.Args.empty())
        return Command.ReplyUsage();
    // The check for arguments is done here, and Say then sends the text.
    Say(Command);
}

void VornCommands::Scream(FVornCommandContext& Command)
{
    if (Command.Args.empty())
        return Command.ReplyUsage();
    AVornGameMode& Game = Command.Game;
    const std::string Text = Command.Rest(0);
    ChatToAll(Game, Text, EVornChatKind::Hunter);
    // Delay grows before each timer is set: the text appears at once as Hunter chat, after 0.5
    // seconds as Zombie and after 1 second as Server. The lambda copies Text because this function
    // has returned by then.
    double Delay = 0;
    for (const EVornChatKind Kind : {EVornChatKind::Zombie, EVornChatKind::Server})
        Game.GetWorldTimerManager().SetTimer(&Game, Delay += ScreamIntervalSeconds,
                                             [&Game, Text, Kind] { ChatToAll(Game, Text, Kind); });
}

void VornCommands::InfantryChat(FVornCommandContext& Command)
{
    if (Command.Args.empty())
        return Command.ReplyUsage();
    // VornRefuseMuted comes before the log and the sending, so a refused line reaches neither.
    if (VornRefuseMuted(Command.Game, Command.Caller))
        return;
    const std::string Line = Printf("(Infantry) %s: %s", VornUI::EndColorsAfter(Command.Self.Name), Command.Rest(0));
    Log::Info("[chat] %s", Line);
    // Rights are compared with >=, so every level from Infantry upwards reads the line.
    for (AVornPlayerController* Player : Command.Game.GetPlayerControllers())
        if (Command.Game.GetRights(Player->GetPlayerId()) >= EVornRights::Infantry)
            Player->ClientChat(Line, EVornChatKind::Server);
}

void VornCommands::Roll(FVornCommandContext& Command)
{
    AVornGameMode& Game = Command.Game;
    Game.GetGameState().MulticastAnnounce("Rolling lucky one!");
    // Names are gathered when the timer fires, so the draw is among those present after the 4
    // seconds, not those present at the command.
    Game.GetWorldTimerManager().SetTimer(&Game, RollSeconds, [&Game] { DrawRandomPlayer(Game); });
    Command.HoldCooldown(RollCooldownSeconds);
}
