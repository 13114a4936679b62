#pragma once

#include <string>
#include <string_view>
#include <vector>

// Something loaded from the content folder. Assets never change and live until the process ends, so plain pointers
// to them are safe to keep and to compare.
class UAsset
{
public:
    // "SK_Soldier"
    const std::string& GetName() const { return Name; }
    // "/Game/Art/SK_Soldier.SK_Soldier", which loads this asset again.
    const std::string& GetPathName() const { return PathName; }

    // For loaders, and for code that makes an asset of its own.
    void SetPathName(std::string_view Path);

private:
    std::string Name;
    std::string PathName;
};

// "/Game/A/B.B" and "/Game/A/B" both name Content/A/B with the extension of T's kind; "/Engine/BasicShapes/Cube",
// "Sphere", "Cylinder", "Cone", "Plane" and "BasicShapeMaterial" are built in, as are "/Engine/EngineSky/SM_SkySphere"
// and "Clouds". Null without a word when there is no such file, null after one log line when it is damaged. Either
// answer is remembered. Case is ignored.
template <class T>
const T* LoadAsset(std::string_view Path);

// The paths of the assets that lie directly in a folder such as "/Game/Presets", sorted.
std::vector<std::string> ListAssets(std::string_view Folder);
