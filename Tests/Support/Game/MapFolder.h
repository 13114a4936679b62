#pragma once

#include "Engine/Core/Json.h"
#include "Engine/Core/Math.h"

#include <map>

class FSandbox;

// Writes a small map for a test. All places are given in world units.
class FMapFolder
{
public:
    // As a map's JSON files spell a place, and the corners of a box in one flat list.
    static FJson Point(const FVector& Location);
    static FJson Corners(const FBox& Box);

    // Each opens a section, of the world mesh or of the mesh with that stem.
    void AddQuad(const std::string& Section, const FVector& A, const FVector& B, const FVector& C, const FVector& D);
    void AddBox(const std::string& Section, const FBox& Box, const std::string& Stem = "world");

    // These answer the new entity, for more keys to be set.
    FJson& AddPoint(const std::string& ClassName, const FVector& Origin, const std::string& Name = "");
    FJson& AddVolume(const std::string& ClassName, const FBox& Box, const std::string& Name = "");
    FJson& AddBrush(const std::string& Name, const FVector& Origin, const FBox& LocalBox);
    // Adds an element to a list of a JSON file, such as "loops" in "script.json".
    void AddTo(const std::string& File, const std::string& List, FJson Element);

    void Write(const FSandbox& Sandbox, const std::string& MapName) const;

private:
    std::map<std::string, std::string> Meshes;
    std::map<std::string, int32> VertexCounts;
    std::map<std::string, std::map<std::string, std::vector<FJson>>> Lists;
};
