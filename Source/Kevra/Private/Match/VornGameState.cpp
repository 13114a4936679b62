/*
 * Lists the match fields that are replicated, works out the time of day from them, and keeps the
 * messages that arrive by multicast. The message handlers store text together with the local time
 * of arrival, and the event and kill lists drop their oldest row when full. The corpse handler
 * stores nothing: it plays sounds and spawns a body.
 */
#include "Game/VornGameState.h"

#include "Engine/Core/Clock.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Text.h"
#include "Engine/World/World.h"
#include "Game/VornGameMode.h"
#include "Sound/VornSounds.h"
#include "Text/VornColorCodes.h"

namespace
{
constexpr size_t MaxKillfeedRows = 5;
constexpr size_t MaxEventLines = 8;
constexpr double DeathCryHeightCm = 60;
constexpr double BodyFallDelaySeconds = 0.6;

template <typename T>
void AppendCapped(std::vector<T>& List, T Entry, size_t Cap)
{
    // The new entry goes in before the oldest is removed, so a ninth event line pushes out the
    // first and leaves eight.
    List.push_back(std::move(Entry));
    if (List.size() > Cap)
        List.erase(List.begin());
}

std::string GetKillVerb(const FVornKillfeedEntry& Entry)
{
    // A headshot hides the weapon name, even for a bash.
    if (Entry.bHeadshot)
        return "headshot";
    if (Entry.Weapon == "bash")
        return "bashed";
    return Entry.Weapon.IsNone() ? "shot" : Entry.Weapon.ToString();
}

std::string DescribeKill(const FVornKillfeedEntry& Entry)
{
    if (Entry.Killer.empty())
        return Printf("%s died", VornUI::EndColorsAfter(Entry.Victim));
    return Printf("%s [%s] %s", VornUI::EndColorsAfter(Entry.Killer), GetKillVerb(Entry), Entry.Victim);
}
} // namespace

void AVornGameState::DeclareReplication(FReplicationList& Net)
{
    AGameStateBase::DeclareReplication(Net);
    Net.Properties(Phase, RoundTimeLeft, MapTimeLeft, PhaseEndTime, ScoreLimit, MapWinner, bMapTie, RoundWinner,
                   RoundReason, RoundResultSeq, IntermissionTimeLeft, MapName, ServerFps, XpMultiplier, MoverStart);
    Net.Properties(VoteOptions, VoteCounts, VoteTimeLeft, VoteWinner);
    Net.Properties(TodBaseHour, TodBaseTime, TodRate, WeatherFrom, WeatherTo, WeatherChangeTime);
}

float AVornGameState::GetTimeOfDay() const
{
    // Base hour 20 after 600 seconds at 0.01 hours per second gives 26, which the next line folds
    // to 2.
    const float Hour = (static_cast<float>(GetServerWorldTimeSeconds()) - TodBaseTime) * TodRate + TodBaseHour;
    // The inner fmod keeps the sign, so -2 stays -2; adding 24 and folding again gives 22. The
    // result stays below 24, and an infinite or NaN hour reads as 0.
    return std::isfinite(Hour) ? std::fmod(std::fmod(Hour, 24.f) + 24, 24.f) : 0;
}

std::string AVornGameState::GetNewRoundBanner() const
{
    constexpr double MaxAgeSeconds = 30;
    // The banner is the latest announcement, so it goes blank when another text replaces it, when
    // the pause ends or after 30 seconds.
    const bool bCurrent = Phase == EVornRoundPhase::Pause && FPlatformTime::Seconds() - AnnounceTime <= MaxAgeSeconds;
    return bCurrent && Str::StartsWith(AnnounceText, "New round! ") ? AnnounceText : "";
}

void AVornGameState::MulticastAnnounce_Implementation(const std::string& Text)
{
    AnnounceText = Text;
    // Stamped with the clock of the machine that runs this body, the same clock GetNewRoundBanner
    // measures the age with.
    AnnounceTime = FPlatformTime::Seconds();
    Log::Info("[bericht] %s", Text);
}

void AVornGameState::MulticastBanner_Implementation(const std::string& Label, const std::string& Text)
{
    BannerLabel = Label;
    BannerText = Text;
    BannerTime = FPlatformTime::Seconds();
}

void AVornGameState::MulticastEvent_Implementation(const std::string& Text)
{
    AppendCapped(EventLines, {Text, FPlatformTime::Seconds()}, MaxEventLines);
}

void AVornGameState::MulticastKillEntry_Implementation(const FVornKillfeedEntry& Entry)
{
    // The counter is static, so numbering runs on across game states in one process, and two
    // identical kills still get different numbers.
    static int32 LastSequence = 0;
    FVornKillfeedEntry Row = Entry;
    Row.ReceiveTime = FPlatformTime::Seconds();
    Row.Sequence = ++LastSequence;
    AppendCapped(KillfeedEntries, std::move(Row), MaxKillfeedRows);
    // The text list has the same cap as the entry list and is filled in the same call, so their
    // rows stay in step here.
    AppendCapped(KillfeedLines, DescribeKill(Entry), MaxKillfeedRows);
}

void AVornGameState::MulticastCorpse_Implementation(bool bZombie, FVector Location, FRotator Rotation)
{
    // A dedicated server needs neither sound nor body, so it leaves before both.
    if (GetNetMode() == NM_DedicatedServer)
        return;
    VornSound::PlayAtLocation(GetWorld(), bZombie ? "Zombie_Death" : "Player_Death",
                              Location + FVector(0, 0, DeathCryHeightCm));
    // The lambda copies Location because it runs 0.6 seconds after this call has returned.
    GetWorldTimerManager().SetTimer(this, BodyFallDelaySeconds,
                                    [this, Location] { VornSound::PlayAtLocation(GetWorld(), "Bodyfall", Location); });
    AVornGameMode::SpawnCorpse(*GetWorld(), bZombie, Location, Rotation);
}
