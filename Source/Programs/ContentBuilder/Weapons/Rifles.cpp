/*
 * Builds the long guns out of shared parts and appends them to the caller's list. Stocked rifles
 * begin in StockedRifle, which gives a body with its stock and both hands in place. BoltRifle then
 * turns a row of measurements into a plain or a scoped weapon, while SelfLoader finishes two
 * rifles that already have their barrels. The two shotguns begin in Shotgun instead. AimingEye has
 * to be set before a sight is added, because the sight's height follows from it.
 */
#include "Weapons/Gunsmith.h"

using namespace Gunsmith;

namespace
{
// A one-piece stock that ends at EndX, held at the wrist and under the fore-end.
FWeapon StockedRifle(std::string Name, std::string Icon, const FPaint& Wood, double EndX, double HalfWidth = 2.1)
{
    FWeapon Rifle{std::move(Name), std::move(Icon)};
    // The fifth profile lies halfway between X 14 and the end: an EndX of 62 puts it at 38. EndX
    // has to stay above 14 for the profiles to keep running forwards.
    AddStock(Rifle.Body, Wood,
             {{-8, -2.5, -7, 1.6},
              {-4, -0.9, -5.3, 1.8},
              {0, -0.3, -4.7, HalfWidth},
              {14, -0.1, -4.5, HalfWidth},
              {(14 + EndX) / 2, 0, -3.5, HalfWidth - 0.25},
              {EndX, 0, -2.5, 1.45}});
    HoldByWrist(Rifle);
    HoldForeEnd(Rifle, 24, -2.6);
    AddPin(Rifle.Body, 12, -2.4, HalfWidth);
    // The self-loading rifles keep this value; AddBoltAction replaces it with 2.8.
    Rifle.Kick = 2;
    return Rifle;
}

// The upper wood. Its underside at Z -1 sinks into the stock, whose top lies near 0, so that no
// gap shows between them.
void AddHandguard(FMesh& Mesh, const FPaint& Wood, double FromX, double ToX)
{
    AddBody(Mesh, Wood, {{FromX, 1.6, -1, 1.65}, {ToX, 1.35, -1, 1.35}}, 0.1);
}

// One row of the table in AddRifles, filled by position, so a field that is added or moved changes
// the meaning of the values after it. The rows spell out the fields with defaults too, because the
// scope's measurements come last.
struct FBoltRifle
{
    const char *Name, *Icon;
    FPaint Wood;
    double StockEndX, MuzzleX, HandguardEndX;
    EGuard Guard;
    bool bStraightHandle = false;
    bool bPeepSight = false;
    double MagazineDrop = 0; // How far a fixed magazine stands out below the stock.
    double ScopeLength, ScopeRadius;
};

void AddBoltAction(FWeapon& Rifle, bool bStraightHandle)
{
    FMesh& Mesh = Rifle.Body;
    // Two points at the same X make a sharp step: the radius falls from 1.4 to 0.9 at 2.6 and
    // rises to 1.6 at 10.4. The bright bolt of radius 1.05 shows in that neck. BoltRifle's barrel
    // starts at 15, so it overlaps this part by 0.5.
    AddBarrel(Mesh, Blued, {{-1.5, 1.3}, {2.6, 1.4}, {2.6, 0.9}, {10.4, 0.9}, {10.4, 1.6}, {15, 1.6}, {15.5, 1.2}});
    Mesh.Use(Blued).Box({2, -1.5, -0.6}, {11, -0.9, 0.7}, 0.15);
    AddBarrel(Mesh, BrightSteel, {{2.6, 1.05}, {10.4, 1.05}}, 0.1, 0.15);
    Mesh.Use(Blued).Lathe(
        {}, {1, 0, 0},
        {{-5.6, 0.45}, {-5.2, 0.75}, {-4.2, 0.75}, {-4.2, 0.5}, {-3.4, 0.5}, {-3.2, 1.05}, {-1.5, 1.15}});
    Mesh.Use(Blackened).Box({-3, -1.6, 0.6}, {-2.5, 0, 1.2}, 0.15);
    // Both handles share a root; the bent one ends further back and lower, its knob at Z -1.6
    // instead of 0.9.
    AddHandle(Rifle, {0.3, 0.8, 0.6}, bStraightHandle ? FVector(0.3, 5.4, 0.9) : FVector(-0.6, 4.2, -1.6));
    Rifle.Cycle = ECycle::Bolt;
    Rifle.Kick = 2.8;
}

// Length counts from the rear end at X -6 and has to exceed 12, or the slim tube between RearX + 6
// and FrontX - 6 would turn inside out. A length of 27 puts the front at 21 and the slim tube from
// 0 to 15. This also moves AimingEye up to the scope's axis, so iron sights have to be added
// before it.
void AddScope(FWeapon& Rifle, double Length, double Radius)
{
    constexpr double Z = 4.4, RearX = -6;
    const double FrontX = RearX + Length;
    FMesh& Mesh = Rifle.Body;
    Mesh.Use(Blackened).Smooth(40);
    Mesh.Lathe({0, 0, Z}, {1, 0, 0},
               {{RearX, Radius + 0.5},
                {RearX + 4, Radius + 0.5},
                {RearX + 6, Radius},
                {FrontX - 6, Radius},
                {FrontX - 4, Radius * 1.4},
                {FrontX, Radius * 1.4}},
               12);
    // The glass stands 0.05 out of each end of the tube, and is narrower than the rim so that a
    // dark edge stays around it.
    Mesh.Smooth(0).Use(Lens).Rod({RearX - 0.05, 0, Z}, {RearX + 1, 0, Z}, Radius + 0.15, -1, 12);
    Mesh.Rod({FrontX - 1, 0, Z}, {FrontX + 0.05, 0, Z}, Radius * 1.15, -1, 12);
    // The front ring moves back on a short scope. With a length of 18 the front end is at 12, so
    // the ring stands at 7; at 11.5 it would run to 12.9, past the glass.
    for (const double X : {0.6, std::min(11.5, FrontX - 5)})
        Mesh.Use(Blued).Rod({X, 0, Z}, {X + 1.4, 0, Z}, Radius + 0.25, -1, 12).Box({X, -0.7, 1}, {X + 1.4, 0.7, Z});
    Mesh.Rod({5, 0, Z}, {5, 0, Z + Radius + 1}, 0.9).Rod({5, 0, Z}, {5, -Radius - 0.9, Z}, 0.8);
    Rifle.AimingEye = {RearX - 9, 0, Z};
}

FWeapon BoltRifle(const FBoltRifle& Design, bool bScoped)
{
    FWeapon Rifle = StockedRifle(Design.Name, Design.Icon, Design.Wood, Design.StockEndX);
    FMesh& Mesh = Rifle.Body;
    // Under a scope even a straight handle is replaced by the bent one, which stays lower.
    AddBoltAction(Rifle, Design.bStraightHandle && !bScoped);
    AddBarrel(Mesh, Blued, {{15, 1.2}, {26, 0.95}, {Design.MuzzleX, 0.72}});
    // The wood starts at 25 to leave room for the tangent sight at 16.5. A peep sight stands
    // behind the receiver's opening, so there the wood can begin at 15.5.
    AddHandguard(Mesh, Design.Wood, Design.bPeepSight ? 15.5 : 25, Design.HandguardEndX);
    AddBand(Mesh, 42, 1.65, -3.5, 1.95);
    AddBand(Mesh, Design.StockEndX - 3, 1.5, -2.8, 1.65, 3.4);
    Mesh.Use(BrightSteel).Rod({Design.StockEndX, 0, -1.7}, {Design.MuzzleX - 2, 0, -1.5}, 0.28, -1, 5);
    // The magazine's floor, deeper at the back than at the front. A drop of 4.6 gives -9.4 at the
    // back and -7.23 at the front; a drop of 0 leaves a plate about level with the stock's
    // underside.
    Mesh.Use(Blued).Slab(
        {{3, -4}, {3.2, -4.8 - Design.MagazineDrop}, {11.5, -4.7 - Design.MagazineDrop * 0.55}, {12.5, -4}}, 2.2, 0.25);

    // This is the eye for the iron sights, which are built to its height even on a scoped rifle.
    // AddScope replaces it afterwards.
    Rifle.AimingEye = {-17, 0, 3};
    // A tangent sight stays on beneath a scope, but a peep sight is left out there.
    if (!Design.bPeepSight)
        AddTangentSight(Rifle, 16.5, 1.2);
    else if (!bScoped)
        AddPeepSight(Rifle, -1, 1.3);
    AddFrontSight(Rifle, Design.MuzzleX - 2, 0.7, Design.Guard);
    // The scope lies over the place where rounds go in, so a scoped rifle gets a single round
    // instead of a clip of five.
    AddClip(Rifle, 6.5, bScoped ? 1 : 5);
    if (bScoped)
    {
        Rifle.Name += "Scoped";
        Rifle.Icon += "_scoped";
        AddScope(Rifle, Design.ScopeLength, Design.ScopeRadius);
    }
    return Rifle;
}

FWeapon Garand()
{
    FWeapon Rifle = StockedRifle("M1Garand", "m1garand", Walnut, 46, 2.3);
    FMesh& Mesh = Rifle.Body;
    // The top drops to 0.6 between X 3.2 and 11, which leaves the receiver open above. The bright
    // box that follows fills the gap up to 1.3.
    AddBody(Mesh, Parkerized,
            {{-5, -0.2, -1.5, 1},
             {-3.5, 1.2, -1.5, 1.55},
             {3, 1.5, -1, 1.7},
             {3.2, 0.6, -1, 1.7},
             {11, 0.6, -1, 1.7},
             {11.2, 1.7, -1, 1.7},
             {15, 1.7, -1, 1.7}},
            0.45);
    Mesh.Use(BrightSteel).Box({3, -0.9, 0}, {11.2, 0.9, 1.3}, 0.3).Use(Blued).Box({8, 1.6, -0.5}, {30, 2.3, 0.4}, 0.15);
    AddHandle(Rifle, {9, 1.5, 0.2}, {8.6, 3.2, 0.3});
    AddHandguard(Mesh, Walnut, 15, 45);
    AddBody(Mesh, Walnut, {{46, 1.4, -2.3, 1.5}, {61, 1.2, -2.2, 1.3}}, 0.15);
    AddBand(Mesh, 44.6, 1.6, -2.9, 1.75, 1.8);
    AddBand(Mesh, 61, 1.3, -2.4, 1.4, 1);
    AddBarrel(Mesh, Parkerized, {{60, 0.8}, {76, 0.72}});
    AddBarrel(Mesh, Parkerized, {{60, 0.75}, {73, 0.75}, {74.5, 0.5}}, 0, -1.6);
    Mesh.Use(Blued).Box({3, -1.2, -4.9}, {13, 1.2, -4}, 0.2).Rod({0, -2.1, 1.5}, {0, 2.1, 1.5}, 0.65);
    Rifle.AimingEye = {-17, 0, 3};
    AddPeepSight(Rifle, -0.6, 1.4);
    AddFrontSight(Rifle, 72.5, 0.7, EGuard::Ears);
    AddClip(Rifle, 7, 5);
    return Rifle;
}

// The two rifles with a box magazine share their layout.
FWeapon SelfLoader(FWeapon Rifle, double HandleSide, double MuzzleX, double MagazineLength)
{
    // Expects a rifle that already has its stock, handguard and barrel. HandleSide is 1 or -1 and
    // puts the handle on the +Y or the -Y side. MuzzleX only places the front sight: Svt40 passes
    // 78, though its barrel ends at 87.
    AddBody(Rifle.Body, Blued,
            {{-4.5, 0.4, -1.5, 1.1}, {-3.4, 1.9, -1.2, 1.55}, {16, 1.9, -1, 1.6}, {17, 1.2, -1, 1.4}}, 0.25);
    // The dark slot reaches 1.62 to each side, just beyond the body's half width of 1.55 to 1.6,
    // so it shows on the surface.
    Rifle.Body.Use(BrightSteel)
        .Box({5, -1, 0.6}, {14, 1.65, 2.05}, 0.35)
        .Use(Opening)
        .Box({-2, -1.62, 0.2}, {4, 1.62, 0.6});
    AddHandle(Rifle, {9, HandleSide, 1.2}, {9, 3.2 * HandleSide, 1.5});
    AddBoxMagazine(Rifle, {8.2, -2}, 8, MagazineLength, 0.8);
    Rifle.AimingEye = {-18, 0, 3.4};
    AddTangentSight(Rifle, 17.5, 1.4);
    AddFrontSight(Rifle, MuzzleX, 0.7, EGuard::Hood);
    return Rifle;
}

FWeapon Svt40()
{
    FWeapon Rifle = StockedRifle("SVT40", "svt40", Birch, 50);
    AddHandguard(Rifle.Body, Birch, 25, 50);
    AddBand(Rifle.Body, 49, 1.6, -2.8, 1.7);
    AddBarrel(Rifle.Body, Blued, {{50, 1.7}, {66, 1.7}}, 0, -0.3);
    // The vents need the same Z of -0.3 as the jacket they lie on.
    AddVents(Rifle.Body, 52, 65, 7, 1.7, 0.45, -0.3);
    AddBarrel(Rifle.Body, Blued, {{16, 1.1}, {66, 0.75}, {79, 0.75}, {79, 1.1}, {87, 1.1}});
    AddVents(Rifle.Body, 82, 86.5, 4, 1.1, 0.5);
    return SelfLoader(std::move(Rifle), 1, 78, 9.5);
}

FWeapon G43()
{
    FWeapon Rifle = StockedRifle("G43", "g43", Beech, 56, 2.25);
    AddHandguard(Rifle.Body, Beech, 25, 55);
    AddBand(Rifle.Body, 53, 1.55, -2.9, 1.7, 3.4);
    AddBarrel(Rifle.Body, Blued, {{16, 1.1}, {56, 0.8}, {74, 0.72}, {74, 0.9}, {76, 0.9}});
    return SelfLoader(std::move(Rifle), -1, 72, 7.5);
}

// Gives the butt, the right hand's hold and the kick. The caller adds the receiver, which starts
// at X -3.6 and so overlaps the stock's end at -3.5, and places the left hand.
FWeapon Shotgun(std::string Name, std::string Icon)
{
    FWeapon Gun{std::move(Name), std::move(Icon)};
    AddStock(Gun.Body, Walnut, {{-8, -2.4, -7, 1.6}, {-3.5, -0.5, -5, 1.7}});
    HoldByWrist(Gun);
    Gun.Kick = 3.2;
    return Gun;
}

FWeapon TrenchGun()
{
    FWeapon Gun = Shotgun("Shotgun", "trenchgun");
    FMesh& Mesh = Gun.Body;
    AddBody(Mesh, Blued, {{-3.6, -0.3, -5, 1.75}, {-1, 1.4, -4.8, 1.8}, {14, 1.6, -4.4, 1.8}}, 0.6);
    Mesh.Use(Opening).Box({5, 0.5, -0.8}, {12, 1.85, 0.9}).Box({-1, -0.4, 1}, {8, 0.4, 1.58});
    Mesh.Use(BrightSteel).Slab({{-2.6, -0.4}, {-4.8, 1.3}, {-4.2, 1.7}, {-1.6, 0.9}}, 0.7);
    AddPin(Mesh, 1, -2.6, 1.8);
    AddPin(Mesh, 11, -3, 1.8);
    AddBarrel(Mesh, Blued, {{14, 1.15}, {65, 1.05}});
    AddBarrel(Mesh, Parkerized, {{24, 1.55}, {57, 1.55}});
    AddVents(Mesh, 25.5, 56.5, 14, 1.55, 0.38);
    AddBarrel(Mesh, Blued, {{14, 1.05}, {54, 1.05}}, 0, -2.8);
    // Tall enough to clasp both the jacket, of radius 1.55, and the tube beneath it, which reaches
    // down to -3.85.
    AddBand(Mesh, 55, 1.6, -3.9, 1.4, 7);
    // 21 points from X 20 to 36 whose radius alternates between 1.9 and 2.15, which makes the
    // grooves of the sliding grip. The left hand holds it at 27.
    std::vector<FVector2D> Ribs;
    for (int32 I = 0; I <= 20; ++I)
        Ribs.push_back({20 + 0.8 * I, I % 2 ? 2.15 : 1.9});
    Mesh.Use(Walnut).Lathe({0, 0, -3}, {1, 0, 0}, Ribs);
    HoldForeEnd(Gun, 27, -3.3);
    Gun.AimingEye = {-17, 0, 2.6};
    AddFrontSight(Gun, 61, 1.4, EGuard::None);

    AddShotShell(Gun.Magazine, {6, 0, -3});
    Gun.Cycle = ECycle::Pump;
    Gun.Loading = ELoading::RoundByRound;
    Gun.MagazineOut = {-0.4, 0, -1};
    Gun.LoadingHand = FHandPose::Holding({5, -1, -6}, {0.5, -1, 0}, {1, 0.5, 0.3}, Pinch);
    return Gun;
}

FWeapon DoubleBarrel()
{
    FWeapon Gun = Shotgun("DoubleBarrel", "doublebarrel");
    FMesh& Mesh = Gun.Body;
    AddBody(Mesh, BrightSteel,
            {{-3.6, -0.3, -5, 1.75},
             {1, 0.6, -4.7, 2.2},
             {3, 1.35, -4.4, 2.5},
             {5, 1.35, -4.2, 2.5},
             {5.1, -0.6, -4.2, 2.3},
             {11, -0.6, -3.6, 2.2}},
            0.5);
    AddBody(Mesh, Walnut, {{11, -0.3, -3.7, 2.3}, {26, -0.3, -3.2, 2.3}, {35, -0.4, -2, 1.6}});
    AddPin(Mesh, 9.5, -2.4, 2.25);
    // Each barrel reaches 0.15 across the middle at the breech, since its radius of 1.3 exceeds
    // its offset of 1.15. The hammers stand further out, at 1.8 times that offset, or 2.07.
    for (const double Y : {-1.15, 1.15})
    {
        AddBarrel(Mesh, Blued, {{5, 1.3}, {16, 1.18}, {66, 1.05}}, Y);
        Mesh.Use(Blued).Slab({{-0.5, -1.5}, {-1, 0.8}, {-2.8, 2}, {-2.2, 2.4}, {1, 1.4}, {1, -1.5}}, 0.55, 0.1,
                             Y * 1.8);
        AddShotShell(Gun.Magazine, {5.3, Y, 0});
    }
    Mesh.Use(Blackened).Box({5, -0.4, 0}, {66, 0.4, 1.3}).Box({-2.5, -0.1, 0}, {3, 0.7, 1.1}, 0.2);
    Mesh.Use(Brass).Ball({64.5, 0, 1.9}, {0.4, 0.35, 0.7}, 6);
    Gun.AimingEye = {-18, 0, 2.55};
    // Cycle and Loading keep their defaults, so the two shells count as one magazine that is
    // swapped whole. BuildWeapons does not shift this socket, so it ends up at the origin that
    // body and magazine share.
    Mesh.Sockets.push_back({"Magazine", {}});
    HoldForeEnd(Gun, 24, -3);
    Gun.MagazineOut = {-0.6, -0.2, 0.35};
    Gun.LoadingHand = FHandPose::Holding({5, -3.6, -0.5}, {-0.3, 0.5, 0.8}, {0.8, 0.5, 0.1}, Pinch);
    return Gun;
}
} // namespace

void AddRifles(std::vector<FWeapon>& Weapons)
{
    const FBoltRifle BoltRifles[] = {
        {"Kar98k", "kar98k", Beech, 62, 76, 43, EGuard::Hood, false, false, 0, 27, 1.3},
        {"Mosin", "mosin", Birch, 75, 88, 73, EGuard::Hood, true, false, 3, 18, 1.3},
        {"Springfield", "springfield", Walnut, 64, 75, 62, EGuard::None, false, false, 0, 32, 1},
        {"Enfield", "enfield", Walnut, 71, 77, 70, EGuard::Ears, false, true, 4.6, 28, 1.4},
    };
    // Each design gives two neighbouring entries, the plain rifle and then the scoped one.
    for (const FBoltRifle& Design : BoltRifles)
        for (const bool bScoped : {false, true})
            Weapons.push_back(BoltRifle(Design, bScoped));
    // The list holds function pointers, so a model added here must take no arguments and return an
    // FWeapon.
    for (const auto Model : {Garand, Svt40, G43, TrenchGun, DoubleBarrel})
        Weapons.push_back(Model());
}
