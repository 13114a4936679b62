/*
 * Sends known datagrams over real loopback sockets and checks that reading them through an
 * FDatagramBatch gives what ENet's own reads give. SendAndRead sends a list of cases and reads
 * them back with ReadOne, once with no batch for the reference and once while an FServing binds
 * the batch to the receiving socket. The read call is the same both times, so whether an FServing
 * is alive is what decides the path. The last test lets a whole ENet host read through the batch
 * and bounds the number of system reads.
 */
#include "Engine/Net/Transport/DatagramBatch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <optional>
#include <string>
#include <vector>

namespace
{
ENetSocket OpenOnLoopback(ENetAddress& OutAddress)
{
    // A function's static is initialised once, so ENet starts with the first socket and later
    // calls skip it.
    [[maybe_unused]] static const int Initialized = enet_initialize();
    const ENetSocket Socket = enet_socket_create(ENET_SOCKET_TYPE_DATAGRAM);
    // SendAndRead ends with a read on an empty socket, which would hang if the socket blocked.
    enet_socket_set_option(Socket, ENET_SOCKOPT_NONBLOCK, 1);
    // The tests send all their datagrams before the first read, so the kernel has to hold them
    // meanwhile; what does not fit its buffer is lost.
    enet_socket_set_option(Socket, ENET_SOCKOPT_RCVBUF, 1 << 20);
    // Zeroing leaves port 0, so the system picks a free one at the bind. The address must be read
    // back afterwards, or senders would aim at port 0.
    OutAddress = {};
    enet_address_set_host_ip(&OutAddress, "127.0.0.1");
    EXPECT_EQ(enet_socket_bind(Socket, &OutAddress), 0);
    EXPECT_EQ(enet_socket_get_address(Socket, &OutAddress), 0);
    return Socket;
}

struct FSocket
{
    FSocket() : Socket(OpenOnLoopback(Address)) {}
    ~FSocket() { enet_socket_destroy(Socket); }
    // A copy would destroy the same socket a second time.
    FSocket(const FSocket&) = delete;
    FSocket& operator=(const FSocket&) = delete;

    // The bytes count up from Fill and wrap after 255: Fill 2 and Length 4 give 2, 3, 4, 5.
    // Datagrams with different fills therefore differ from their first byte on, and a mix-up
    // shows.
    void SendTo(const ENetAddress& To, size_t Length, uint8 Fill) const
    {
        std::vector<uint8> Bytes(Length);
        std::iota(Bytes.begin(), Bytes.end(), Fill);
        ENetBuffer Buffer{Bytes.data(), Bytes.size()};
        ASSERT_EQ(enet_socket_send(Socket, &To, &Buffer, 1), int(Length));
    }

    // Stands before Socket because members are initialised in this order and Socket's initialiser
    // writes to it.
    ENetAddress Address;
    ENetSocket Socket;
};

struct FRead
{
    int Result;
    std::vector<uint8> Bytes;
    ENetAddress From;

    // The sender counts only when bytes were read; for 0 or -1 two reads are equal whatever their
    // addresses hold.
    bool operator==(const FRead& Other) const
    {
        return Result == Other.Result && Bytes == Other.Bytes &&
               (Result <= 0 || (From.host == Other.From.host && From.port == Other.From.port));
    }
};

// Reads as ENet does, into buffers of these sizes.
FRead ReadOne(const FSocket& Socket, const std::vector<size_t>& BufferSizes)
{
    std::vector<std::vector<uint8>> Storage;
    std::vector<ENetBuffer> Buffers;
    for (const size_t Size : BufferSizes)
        Storage.emplace_back(Size);
    // The buffers hold bare pointers into Storage, which has to stay as it is until the bytes have
    // been gathered.
    for (std::vector<uint8>& Part : Storage)
        Buffers.push_back({Part.data(), Part.size()});
    FRead Read{};
    Read.Result = FDatagramBatch::Read(Socket.Socket, &Read.From, Buffers.data(), Buffers.size());
    // Joins the buffers whole and then cuts the result to the length read: 300 bytes read into
    // buffers of 100 and Mtu are joined to 100 + Mtu bytes, of which the first 300 stay.
    for (size_t Index = 0; Read.Result > 0 && Index < Storage.size(); ++Index)
        Read.Bytes.insert(Read.Bytes.end(), Storage[Index].begin(), Storage[Index].end());
    if (Read.Result > 0)
        Read.Bytes.resize(size_t(Read.Result));
    return Read;
}

struct FCase
{
    size_t Length;
    std::vector<size_t> BufferSizes;
};

// From two senders in turn, with what ENet's reading of each gives.
std::vector<FRead> SendAndRead(const FSocket& Receiver, const std::vector<FCase>& Cases, FDatagramBatch* Batch)
{
    // Shared by all calls, so that the run with the batch and the one without have the same sender
    // addresses; new sockets would get other ports and the comparison would fail.
    static const FSocket First, Second;
    uint8 Fill = 1;
    for (size_t Index = 0; Index < Cases.size(); ++Index)
        (Index % 2 ? Second : First).SendTo(Receiver.Address, Cases[Index].Length, Fill++);

    // The optional keeps the serving alive through all the reads below and ends it on return.
    // Without a batch it stays empty.
    std::optional<FDatagramBatch::FServing> Serving;
    if (Batch)
        Serving.emplace(*Batch, Receiver.Socket);
    std::vector<FRead> Reads;
    for (const FCase& Case : Cases)
        Reads.push_back(ReadOne(Receiver, Case.BufferSizes));
    // Then nothing waits.
    Reads.push_back(ReadOne(Receiver, {ENET_PROTOCOL_MAXIMUM_MTU}));
    return Reads;
}
} // namespace

