/*
 * Takes a line that a player typed and either runs it as a command or sends it out as chat. Say
 * cleans and shortens the text first, then tells command from chat, then applies the mute, and
 * acts last, so each later step sees the same cleaned line.
 */
#include "Backend/VornRank.h"
#include "Chat/VornCommandContext.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Text.h"
#include "Game/VornPlayerController.h"
#include "Game/VornPlayerState.h"

namespace
{
constexpr int32 MaxChatLength = 150;

// "@john, come here" is chat; a mistyped "!" command is not.
bool IsForCommands(const std::string& Line)
{
    const std::optional<FVornCommandLine> Words = VornSplitCommandLine(Line);
    return Line.starts_with('!') || (Words && VornFindCommandInfo(Words->Command));
}

EVornChatKind GetChatKind(EVornTeam Team)
{
    if (Team == EVornTeam::Spectator)
        return EVornChatKind::Spectator;
    return Team == EVornTeam::Zombie ? EVornChatKind::Zombie : EVornChatKind::Hunter;
}

void Broadcast(const AVornGameMode& Game, const AVornPlayerState& Speaker, const std::string& Text, bool bTeam)
{
    const std::string Line =
        Printf("%s%s: %s", bTeam ? "(Team) " : "", VornCleanChatText(Speaker.GetPlayerName()), Text);
    Log::Info("[chat] %s", Line);
    for (AVornPlayerController* Listener : Game.GetPlayerControllers())
    {
        // One whose player state is gone is leaving, and on no team.
        const AVornPlayerState* Heard = Listener->GetVornPlayerState();
        // The kind follows the speaker's side, not the listener's, so everyone who gets the line
        // gets it with the same kind.
        if (!bTeam || (Heard && Heard->Team == Speaker.Team))
            Listener->ClientChat(Line, GetChatKind(Speaker.Team));
    }
}
} // namespace

void AVornGameMode::Say(AVornPlayerController* Speaker, const std::string& Text, bool bTeam)
{
    // Trimming before the cut keeps leading blanks from using up the limit, and turns a line of
    // blanks into an empty one, which is dropped below.
    const std::string Line = Str::Left(Str::Trim(VornCleanChatText(Text)), MaxChatLength);
    const AVornPlayerState* State = Speaker ? Speaker->GetVornPlayerState() : nullptr;
    if (!State || Line.empty())
        return;

    // A mute takes an admin's voice, but not his commands.
    const bool bCommand = IsForCommands(Line);
    const bool bPassesMute = bCommand && GetRights(State->GetPlayerId()) >= EVornRights::Infantry;
    // Below Infantry, a mute stops commands as well as chat.
    if (!bPassesMute && VornRefuseMuted(*this, *Speaker))
        return;

    // For a command it makes no difference whether it was typed in team chat.
    if (bCommand)
        FVornCommandContext::Execute(*this, *Speaker, Line);
    else
        Broadcast(*this, *State, Line, bTeam);
}
