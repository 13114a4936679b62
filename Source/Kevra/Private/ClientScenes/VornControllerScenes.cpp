/*
 * Turns developer switches into timed actions on a player's controller. Start goes through a table
 * that gives each option a delay, a function that receives the option's value and, for some, a
 * repeat period; after it come the switches that do not fit that form. Almost all of these steps
 * are scheduled through After. The static initializer at the end puts the two entry points into
 * FVornSceneHooks, through which the game can reach them.
 */
#include "ClientScenes/VornControllerScenes.h"

#include "Game/VornSceneHooks.h"

#include "ChatBox/VornChatInput.h"
#include "ClientScenes/VornHudScenes.h"
#include "Console/VornConsoleWidget.h"
#include "Engine/Animation/SkeletalMeshComponent.h"
#include "Engine/Core/CommandLine.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Text.h"
#include "Engine/Input/PlayerInput.h"
#include "Engine/Widgets/Viewport.h"
#include "Engine/World/World.h"
#include "Game/VornCharacter.h"
#include "Game/VornGameState.h"
#include "Game/VornPlayerController.h"
#include "Game/VornPlayerState.h"
#include "Settings/VornPlayerSettings.h"
#include "Weather/VornStylePreview.h"

namespace
{
// Far shorter than a usual frame, so a timer with this period is due again by the next one. A zero
// would not do, as it stands for no repeat.
constexpr double EveryFrame = 0.001;
// After the screenshot mode has set its view, and before it takes its picture.
constexpr double StylePreviewSeconds = 6;
constexpr double ViewLogSeconds = 0.25;
// The class is picked after the request, never in the frame that opens the menu.
constexpr double MinPickClassSeconds = 0.01;

// The handle is dropped, so a step cannot be cancelled by its caller. The steps hold the player by
// reference and count on the timer being bound to that player.
void After(AVornPlayerController& Player, double Seconds, std::function<void()> Step, double PeriodSeconds = 0)
{
    FTimerHandle Timer;
    Player.GetWorldTimerManager().SetTimer(Timer, &Player, Seconds, std::move(Step), PeriodSeconds);
}

void SayLine(AVornPlayerController& Player, const std::string& Text)
{
    Player.Say(Text, false);
}

void PickClass(AVornPlayerController& Player, const std::string& Slot)
{
    // This step comes back every 5 seconds. A player who is in play is left alone; one who has no
    // pawn or is spectating picks the class again.
    if (Player.GetPawn() && !Player.IsSpectating())
        return;
    Player.SelectClassSlot(Str::ToInt(Slot));
    Player.CloseClassMenu();
}

void TurnByMouse(AVornPlayerController& Player, const std::string& Value)
{
    const int32 Counts = Str::ToInt(Value);
    // Zero counts would make the ratio below 0 / 0.
    if (Counts == 0)
        return;
    Player.GetPlayerInput()->InputAxis(EKeys::MouseX, Counts);
    // StartYaw is read as the lambda is made, just after the input went in, so the test counts on
    // the turn being applied later, within the half second.
    After(Player, 0.5, [&Player, Counts, StartYaw = Player.GetControlRotation().Yaw] {
        const FVornPlayerSettings& Settings = FVornPlayerSettings::Get();
        // The shortest way round, so a turn from 170 to -170 counts as 20 degrees. A turn of more
        // than 180 degrees would read as a smaller one the other way, so the counts must stay
        // below that.
        const double Turned = FMath::FindDeltaAngleDegrees(StartYaw, Player.GetControlRotation().Yaw);
        const double Expected = Counts * Settings.GetDegreesPerMouseCount();
        Log::Info(
            "[mousetest] %d tikken, sensitivity %.2f: gedraaid %.3f graden, verwacht %.3f (Brant), verhouding %.3f",
            Counts, Settings.Sensitivity2, Turned, Expected, Turned / Expected);
    });
}

void ShowMotd(AVornPlayerController& Player, const std::string& Text)
{
    // Calls the body of the client function directly, so no server has to send the message.
    Player.ClientShowMotd_Implementation("Kevra test server", Text);
}

void TypeInChat(AVornPlayerController& Player, const std::string& Text)
{
    Player.OpenChat(false);
    if (Player.ChatInput)
        Player.ChatInput->SetInputText(Text);
}

// Every line but the last is run; the last stays in the input line.
void TypeInConsole(AVornPlayerController& Player, const std::string& Script)
{
    Player.OpenConsole(false);
    const std::vector<std::string> Lines = Str::Split(Script, "|", false);
    // A line that is run may close the console, so the pointer is tested again before each line.
    // "a|b|c" runs a and b and leaves c to be read or sent.
    for (int32 Index = 0; Index < Num(Lines) && Player.Console; ++Index)
        Index + 1 < Num(Lines) ? Player.Console->ExecuteForPlayer(Lines[Index])
                               : Player.Console->SetInputText(Lines[Index]);
}

void VoteOnce(AVornPlayerController& Player, const std::string& Value)
{
    static bool bVoted = false;
    const AVornGameState* Match = Player.GetWorld()->GetGameState<AVornGameState>();
    const int32 Option = Str::ToInt(Value);
    // Called again and again until the match state is there and holds the wanted option. The flag
    // is static, so there is one vote in a run of the program, even if a later level starts this
    // step anew.
    if (bVoted || !Match || !IsValidIndex(Match->VoteOptions, Option))
        return;
    bVoted = true;
    Log::Info("[test] stem op %s", Match->VoteOptions[Option]);
    Player.Vote(Option);
}

void PressConsoleKeys(AVornPlayerController& Player)
{
    // From a closed console the keys should open, close, open and close it, and the last Escape
    // meets it closed. They come at 6, 6.5, 7, 7.5 and 8 seconds.
    constexpr std::pair<EKeys, const char*> Presses[] = {{EKeys::F10, "F10"},
                                                         {EKeys::Tilde, "tilde"},
                                                         {EKeys::Tilde, "tilde"},
                                                         {EKeys::Escape, "Esc"},
                                                         {EKeys::Escape, "Esc (dicht)"}};
    for (int32 Index = 0; Index < Num(Presses); ++Index)
        After(Player, 6 + 0.5 * Index, [&Player, Press = Presses[Index]] {
            // Pressed through the viewport, where the console's key handler is registered, so the
            // test covers that handler and not just OpenConsole.
            Player.GetViewport()->HandleKeyDown({Press.first});
            Player.GetViewport()->HandleKeyUp(Press.first);
            Log::Info("[console] toetstest %s: open %d", Press.second, Player.Console != nullptr);
        });
}

void PreviewStyle(AVornPlayerController& Player)
{
    FVector Location;
    FRotator Rotation;
    Player.GetPlayerViewPoint(Location, Rotation);
    VornStyle::PlacePreviewFigures(VornStyle::Get(), *Player.GetWorld(), Location, Rotation);
}

// What a tester would read off the screen.
void LogView(const AVornPlayerController& Player)
{
    const AVornCharacter* Body = Player.GetVornCharacter();
    if (!Body || Player.IsSpectating())
        return;
    std::vector<std::string> Drawn;
    // The player state is tested because the name is read from it; a body without one is left out
    // of the list.
    for (const AVornCharacter* Other : Player.GetWorld()->GetActors<AVornCharacter>())
        if (Other != Body && Other->GetPlayerState() && Other->GetMesh()->WasRecentlyRendered())
            Drawn.push_back(Other->GetPlayerState()->GetPlayerName());
    Log::Info("[view] speed=%.0f yaw=%.0f clip=%d scores=%d drawn=%s", Body->GetVelocity().Size2D(),
              Player.GetControlRotation().Yaw, Body->GetClip(Body->Slot), Player.bShowScores, Str::Join(Drawn, ","));
}

// A row without a fourth value has a period of 0 and runs once.
constexpr struct
{
    const char* Option;
    double Seconds;
    void (*Run)(AVornPlayerController&, const std::string& Value);
    double PeriodSeconds;
} TimedSteps[] = {
    {"VornTestChat", 6, SayLine},
    {"VornTestPickClass", 5, PickClass, 5},
    {"VornTestMouse", 9, TurnByMouse},
    {"VornTestMotd", 6, ShowMotd},
    {"VornTestOpenChat", 7, TypeInChat},
    {"VornTestConsole", 7, TypeInConsole},
    {"VornTestVote", 0, VoteOnce, EveryFrame},
};
// Start looks these options up by a string at run time, not by a template argument like the other
// switches, so their names are given to the command line code here.
const CommandLine::FKnownNames KnownSteps(TimedSteps, [](const auto& Step) { return Step.Option; });
} // namespace

