#include "Support/Engine/MemoryNetwork.h"

#include "Engine/Core/Clock.h"

// Both ends of a connection know it by the same id.
class FMemoryTransport final : public INetTransport
{
public:
    FMemoryTransport(FMemoryNetwork& InNetwork, std::string InHost) : Network(InNetwork), Host(std::move(InHost)) {}

    ~FMemoryTransport() override
    {
        while (!Peers.empty())
            Disconnect(Peers.begin()->first);
        Network.TransportOfPort.erase(Port);
    }

    bool Listen(int32 WantedPort, std::string& OutError) override
    {
        if (Network.TransportOfPort.contains(WantedPort))
        {
            OutError = "Port in use";
            return false;
        }
        Port = WantedPort ? WantedPort : ++Network.LastFreePort;
        Network.TransportOfPort[Port] = this;
        return true;
    }

    // As with UDP, connecting to a port on which nobody listens just never gets an answer.
    bool Connect(const std::string&, int32 ServerPort, std::string&) override
    {
        Port = ++Network.LastFreePort;
        const auto Server = Network.TransportOfPort.find(ServerPort);
        if (Server != Network.TransportOfPort.end())
        {
            Adopt(++Network.LastPeerId, *Server->second);
            Server->second->Adopt(Network.LastPeerId, *this);
        }
        return true;
    }

    void Poll(std::vector<FTransportEvent>& OutEvents) override
    {
        std::ranges::move(Inbox, std::back_inserter(OutEvents));
        Inbox.clear();
    }

    void Send(FPeerId Peer, EPacketChannel Channel, std::span<const uint8> Data) override
    {
        if (FMemoryTransport* Other = Find(Peer))
            Other->Inbox.push_back({FTransportEvent::EType::Received, Peer, Channel, {Data.begin(), Data.end()}});
    }

    void Flush() override {}

    void Disconnect(FPeerId Peer) override
    {
        FMemoryTransport* Other = Find(Peer);
        if (!Other)
            return;
        Other->Inbox.push_back({FTransportEvent::EType::Disconnected, Peer});
        Other->Peers.erase(Peer);
        Peers.erase(Peer);
    }

    int32 GetLocalPort() const override { return Port; }

    std::string GetPeerAddress(FPeerId Peer) const override
    {
        const FMemoryTransport* Other = Find(Peer);
        return Other ? Other->Host + ":" + std::to_string(Other->Port) : "";
    }

    size_t GetBacklogBytes(FPeerId Peer) const override
    {
        size_t Bytes = 0;
        if (const FMemoryTransport* Other = Find(Peer))
            for (const FTransportEvent& Event : Other->Inbox)
                Bytes += Event.Peer == Peer && Event.Channel == EPacketChannel::Reliable ? Event.Data.size() : 0;
        return Bytes;
    }

    double GetSeconds() const override { return FPlatformTime::Seconds(); }

private:
    void Adopt(FPeerId Peer, FMemoryTransport& Other)
    {
        Peers[Peer] = &Other;
        Inbox.push_back({FTransportEvent::EType::Connected, Peer});
    }

    FMemoryTransport* Find(FPeerId Peer) const
    {
        const auto Found = Peers.find(Peer);
        return Found == Peers.end() ? nullptr : Found->second;
    }

    FMemoryNetwork& Network;
    std::string Host;
    int32 Port = 0;
    std::map<FPeerId, FMemoryTransport*> Peers;
    std::vector<FTransportEvent> Inbox;
};

std::unique_ptr<INetTransport> FMemoryNetwork::MakeTransport(const std::string& Host)
{
    return std::make_unique<FMemoryTransport>(*this, Host);
}
