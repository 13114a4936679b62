/*
 * Wraps another transport and delays or drops what passes through it. Poll feeds arriving events
 * into one delay line and returns those that are due; Send and Disconnect feed a second line,
 * which Flush empties into the inner transport. Both lines read the same link conditions and run
 * on the inner transport's clock. When a disconnection comes due on either side, both lines drop
 * what they still hold for that peer.
 */
#include "Engine/Net/Transport/Transport.h"

#include <algorithm>
#include <map>
#include <random>
#include <unordered_map>

namespace
{
// A lost reliable packet is sent again after a round trip and this margin.
constexpr double ResendMarginSeconds = 0.03;
// Bounds the draw at 100 percent loss, where it would otherwise never end: a reliable packet is
// then late, not lost.
constexpr int32 MaxResends = 20;

// One direction of the link.
class FDelayLine
{
public:
    FDelayLine(const FLinkConditions& InConditions, uint32 Seed) : Conditions(InConditions), Random(Seed) {}

    void Push(FTransportEvent Event, double Now)
    {
        // Half the round trip's lag in seconds: 100 ms gives 0.05 each way.
        double Due = Now + Conditions.LagMs / 2000;
        if (Event.Channel == EPacketChannel::Sequenced && IsLost())
            return;
        if (Event.Channel == EPacketChannel::Reliable && Event.Type == FTransportEvent::EType::Received)
            Due += DrawResendDelay();

        // Nothing overtakes an earlier packet of its channel.
        double& LastDue = LastDueOfPeer[Event.Peer][static_cast<size_t>(Event.Channel)];
        // A packet due at 1.30 after a resend holds back a later one due at 1.10 until 1.30 too.
        // The multimap keeps equal keys in the order of insertion, so the two still leave in
        // order.
        LastDue = std::max(LastDue, Due);
        Queue.emplace(LastDue, std::move(Event));
    }

    void PopDue(double Now, std::vector<FTransportEvent>& Out)
    {
        for (; !Queue.empty() && Queue.begin()->first <= Now; Queue.erase(Queue.begin()))
            Out.push_back(std::move(Queue.begin()->second));
    }

    void Forget(FPeerId Peer)
    {
        std::erase_if(Queue, [Peer](const auto& Entry) { return Entry.second.Peer == Peer; });
        LastDueOfPeer.erase(Peer);
    }

private:
    // Works in hundredths of a percent: 2.5 percent loses the draws 0 to 249 of 10000.
    bool IsLost() { return Random() % 10000 < Conditions.LossPercent * 100; }

    double DrawResendDelay()
    {
        int32 Resends = 0;
        while (Resends < MaxResends && IsLost())
            ++Resends;
        // With 100 ms of lag, two losses add 2 * (0.1 + 0.03) = 0.26 seconds.
        return Resends * (Conditions.LagMs / 1000 + ResendMarginSeconds);
    }

    const FLinkConditions& Conditions;
    std::mt19937 Random;
    std::multimap<double, FTransportEvent> Queue;
    // Indexed by channel; a new peer's entries start at zero, which holds nothing back.
    std::unordered_map<FPeerId, double[2]> LastDueOfPeer;
};

class FSimulatedTransport final : public INetTransport
{
public:
    FSimulatedTransport(std::unique_ptr<INetTransport> InInner, const FLinkConditions& Conditions, uint32 Seed)
        : Inner(std::move(InInner)), Incoming(Conditions, Seed), Outgoing(Conditions, ~Seed)
    {
    }

    // Hands over all that still waits, whatever its due time, while Inner is alive to take it.
    ~FSimulatedTransport() override { SendDue(std::numeric_limits<double>::max()); }

    bool Listen(int32 Port, std::string& OutError) override { return Inner->Listen(Port, OutError); }

    bool Connect(const std::string& Host, int32 Port, std::string& OutError) override
    {
        return Inner->Connect(Host, Port, OutError);
    }

    void Poll(std::vector<FTransportEvent>& OutEvents) override
    {
        std::vector<FTransportEvent> Arrived;
        Inner->Poll(Arrived);
        for (FTransportEvent& Event : Arrived)
            Incoming.Push(std::move(Event), GetSeconds());

        std::vector<FTransportEvent> Due;
        Incoming.PopDue(GetSeconds(), Due);
        for (FTransportEvent& Event : Due)
        {
            if (Event.Type == FTransportEvent::EType::Disconnected)
                Forget(Event.Peer);
            OutEvents.push_back(std::move(Event));
        }
    }

    void Send(FPeerId Peer, EPacketChannel Channel, std::span<const uint8> Data) override
    {
        // Received marks a packet to send here. The bytes are copied, since they wait beyond this
        // call.
        Outgoing.Push({FTransportEvent::EType::Received, Peer, Channel, {Data.begin(), Data.end()}}, GetSeconds());
    }

    void Flush() override
    {
        SendDue(GetSeconds());
        Inner->Flush();
    }

    void Disconnect(FPeerId Peer) override
    {
        // Travels on the default reliable channel, so it is never lost and stays behind the
        // reliable packets sent before it.
        Outgoing.Push({FTransportEvent::EType::Disconnected, Peer}, GetSeconds());
    }

    int32 GetLocalPort() const override { return Inner->GetLocalPort(); }
    std::string GetPeerAddress(FPeerId Peer) const override { return Inner->GetPeerAddress(Peer); }
    size_t GetBacklogBytes(FPeerId Peer) const override { return Inner->GetBacklogBytes(Peer); }
    void MarkJoined(FPeerId Peer) override { Inner->MarkJoined(Peer); }
    FTransportCounters GetCounters() const override { return Inner->GetCounters(); }
    double GetSeconds() const override { return Inner->GetSeconds(); }

private:
    void SendDue(double Now)
    {
        std::vector<FTransportEvent> Due;
        Outgoing.PopDue(Now, Due);
        for (const FTransportEvent& Event : Due)
        {
            if (Event.Type == FTransportEvent::EType::Received)
            {
                Inner->Send(Event.Peer, Event.Channel, Event.Data);
                continue;
            }
            Inner->Disconnect(Event.Peer);
            Forget(Event.Peer);
        }
    }

    void Forget(FPeerId Peer)
    {
        Incoming.Forget(Peer);
        Outgoing.Forget(Peer);
    }

    std::unique_ptr<INetTransport> Inner;
    FDelayLine Incoming;
    FDelayLine Outgoing;
};
} // namespace

std::unique_ptr<INetTransport> MakeSimulatedTransport(std::unique_ptr<INetTransport> Inner,
                                                      const FLinkConditions& Conditions, uint32 Seed)
{
    return std::make_unique<FSimulatedTransport>(std::move(Inner), Conditions, Seed);
}
