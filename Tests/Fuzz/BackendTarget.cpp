// An input is a byte that picks a request, a byte that picks the status, and the body that the backend answers with.

#include "Backend/VornBackend.h"
#include "Backend/VornUpdate.h"
#include "Fuzz/FuzzTarget.h"
#include "Menu/VornServerList.h"
#include "Support/Game/FakeBackend.h"

namespace
{
// Picked by the second byte modulo the count of 8, so 0 gives 200 and 10 gives 401.
constexpr int32 Statuses[] = {200, 400, 401, 403, 404, 409, 429, 500};
constexpr auto Ignore = [](const auto&...) {};

// MakeSeeds and Run share the table Requests: the one plays each entry against the fake backend's
// own model to get sound answers, the other plays one entry against a scripted answer.
class FBackendTarget final : public FMatchTarget
{
public:
    // With a backend given, the base class signs Anna in through an account and a token of its
    // model.
    FBackendTarget() : FMatchTarget(std::make_unique<FFakeBackend>()) {}

private:
    std::vector<FBytes> MakeSeeds() override
    {
        std::vector<FBytes> Seeds;
        for (uint8 Index = 0; Index < Requests.size(); ++Index)
        {
            // The backend keeps its list of requests, so only those beyond this count belong to
            // the entry played now. An entry may cause several, each with a seed of its own, or
            // none.
            const size_t CountBefore = Backend->GetRequests().size();
            Requests[Index]();
            Step();
            const std::vector<FServedRequest> Served = Backend->GetRequests();
            for (const FServedRequest& Request : std::span(Served).subspan(CountBefore))
            {
                // Set before each answer, so that the redeeming entry, which names this same
                // ticket, finds it.
                Backend->Model()->Tickets["ticket"] = 1;
                // The two bytes in front are what Run takes off again: the entry's index, and 0
                // for status 200.
                Seeds.push_back(AsBytes(std::string{char(Index), 0} + Backend->Model()->Answer(Request).Body));
            }
        }
        // A heartbeat's answer that orders the settings to be fetched, and as every answer is the same, the settings.
        Seeds.push_back(
            AsBytes(std::string{0, 0} +
                    R"({"commands":[{"id":1,"cmd":"settings"}],"version":2,)"
                    R"("settings":{"name":"Yard","motd":"hi","maxPlayers":"12","killcam":1,"weather":"rain",)"
                    R"("mapRotation":["yard","arena"],"timeOfDay":20},"source":{"name":"dashboard",)"
                    R"("motd":"dashboard","maxPlayers":"dashboard","killcam":"dashboard",)"
                    R"("weather":"dashboard","mapRotation":"dashboard","timeOfDay":"dashboard"}})"));
        return Seeds;
    }

    void Run(std::span<const uint8> Input) override
    {
        // Two bytes alone are enough and mean an empty body.
        if (Input.size() < 2)
            return;
        const std::string Body = AsText(Input.subspan(2));
        // These two parsers get the body directly, whatever request and status the input picks.
        FVornUpdate::ParseLatest(Body);
        FVornServerList::ParseReply(Body);

        // The script below answers for good, so the one from the input before has to go first.
        Backend->ClearScripts();
        // Covers every route, so requests that follow from the first one get this status and body
        // too.
        Backend->Script(FFakeBackend::AnyRoute, {Statuses[Input[1] % std::size(Statuses)], Body}, FFakeBackend::Always);
        Requests[Input[0] % Requests.size()]();
        // Has the answer delivered within this input, so a finding is not put down to the next.
        Step();
    }

    // The first byte picks an entry modulo their count: of these 13, byte 14 picks the second.
    // Adding, removing or moving entries changes what inputs already saved stand for.
    const std::vector<std::function<void()>> Requests = {
        // Long enough for the heartbeat, and now and then for the ban list.
        [this] { static_cast<AActor&>(Match.Game()).Tick(30); },
        [this] { Match.Game().RedeemTicket(AnnaOnServer.Get(), "ticket"); },
        [this] { Match.Game().ReloadLoadouts(AnnaOnServer.Get()); },
        [this] { Match.Game().UploadProgress(); },
        [this] { Say("!warns anna"); },
        [this] { Say("!info anna"); },
        [this] { Say("!unban 2"); },
        [] { FVornBackend::LoadLoadouts(Ignore); },
        [] { FVornBackend::ListDevices(Ignore); },
        [] { FVornBackend::RequestTicket("10.0.0.1:7777", "Anna", Ignore); },
        [] { FVornBackend::Login("anna", "a long password", Ignore); },
        [] { FVornBackend::Register(Ignore); },
        [] {
            FVornServerList::Reset();
            FVornServerList::Fetch();
        },
    };
};
} // namespace

std::unique_ptr<IFuzzTarget> MakeBackendTarget()
{
    return std::make_unique<FBackendTarget>();
}
