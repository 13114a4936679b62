#pragma once

#include "Support/Engine/TestSession.h"

#include <gmock/gmock.h>

// An actor with one of everything that replicates. It keeps a diary of what happens to it on its machine.
class AProbe : public AActor
{
public:
    AProbe()
    {
        bReplicates = true;
        bReplicateMovement = true;
        RootComponent = CreateComponent<USceneComponent>("Root");
    }

    void DeclareReplication(FReplicationList& Net) override
    {
        AActor::DeclareReplication(Net);
        Net.Property(Count, ENetCondition::All, [this] { Note("count", Count); });
        Net.Property(Friend, ENetCondition::All, [this] { Note("friend", Friend ? Friend->Count : -1); });
        Net.Property(Secret, ENetCondition::OwnerOnly);
        Net.Property(Gossip, ENetCondition::SkipOwner);
        Net.Properties(Words);
    }

    SERVER_CALL(Reliable, ServerSay, int32 Number);
    SERVER_CALL(Reliable, ServerAim, float Angle, const std::string& Text);
    CLIENT_CALL(Reliable, ClientSay, int32 Number);
    CLIENT_CALL(Reliable, ClientChunk, const std::vector<uint8>& Chunk);
    MULTICAST_CALL(Reliable, MulticastSay, int32 Number);
    MULTICAST_CALL(Reliable, MulticastPointAt, AActor* Other);
    MULTICAST_CALL(Unreliable, MulticastFlash);

    int32 Count = 0, Secret = 0, Gossip = 0;
    TWeakObjectPtr<AProbe> Friend;
    std::vector<std::string> Words;
    std::vector<uint8> Bytes;

    // Shared, so that it can be read after the actor is gone.
    const std::shared_ptr<std::vector<std::string>> Diary = std::make_shared<std::vector<std::string>>();

private:
    void BeginPlay() override { Note("begin", Count); }
    void EndPlay(EEndPlayReason) override { Diary->push_back("end"); }
    void Note(const char* What, int32 Number) { Diary->push_back(Printf("%s %d", What, Number)); }
};

inline void AProbe::ServerSay_Implementation(int32 Number)
{
    Note("server", Number);
}

inline void AProbe::ServerAim_Implementation(float, const std::string& Text)
{
    Diary->push_back(Text);
}

inline void AProbe::ClientSay_Implementation(int32 Number)
{
    Note("client", Number);
}

inline void AProbe::ClientChunk_Implementation(const std::vector<uint8>& Chunk)
{
    Bytes.insert(Bytes.end(), Chunk.begin(), Chunk.end());
}

inline void AProbe::MulticastSay_Implementation(int32 Number)
{
    Note("all", Number);
}

inline void AProbe::MulticastPointAt_Implementation(AActor* Other)
{
    Note("point", Cast<AProbe>(Other) ? Cast<AProbe>(Other)->Count : -1);
}

inline void AProbe::MulticastFlash_Implementation()
{
    Diary->push_back("flash");
}

struct FProbeTest : testing::Test
{
    AProbe* SpawnProbe(const FTestMachine* Owner = nullptr)
    {
        return Server.GetWorld().SpawnActor<AProbe>(FTransform(),
                                                    {.Owner = Owner ? Server.Find(Owner->GetController()) : nullptr});
    }

    TTestModule<> Module;
    FTestSession Session{Module};
    FTestMachine& Server = Session.StartServer();
};