TEST(DatagramBatch, EnetsReadsComeToTheEngine)
{
    // The limits on system reads below are upper bounds, which a batch that ENet never reached
    // would meet as well, so this is checked by itself.
    EXPECT_TRUE(FDatagramBatch::IsInEffect());
}

TEST(DatagramBatch, GivesWhatEnetsOwnReadGivesForEachDatagram)
{
    constexpr size_t Mtu = ENET_PROTOCOL_MAXIMUM_MTU;
    const std::vector<FCase> Cases = {
        {56, {Mtu}},        // a request
        {Mtu, {Mtu}},       // as long as fits
        {Mtu + 200, {Mtu}}, // too long for ENet: -1, and the next one is read
        {0, {Mtu}},         // empty: read as nothing waiting
        {300, {100, Mtu}},  // spread over two buffers
        {40, {16}},         // longer than the buffers given
        {1200, {Mtu}},      //
    };
    // One longer than Cases: the final 0 is SendAndRead's extra read, when nothing waits.
    const std::vector<int> Lengths = {56, int(Mtu), -1, 0, 300, -1, 1200, 0};
    FSocket Receiver;
    FDatagramBatch Batch;
    // The same batch reads them twice, the second time each a place further on, from the other sender: what one read
    // left in its place does not reach the next.
    std::vector<FCase> Round = Cases;
    std::vector<int> RoundLengths = Lengths;
    for (int32 Pass = 0; Pass < 2; ++Pass)
    {
        const std::vector<FRead> Enets = SendAndRead(Receiver, Round, nullptr);
        const std::vector<FRead> Batched = SendAndRead(Receiver, Round, &Batch);
        ASSERT_EQ(Batched.size(), Enets.size());
        for (size_t Index = 0; Index < Batched.size(); ++Index)
        {
            EXPECT_TRUE(Batched[Index] == Enets[Index])
                << "pass " << Pass << ", read " << Index << ": " << Batched[Index].Result << " bytes, ENet's "
                << Enets[Index].Result;
            // Checked against fixed numbers too, since two reads that are wrong in the same way
            // would still be equal.
            EXPECT_EQ(Batched[Index].Result, RoundLengths[Index]) << "pass " << Pass << ", read " << Index;
        }
        EXPECT_EQ(Batch.GetWaiting(), 0u);
        std::rotate(Round.begin(), Round.end() - 1, Round.end());
        // Moves the lengths along with their cases but leaves the closing 0 in place: 56, Mtu, -1,
        // 0, 300, -1, 1200, 0 becomes 1200, 56, Mtu, -1, 0, 300, -1, 0.
        std::rotate(RoundLengths.begin(), RoundLengths.end() - 2, RoundLengths.end() - 1);
    }
    // Two passes make sixteen reads, so this allows three system reads a pass where one for each
    // read would make eight.
    EXPECT_LE(Batch.GetSystemReads(), 6u);
}

TEST(DatagramBatch, ServesEnetsServiceOfAHostManyDatagramsToASystemCall)
{
    FSocket Sender;
    ENetAddress Address{};
    enet_address_set_host_ip(&Address, "127.0.0.1");
    ENetHost* Host = enet_host_create(&Address, 4, 2, 0, 0);
    ASSERT_NE(Host, nullptr);
    constexpr int32 Sent = 200;
    for (int32 Index = 0; Index < Sent; ++Index)
        Sender.SendTo(Host->address, 24, uint8(Index));

    FDatagramBatch Batch;
    {
        const FDatagramBatch::FServing Serving(Batch, Host->socket);
        ENetEvent Event;
        // No event comes of these datagrams, so success shows in the host's count of received
        // packets instead.
        EXPECT_EQ(enet_host_service(Host, &Event, 0), 0);
    }
    EXPECT_EQ(Host->totalReceivedPackets, uint32(Sent));
    // Allows for the full batches, one partly filled and one that finds the socket empty. With a
    // capacity of 64, say, 200 datagrams would make 200 / 64 + 2 = 5.
    EXPECT_LE(Batch.GetSystemReads(), uint64(Sent / FDatagramBatch::Capacity + 2));

    // Without refilling, the batch hands on what it holds and then leaves the socket to ENet.
    Sender.SendTo(Host->address, 24, 0);
    const uint64 ReadsBefore = Batch.GetSystemReads();
    {
        const FDatagramBatch::FServing Serving(Batch, Host->socket, false);
        ENetEvent Event;
        EXPECT_EQ(enet_host_service(Host, &Event, 0), 0);
    }
    EXPECT_EQ(Host->totalReceivedPackets, uint32(Sent + 1));
    // One more packet arrived and the batch's count stood still, so ENet read that one itself.
    EXPECT_EQ(Batch.GetSystemReads(), ReadsBefore);
    enet_host_destroy(Host);
}
