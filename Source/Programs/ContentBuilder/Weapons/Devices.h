#pragma once

#include "Kit/Mesh.h"

#include <span>

class FOutput;

// What is thrown, laid or set up.
struct FDevice
{
    std::string Folder;
    std::string Name;
    FMesh Mesh;
};

std::span<const FDevice> GetDevices();
const FMesh& GetDevice(std::string_view Name);

void BuildDevices(FOutput& Output);
