/*
 * Gives the overlay tests a running match with one joined player, and short ways to press keys,
 * read that player's screen and let time pass. Join has to come first: the match and the player
 * are empty optionals until then, and the helpers reach through them. A test that wants its own
 * backend sets the pointer before Join, which hands it to the match.
 */
#pragma once

#include "Engine/Audio/AudioComponent.h"
#include "Engine/Audio/SoundCue.h"
#include "Engine/Audio/SoundScene.h"
#include "Engine/Core/Text.h"
#include "Engine/Widgets/Viewport.h"
#include "Support/Engine/Screen.h"
#include "Support/Game/TestMatch.h"

#include <gmock/gmock.h>

// A match, and Anna's screen in it.
class FOverlayFixture : public testing::Test
{
protected:
    void Join(std::vector<std::string> Switches = {}, const std::string& Name = "Anna")
    {
        // A second Join replaces the match first; until the last line has run, Anna still belongs
        // to the old one.
        Match.emplace(std::move(Switches), Backend);
        Match->Start();
        Anna.emplace(Match->Join(Name));
    }

    AVornPlayerController& Controller() const { return Anna->Controller(); }
    FScreen Screen() const { return FScreen(Anna->Viewport()); }
    std::vector<std::string> Texts() const { return Screen().GetTexts(); }
    void Run(double Seconds) { Match->Session.Run(Seconds); }
    [[nodiscard]] bool RunUntilShown(std::string_view Text)
    {
        return Match->Session.RunUntil([&] { return Screen().Shows(Text); });
    }

    // Each key is down for a frame, and the screen settles after it.
    void Press(std::initializer_list<FKey> Keys)
    {
        for (const FKey Key : Keys)
        {
            Anna->Viewport().HandleKeyDown({Key});
            Match->Session.Step();
            Anna->Viewport().HandleKeyUp(Key);
            Run(0.05);
        }
    }

    bool Hears(std::string_view Sound) const
    {
        // Part of the cue's name is enough, but the sound must still be in the scene when this is
        // asked.
        const auto& Sounds = Anna->Machine.GetWorld().GetSubsystem<USoundScene>().GetSounds();
        return std::ranges::any_of(Sounds, [&](const auto& Each) { return Str::Contains(Each->Cue.GetName(), Sound); });
    }

    const FFakeBackend* Backend = nullptr;
    // Stands above Anna because members are destroyed in reverse order: the player goes before the
    // match.
    std::optional<FTestMatch> Match;
    std::optional<FTestPlayer> Anna;
};
