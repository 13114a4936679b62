#include "RealPlayer.h"

#include "Engine/Core/Clock.h"
#include "Engine/Core/Text.h"

namespace
{
// The window is small, to draw quickly, and lies in the middle of the display.
constexpr FSpot WindowSize{640, 360}, WindowCorner{320, 180};
constexpr double RepeatSeconds = 0.5;
constexpr size_t ShownLogBytes = 16000;

std::vector<std::string> WithWindow(std::vector<std::string> Arguments)
{
    Arguments.push_back(Printf("-ResX=%d", WindowSize.X));
    Arguments.push_back(Printf("-ResY=%d", WindowSize.Y));
    // It changes nothing but the log, which gains the "[view]" lines.
    Arguments.push_back("-VornTestLog");
    return Arguments;
}

[[noreturn]] void GiveUp(const FProgram& Program, const std::string& Pattern)
{
    std::vector<std::string> Lines = Str::SplitLines(Program.GetOutput());
    const std::string Last = Lines.empty() ? "" : Lines.back();
    std::erase_if(Lines, [](auto& Line) { return Str::Contains(Line, "[view]") || Str::Contains(Line, "MOVETEST"); });
    const std::string Log = Str::Join(Lines, "\n");
    throw std::runtime_error(Printf("Waited in vain for '%s'. The log ends:\n%s\nIts last line: %s", Pattern,
                                    Log.substr(Log.size() - std::min(Log.size(), ShownLogBytes)), Last));
}
} // namespace

std::string ClickOn(FSpot Spot)
{
    return Printf("mousemove %d %d click 1", WindowCorner.X + Spot.X, WindowCorner.Y + Spot.Y);
}

std::string Await(FProgram& Program, const std::string& Pattern)
{
    if (const std::optional<std::string> Found = Program.ReadUntil(Pattern))
        return *Found;
    GiveUp(Program, Pattern);
}

FRealPlayer::FRealPlayer(std::vector<std::string> Arguments)
    : Client("Kevra", WithWindow(std::move(Arguments)), {"DISPLAY=" + Display.GetName()})
{
}

void FRealPlayer::Do(const std::string& Actions) const
{
    if (!Display.Do(Actions))
        throw std::runtime_error("xdotool failed: " + Actions);
}

void FRealPlayer::Type(const std::string& Text) const
{
    Do(Printf("key ctrl+a BackSpace type -- '%s'", Text));
}

std::string FRealPlayer::Await(const std::string& Pattern)
{
    return ::Await(Client, Pattern);
}

std::string FRealPlayer::AwaitMenuMessage()
{
    return Await(R"(\[menu\] message: (.*))");
}

std::string FRealPlayer::RepeatUntil(const std::string& Actions, const std::string& Pattern)
{
    const double Deadline = FPlatformTime::RealSeconds() + FProgram::PatienceSeconds;
    while (FPlatformTime::RealSeconds() < Deadline && !Client.WaitForExit(0))
    {
        Do(Actions);
        if (const std::optional<std::string> Found = Client.ReadUntil(Pattern, RepeatSeconds))
            return *Found;
    }
    GiveUp(Client, Pattern);
}

void FRealPlayer::SetName(const std::string& Name) const
{
    Click(MainMenu::Name);
    Type(Name);
    Do("key Return");
}

void FRealPlayer::JoinServer(FSpot JoinButton, const std::string& Address, const std::string& Password) const
{
    Click(JoinButton);
    Type(Address);
    Do("key Tab");
    Type(Password);
    Do("key Return");
}

void FRealPlayer::PassJoinOverlay()
{
    Await("overlay getoond");
    RepeatUntil("key Return", R"(\[join\] meedoen)");
}

void FRealPlayer::EnterField()
{
    RepeatUntil("key 3", R"(\[view\])");
}

void FRealPlayer::Say(const std::string& Line, bool bTeam)
{
    Do(bTeam ? "key y" : "key t");
    Await(R"(\[chat\] geopend)");
    Type(Line);
    Do("key Return");
}

void FRealPlayer::RunInConsole(const std::string& Line)
{
    Do("key F10");
    Await(R"(\[console\] geopend)");
    Type(Line);
    Do("key Return");
}
