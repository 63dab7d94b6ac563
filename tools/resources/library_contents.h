#pragma once
// What goes into each file of the picture and sound library, by resource name.

#include <string>
#include <vector>

#include "table/resource_library.h"

namespace cardvale::resources {

struct LibraryFile {
    std::string name;  // "SOL.RGF", "plus/soladd.rgf", ...
    std::vector<ResourceEntry> entries;
};

struct NameMap {
    std::string name;  // "plus/c01.dat", ...
    std::string text;  // sections of "resource name=display name" lines
};

std::vector<LibraryFile> LibraryFiles();
std::vector<NameMap> NameMaps();

}  // namespace cardvale::resources
