/*
 * Turns asset paths into shared, cached objects. LoadAsset cuts the suffix and asks the cache for
 * its type; on the first request LoadPackage either builds an engine shape or searches the content
 * folder, and LoadFile decodes what it finds. Failures are cached as null up to a limit.
 * Exceptions thrown by decoders end in LoadFile, so callers get null instead.
 */
#include "Engine/Assets/Assets.h"

#include "Engine/Assets/AnimSequence.h"
#include "Engine/Assets/DataAsset.h"
#include "Engine/Assets/Loaders/Loaders.h"
#include "Engine/Assets/PhysicsAsset.h"
#include "Engine/Assets/SkeletalMesh.h"
#include "Engine/Assets/SoundWave.h"
#include "Engine/Assets/Texture.h"
#include "Engine/Core/Files.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Text.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <set>
#include <unordered_map>

namespace
{
constexpr std::string_view GameRoot = "/Game/";
constexpr std::string_view EngineRoot = "/Engine/";

// Paths can come from a peer, so only so many look-ups may be remembered as failed.
constexpr size_t MaxRememberedMisses = 4096;

// The order is the order of search: with T.png beside T.jpg, the .png is loaded. A type not named
// here is read as JSON.
template <class T>
std::vector<const char*> GetExtensions()
{
    if (std::is_base_of_v<UMeshAsset, T> || std::is_same_v<T, UAnimSequence>)
        return {".glb"};
    if (std::is_same_v<T, UTexture2D>)
        return {".png", ".jpg", ".jpeg"};
    if (std::is_same_v<T, USoundWave>)
        return {".wav", ".ogg"};
    return {".json"};
}

// "/Game/A/B" from "/Game/A/B.B", and "B" from "B.json".
std::string_view WithoutSuffix(std::string_view Path)
{
    // The search for the dot starts behind the last slash, so "/Game/v1.2/B" stays whole. Without
    // a slash, npos + 1 wraps to 0; without a dot, substr takes everything.
    return Path.substr(0, Path.find('.', Path.rfind('/') + 1));
}

// What a folder below the content folder holds, read from the disk once: assets never change while the program runs.
struct FFolderListing
{
    std::vector<std::string> Files, Folders;
};

const FFolderListing& ListFolder(const std::string& Folder)
{
    // Never destroyed, like the assets. Only folders that exist come here, so it cannot grow without end.
    static auto& Listings = *new std::unordered_map<std::string, FFolderListing>;
    // Elements of an unordered_map stay in place when it grows, so references returned earlier
    // remain valid.
    const auto [Entry, bNew] = Listings.try_emplace(Folder);
    if (bNew)
        Entry->second = {Files::ListFiles(Folder), Files::ListDirectories(Folder)};
    return Entry->second;
}

// Follows the steps of a path below the content folder, each by the first name that matches it. Null when a step
// is missing.
template <class TMatches>
std::optional<std::string> FollowSteps(const std::vector<std::string>& Steps, bool bLastIsFile, TMatches Matches)
{
    const std::string Root = Paths::ContentDir() + "/";
    std::string Found;
    for (const std::string& Step : Steps)
    {
        const FFolderListing& Listing = ListFolder(Root + Found);
        const bool bFile = bLastIsFile && &Step == &Steps.back();
        const std::vector<std::string>& Names = bFile ? Listing.Files : Listing.Folders;
        const auto Match = std::ranges::find_if(Names, [&](const std::string& Name) { return Matches(Name, Step); });
        if (Match == Names.end())
            return {};
        // The slash lets the next step be appended: Art, then A.glb, gives "Art/A.glb". A folder
        // result therefore ends in a slash.
        Found += bFile ? *Match : *Match + "/";
    }
    return Found;
}

// A file below the content folder, spelled as it is on disk: the path itself when it is there, else the first that
// matches it without regard to case.
std::optional<std::string> FindContentFile(const std::string& RelativePath)
{
    if (!Paths::StaysInside(RelativePath))
        return {};
    const std::vector<std::string> Steps = Str::Split(RelativePath, "/");
    // The exact pass runs first so that, of a.png and A.png, the one asked for wins. The second
    // pass starts again from the top and takes the first match at each step, without turning back
    // to try another folder.
    if (auto Exact = FollowSteps(Steps, true, std::equal_to<std::string_view>()))
        return Exact;
    return FollowSteps(Steps, true,
                       [](std::string_view Name, std::string_view Step) { return Str::Equals(Name, Step); });
}

template <class T>
std::unique_ptr<T> LoadFile(const std::string& FilePath, std::string_view PathName)
{
    if (!Files::FileExists(FilePath))
        return nullptr;
    auto Asset = std::make_unique<T>();
    // The name must be set before decoding, because the skeletal mesh decoder derives its physics
    // asset's path from it.
    Asset->SetPathName(PathName);
    try
    {
        const std::optional<std::vector<uint8>> Bytes = Files::LoadBytes(FilePath);
        // The glTF parser takes a 32-bit length, and this limit keeps the cast to it exact.
        AssetLoaders::Require(Bytes && Bytes->size() <= INT32_MAX, "it cannot be read");
        AssetLoaders::Decode({reinterpret_cast<const char*>(Bytes->data()), Bytes->size()}, *Asset);
        return Asset;
    }
    catch (const std::exception& Failure)
    {
        Log::Warning("[assets] %s is damaged: %s", FilePath, Failure.what());
        return nullptr;
    }
}

template <class T>
std::unique_ptr<T> LoadPackage(std::string_view Package)
{
    // This has to be decided at compile time, since MakeBasicShape is overloaded for these two
    // types. For other types an engine path falls through to null.
    if constexpr (std::is_same_v<T, UStaticMesh> || std::is_same_v<T, UMaterial>)
        if (Str::StartsWith(Package, EngineRoot))
        {
            auto Asset = std::make_unique<T>();
            Asset->SetPathName(Package);
            const bool bMade = AssetLoaders::MakeBasicShape(Package.substr(EngineRoot.size()), *Asset);
            return bMade ? std::move(Asset) : nullptr;
        }

    // The first file found decides, even when it turns out to be damaged. The name passed on has
    // the spelling on disk, whatever case was asked for.
    if (Str::StartsWith(Package, GameRoot))
        for (const char* Extension : GetExtensions<T>())
            if (const auto File = FindContentFile(std::string(Package.substr(GameRoot.size())) + Extension))
                return LoadFile<T>(Paths::ContentDir() + "/" + *File, std::string(GameRoot) + *File);
    return nullptr;
}

template <class T>
class TAssetCache
{
public:
    template <class TLoad>
    static const T* FindOrLoad(const std::string& Key, TLoad Load)
    {
        // Never destroyed: statics elsewhere may point at assets until the very end.
        static TAssetCache& Cache = *new TAssetCache;
        // A hit may hold null, which is a failure remembered from before.
        if (const auto* Known = FindValue(Cache.Assets, Key))
            return Known->get();
        // Load may itself load assets of another type, as a shape does with its material, so no
        // entry is created until it returns.
        std::unique_ptr<T> Asset = Load();
        // Successes do not count here. The first 4096 failures are stored as null; later ones are
        // not, so their paths are searched for again at each request.
        if (!Asset && ++Cache.Misses > MaxRememberedMisses)
            return nullptr;
        return Cache.Assets.emplace(Key, std::move(Asset)).first->second.get();
    }

private:
    std::unordered_map<std::string, std::unique_ptr<T>> Assets;
    size_t Misses = 0;
};
} // namespace