void VornControllerScenes::Start(AVornPlayerController& Player)
{
    // The steps may keep a reference to their row because the table is static; the value is a
    // local and is copied.
    for (const auto& Step : TimedSteps)
        if (const std::optional<std::string> Value = CommandLine::GetValue(Step.Option))
            After(
                Player, Step.Seconds, [&Player, &Step, Value] { Step.Run(Player, *Value); }, Step.PeriodSeconds);
    StartHudScenes(Player);
    if (CommandLine::HasSwitch<"VornTestConsoleKeys">())
        PressConsoleKeys(Player);
    if (CommandLine::HasSwitch<"VornTestLog">())
        After(
            Player, ViewLogSeconds, [&Player] { LogView(Player); }, ViewLogSeconds);
    if (CommandLine::HasSwitch<"VornStylePreview">())
        After(Player, StylePreviewSeconds, [&Player] { PreviewStyle(Player); });
    if (CommandLine::GetValue<"VornTestWalk">())
        After(Player, 45, [&Player] { StartWalkTest(Player); });
}

void VornControllerScenes::OnClassMenuRequested(AVornPlayerController& Player)
{
    // PickClass reads this option's value as a slot, while here it is a delay: with 2, the class
    // is confirmed 2 seconds after the request. SelectedClass is read when the timer fires, so a
    // change made in between counts.
    if (const std::optional<double> Seconds = CommandLine::GetDouble<"VornTestPickClass">())
        After(Player, FMath::Max(*Seconds, MinPickClassSeconds), [&Player] {
            Log::Info("[classgate] test: klasse %d kiezen", Player.SelectedClass);
            Player.ServerSelectClass(Player.SelectedClass);
            Player.CloseClassMenu();
        });
}

namespace
{
[[maybe_unused]] const bool Installed = [] {
    FVornSceneHooks& Hooks = FVornSceneHooks::Get();
    Hooks.StartControllerScenes = VornControllerScenes::Start;
    Hooks.OnClassMenuRequested = VornControllerScenes::OnClassMenuRequested;
    return true;
}();
} // namespace
