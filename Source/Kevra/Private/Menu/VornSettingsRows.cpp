/*
 * Holds the settings page's content as static tables: each row pairs a label and a help text with
 * a control that points to a member of FVornPlayerSettings. The tables hold no values, only member
 * pointers, ranges and option labels, so the page reads and writes the settings object through
 * them. They are built on first use and then stay at fixed addresses, which the page relies on to
 * tell rows apart.
 */
#include "Menu/VornSettingsRows.h"

namespace VornSettingsRows
{
namespace
{
using FSettings = FVornPlayerSettings;

// A volume is a fraction from 0 to 1 shown as a percentage, so the digit count of 0 has no effect.
FSlider Volume(float FSettings::*Setting)
{
    return {Setting, 0, 1, 0, true};
}

std::vector<FRow> MakeControlsRows()
{
    // The order here is the order on screen. The first row is also the one whose help shows when
    // the page opens.
    return {
        {"Mouse sensitivity",
         "How far you turn when you move the mouse. Same scale as Brant: use your old Brant sensitivity.",
         FSlider{&FSettings::Sensitivity2, FSettings::MinSensitivity, FSettings::MaxSensitivity, 2, false}},
        {"Field of view", "How much of the world you see. Higher shows more at the edges of the screen.",
         FSlider{&FSettings::FieldOfView, 70, 110, 0, false}},
        {"Aim down sights",
         "Toggle: click the right mouse button once to aim, again to stop, as in Brant. Hold: aim only while you hold "
         "the button.",
         FSwitch{&FSettings::ToggleAds, "Hold", "Toggle"}},
        {"Key bindings", "Change the keys for moving, shooting, chat and menus. Defaults are the Brant defaults.",
         FLink{}},
    };
}

std::vector<FRow> MakeVideoRows()
{
    // A switch without labels of its own takes "Off" and "On" from FSwitch. In the frame rate
    // choice the first number of a pair is what gets stored, so "Off" is stored as 0.
    return {
        {"Fullscreen", "Fill the whole screen. Off runs the game in a window.", FSwitch{&FSettings::bFullscreen}},
        {"VSync", "Matches frames to your monitor to stop tearing. Can add a little input delay.",
         FSwitch{&FSettings::bVSync}},
        {"Frame rate limit",
         "Highest frames per second. A limit keeps the game smooth: without one, very high frame rates can cause small "
         "hitches. Movement and jumps are the same at every frame rate.",
         FChoice{&FSettings::FpsLimit, {{0, "Off"}, {125, "125"}, {250, "250"}, {333, "333"}}}},
        {"Show performance",
         "Shows frames per second, frame time, ping and the server tick rate at the top of the screen. Handy for "
         "benchmarks.",
         FSwitch{&FSettings::ShowPerformance}},
        {"Lagometer",
         "The Brant lagometer in the bottom right corner. Top: frame time. Bottom: ping to the server, red for lost "
         "packets and yellow when the server stops sending. Same as cg_drawlagometer.",
         FSwitch{&FSettings::DrawLagometer}},
    };
}

std::vector<FRow> MakeAudioRows()
{
    return {
        {"Master volume", "Volume of all game sound.", Volume(&FSettings::MasterVolume)},
        {"Effects volume",
         "Volume of weapons, footsteps, impacts, explosions, weather and menu sounds, on top of the master volume.",
         Volume(&FSettings::EffectsVolume)},
        {"Voice volume",
         "Volume of voices: zombies, and players in pain or out of breath. On top of the master volume.",
         Volume(&FSettings::VoiceVolume)},
        {"Music volume", "Volume of music, on top of the master volume.", Volume(&FSettings::MusicVolume)},
    };
}
} // namespace

const std::vector<FSection>& GetSections()
{
    // Const and built once: adding or moving rows later would break the addresses that the page's
    // widgets hold.
    static const std::vector<FSection> Sections = {
        {"Controls", MakeControlsRows()},
        {"Video", MakeVideoRows()},
        {"Audio", MakeAudioRows()},
    };
    return Sections;
}

const FRow& GetAccountRow()
{
    // Kept out of the sections, so the left column does not list it. The page builds its own
    // button for it and takes only the label and help from here; the FLink just fills the variant.
    static const FRow Row{"Account",
                          "Secure your account with a login name and password so you can get it back on any PC. Also: "
                          "change your password, see signed-in devices, or use a recovery code.",
                          FLink{}};
    return Row;
}
} // namespace VornSettingsRows
