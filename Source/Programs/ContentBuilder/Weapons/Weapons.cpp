/*
 * Collects the weapons once, on first use, and writes each body, and each magazine that has
 * triangles, as a mesh moved so that the right fist is its origin.
 */
#include "Kit/Output.h"
#include "Weapons/Gunsmith.h"

std::span<const FWeapon> GetWeapons()
{
    static const std::vector<FWeapon> AllWeapons = [] {
        std::vector<FWeapon> Weapons;
        AddAutomatics(Weapons);
        AddRifles(Weapons);
        AddSidearms(Weapons);
        return Weapons;
    }();
    return AllWeapons;
}

const FWeapon& GetWeapon(std::string_view Name)
{
    return *std::ranges::find(GetWeapons(), Name, &FWeapon::Name);
}

void BuildWeapons(FOutput& Output)
{
    for (const FWeapon& Weapon : GetWeapons())
    {
        const std::string Path = "Art/Weapons/SM_" + Weapon.Name;
        const FTransform ToFist(-Weapon.GetOrigin());
        FMesh Body = FMesh().Append(Weapon.Body, ToFist);
        // Copied without the shift that the triangles get, so a socket at {} lies in the fist,
        // which is also the magazine mesh's origin.
        Body.Sockets = Weapon.Body.Sockets;
        Body.Sockets.push_back({"LeftHand", ToFist.TransformPosition(Weapon.LeftHand.Fist.Location)});
        Output.Write(Path + ".glb", EncodeStaticMesh(Body));
        if (!Weapon.Magazine.Triangles.empty())
            Output.Write(Path + "_Mag.glb", EncodeStaticMesh(FMesh().Append(Weapon.Magazine, ToFist)));
    }
}
