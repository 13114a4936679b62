#pragma once

#include "Engine/Core/Types.h"

#include <enet/enet.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <array>

// The datagrams waiting on a listening socket, read many to a system call and handed to ENet one at a time. ENet
// reads one datagram a call, and under a flood the calls cost more than what is done with most of the datagrams.
// ENet's reads of a socket come here (the engine provides the function that ENet calls to read one) and are served
// from a batch while one serves that socket on the calling thread; every other read is ENet's own.
class FDatagramBatch
{
public:
    static constexpr size_t Capacity = 64;

    FDatagramBatch();
    FDatagramBatch(const FDatagramBatch&) = delete;
    FDatagramBatch& operator=(const FDatagramBatch&) = delete;

    // Whether ENet's reads reach the engine in this program; if not, ENet reads every socket itself.
    static bool IsInEffect();

    // ENet's read of one datagram, served from a batch where one serves the socket.
    static int Read(ENetSocket Socket, ENetAddress* Address, const ENetBuffer* Buffers, size_t BufferCount);

    // Datagrams read from the socket and not yet handed on.
    size_t GetWaiting() const { return Count - Next; }
    uint64 GetSystemReads() const { return SystemReads; }

    // While one lives, ENet's reads of the socket on this thread are served by the batch. Without refilling, the batch
    // hands on what it holds and then lets ENet read the socket itself, for a service that waits on the socket and
    // would not see what the batch holds.
    class FServing
    {
    public:
        FServing(FDatagramBatch& Batch, ENetSocket Socket, bool bRefill = true);
        ~FServing();
        FServing(const FServing&) = delete;
        FServing& operator=(const FServing&) = delete;

    private:
        friend class FDatagramBatch;
        FDatagramBatch& Batch;
        const ENetSocket Socket;
        const bool bRefill;
        FServing* const Outer;
    };

private:
    // The same as ENet's read: the datagram's length, 0 when none waits, -1 when it does not fit the buffers.
    int Receive(ENetSocket Socket, ENetAddress* Address, const ENetBuffer* Buffers, size_t BufferCount);
    // The number of datagrams read, 0 when none waits, -1 when the socket fails.
    int Refill(ENetSocket Socket);

    struct FDatagram
    {
        ENetAddress From;
        size_t Length;
        bool bTruncated;
        std::array<uint8, ENET_PROTOCOL_MAXIMUM_MTU> Bytes;
    };
    std::array<FDatagram, Capacity> Datagrams;
    // The system call's description of each datagram, which points into the one above: made once, as a server reads
    // its socket every tick and most often finds nothing.
    std::array<sockaddr_in, Capacity> From;
    std::array<iovec, Capacity> Parts;
    std::array<mmsghdr, Capacity> Messages{};
    size_t Next = 0;
    size_t Count = 0;
    uint64 SystemReads = 0;

    static inline thread_local FServing* Serving = nullptr;
};
