/*
 * Lets 24 clients run in circles on one server and checks that what each of them receives stays
 * under 16 KB a second. FRunnersModule lays the floor and ARunnersMode sets the players on it. The
 * loop starts once the client that connected last has its pawn, and gives each pawn its input on
 * its own machine before every step.
 */
#include "Engine/Framework/Character.h"
#include "Engine/Framework/PlayerState.h"
#include "Engine/Net/NetDriver.h"
#include "Engine/Scene/ProceduralMeshComponent.h"
#include "Support/Engine/TestSession.h"

#include <gtest/gtest.h>

namespace
{
// The players stand far from the origin, where places take the most bytes.
struct ARunnersMode : AGameModeBase
{
    void RestartPlayer(AController* Controller) override
    {
        // Starts 100 above the floor. X and the distance along Y add up to 17000 plus 500 per id,
        // well inside the 50000 at which the triangle ends.
        const FVector Place(8000 + 500 * Controller->PlayerState->GetPlayerId(), -9000, 1100);
        Controller->Possess(GetWorld()->SpawnActor<ACharacter>(Place));
    }
};

struct FRunnersModule : TTestModule<ARunnersMode>
{
    void PopulateLevel(UWorld& World) override
    {
        const FVector3f Corners[] = {{0, 0, 1000}, {50000, 0, 1000}, {0, -50000, 1000}};
        const uint32 Triangle[] = {0, 1, 2};
        auto* Floor = World.SpawnActor<AActor>()->CreateComponent<UProceduralMeshComponent>();
        Floor->SetCollisionProfile(ECollisionProfile::BlockAll);
        Floor->CreateMeshSection(0, Corners, Triangle, {}, true);
    }
};
} // namespace

TEST(Bandwidth, TwentyFourRunningPlayersFitSixteenKilobytesASecond)
{
    FRunnersModule Module;
    FTestSession Session(Module);
    const FTestMachine& Server = Session.StartServer();
    std::vector<const FTestMachine*> Clients(24);
    std::ranges::generate(Clients, [&] { return &Session.Connect(); });
    ASSERT_TRUE(Session.RunUntil([&] { return Clients.back()->GetPawn(); }));

    for (int32 Frame = 0; Frame < 150; ++Frame)
    {
        // Three degrees a frame, so place and heading keep changing and have to be sent.
        const FRotator Heading(0, Frame * 3, 0);
        for (const FTestMachine* Client : Clients)
        {
            Client->GetController()->SetControlRotation(Heading);
            Client->GetPawn()->AddMovementInput(Heading.Vector());
        }
        Session.Step();
    }

    for (const FTestMachine* Client : Clients)
    {
        // Shows that they really ran, as standing still would make the traffic look small.
        EXPECT_GT(Server.Find(Client->GetPawn())->GetVelocity().Size2D(), 200);
        EXPECT_LT(FVector::Dist(Clients[0]->Find(Client->GetPawn())->GetActorLocation(),
                                Client->GetPawn()->GetActorLocation()),
                  150);
        EXPECT_LT(Client->GetEngine().GetNetDriver()->GetIncoming().BytesPerSecond, 16 * 1024);
    }
}