// From "/Game/A/B.glb" the name becomes "B" and the path "/Game/A/B.B". A bare "Wood" becomes
// "Wood.Wood".
void UAsset::SetPathName(std::string_view Path)
{
    const std::string_view Package = WithoutSuffix(Path);
    Name = Package.substr(Package.rfind('/') + 1);
    PathName = std::string(Package) + "." + Name;
}

template <class T>
const T* LoadAsset(std::string_view Path)
{
    const std::string_view Package = WithoutSuffix(Path);
    // Lower case lets all spellings share one entry. The project folder in front keeps equal
    // "/Game/" paths of two projects apart.
    const std::string Key = (Str::StartsWith(Package, GameRoot) ? Paths::ProjectDir() : "") + Str::ToLower(Package);
    return TAssetCache<T>::FindOrLoad(Key, [&] { return LoadPackage<T>(Package); });
}

// The template's body is visible in this file alone, so a type that others load needs a line here,
// as well as a Decode overload.
template const UAnimSequence* LoadAsset(std::string_view);
template const UDataAsset* LoadAsset(std::string_view);
template const UMaterial* LoadAsset(std::string_view);
template const UPhysicsAsset* LoadAsset(std::string_view);
template const USkeletalMesh* LoadAsset(std::string_view);
template const USoundWave* LoadAsset(std::string_view);
template const UStaticMesh* LoadAsset(std::string_view);
template const UTexture2D* LoadAsset(std::string_view);

const UTexture2D* LoadTextureFile(const std::string& FilePath)
{
    // This shares the texture cache and its count of failures with LoadAsset, but the key is the
    // file path as given, case and extension included.
    return TAssetCache<UTexture2D>::FindOrLoad(FilePath, [&] { return LoadFile<UTexture2D>(FilePath, FilePath); });
}

std::vector<std::string> ListAssets(std::string_view Folder)
{
    if (!Str::StartsWith(Folder, GameRoot) || !Paths::StaysInside(Folder.substr(GameRoot.size())))
        return {};
    // Unlike LoadAsset, this wants the folder spelled exactly as on disk.
    const std::optional<std::string> OnDisk =
        FollowSteps(Str::Split(Folder.substr(GameRoot.size()), "/"), false, std::equal_to<std::string_view>());
    if (!OnDisk)
        return {};
    // The set sorts, and merges files that differ in extension alone: Rain.json and Rain.png in
    // "/Game/Presets" give one "/Game/Presets/Rain.Rain". A file such as ".cache" has an empty
    // name and is left out.
    std::set<std::string> Found;
    for (const std::string& File : ListFolder(Paths::ContentDir() + "/" + *OnDisk).Files)
        if (const std::string_view Name = WithoutSuffix(File); !Name.empty())
            Found.insert(Printf("%s/%s.%s", Folder, Name, Name));
    return {Found.begin(), Found.end()};
}
