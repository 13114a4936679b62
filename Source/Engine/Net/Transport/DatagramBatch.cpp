#include "Engine/Net/Transport/DatagramBatch.h"

#include <dlfcn.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <span>
#include <utility>

namespace
{
using FReadFunction = int (*)(ENetSocket, ENetAddress*, ENetBuffer*, size_t);

// ENet's own read, which this program's definition hides.
FReadFunction GetEnetRead()
{
    static const auto Found = reinterpret_cast<FReadFunction>(dlsym(RTLD_NEXT, "enet_socket_receive"));
    return Found;
}
} // namespace

// ENet calls this to read a datagram. A program that holds it exports it, as a function of the same name that a shared
// library it links to also defines, so that it takes the place of ENet's own; IsInEffect checks that it did.
extern "C" [[gnu::visibility("default"), gnu::used]] int enet_socket_receive(ENetSocket Socket, ENetAddress* Address,
                                                                             ENetBuffer* Buffers, size_t BufferCount)
{
    return FDatagramBatch::Read(Socket, Address, Buffers, BufferCount);
}

bool FDatagramBatch::IsInEffect()
{
    static const bool bInEffect =
        GetEnetRead() && dlsym(RTLD_DEFAULT, "enet_socket_receive") == reinterpret_cast<void*>(&enet_socket_receive);
    return bInEffect;
}

int FDatagramBatch::Read(ENetSocket Socket, ENetAddress* Address, const ENetBuffer* Buffers, size_t BufferCount)
{
    if (Serving && Serving->Socket == Socket && (Serving->bRefill || Serving->Batch.GetWaiting() > 0))
        return Serving->Batch.Receive(Socket, Address, Buffers, BufferCount);
    const FReadFunction EnetRead = GetEnetRead();
    if (!EnetRead)
    {
        errno = ENOSYS;
        return -1;
    }
    return EnetRead(Socket, Address, const_cast<ENetBuffer*>(Buffers), BufferCount);
}

int FDatagramBatch::Receive(ENetSocket Socket, ENetAddress* Address, const ENetBuffer* Buffers, size_t BufferCount)
{
    if (Next == Count)
        if (const int Read = Refill(Socket); Read <= 0)
            return Read;

    const FDatagram& Datagram = Datagrams[Next++];
    size_t Room = 0;
    for (const ENetBuffer& Buffer : std::span(Buffers, BufferCount))
        Room += Buffer.dataLength;
    if (Datagram.bTruncated || Datagram.Length > Room)
        return -1;

    size_t Copied = 0;
    for (const ENetBuffer& Buffer : std::span(Buffers, BufferCount))
    {
        const size_t Part = std::min(Buffer.dataLength, Datagram.Length - Copied);
        std::memcpy(Buffer.data, Datagram.Bytes.data() + Copied, Part);
        Copied += Part;
    }
    if (Address)
        *Address = Datagram.From;
    return static_cast<int>(Datagram.Length);
}

FDatagramBatch::FDatagramBatch()
{
    for (size_t Index = 0; Index < Capacity; ++Index)
    {
        Parts[Index] = {Datagrams[Index].Bytes.data(), Datagrams[Index].Bytes.size()};
        msghdr& Header = Messages[Index].msg_hdr;
        Header.msg_name = &From[Index];
        Header.msg_namelen = sizeof From[Index];
        Header.msg_iov = &Parts[Index];
        Header.msg_iovlen = 1;
    }
}

int FDatagramBatch::Refill(ENetSocket Socket)
{
    ++SystemReads;
    // After a datagram or more, an error is reported by the next call.
    const int Read = recvmmsg(Socket, Messages.data(), Capacity, MSG_DONTWAIT | MSG_NOSIGNAL, nullptr);
    if (Read < 0)
        return errno == EWOULDBLOCK || errno == EAGAIN ? 0 : -1;

    for (int Index = 0; Index < Read; ++Index)
    {
        FDatagram& Datagram = Datagrams[Index];
        Datagram.From = {From[Index].sin_addr.s_addr, ENET_NET_TO_HOST_16(From[Index].sin_port)};
        Datagram.Length = Messages[Index].msg_len;
        Datagram.bTruncated = (Messages[Index].msg_hdr.msg_flags & MSG_TRUNC) != 0;
        // The system call writes the sender's length back.
        Messages[Index].msg_hdr.msg_namelen = sizeof From[Index];
    }
    Next = 0;
    Count = static_cast<size_t>(Read);
    return Read;
}

FDatagramBatch::FServing::FServing(FDatagramBatch& Batch, ENetSocket Socket, bool bRefill)
    : Batch(Batch), Socket(Socket), bRefill(bRefill), Outer(std::exchange(FDatagramBatch::Serving, this))
{
}

FDatagramBatch::FServing::~FServing()
{
    FDatagramBatch::Serving = Outer;
}
