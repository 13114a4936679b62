/*
 * Finds a mesh's sockets by name.
 */
#include "Engine/Assets/Mesh.h"

#include <algorithm>

// The pointer leads into Sockets, so changing that vector can invalidate it.
const FMeshSocket* UMeshAsset::FindSocket(const FName& SocketName) const
{
    const auto Found = std::ranges::find(Sockets, SocketName, &FMeshSocket::Name);
    return Found == Sockets.end() ? nullptr : &*Found;
}
