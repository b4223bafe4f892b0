#pragma once

#include <filesystem>
#include <string>

namespace app {

// The assets folder: `requested` when given; else assets/ beside the binary (the build copies
// them there); else the installed layout's share/eggchute, found from the binary's folder;
// else the source tree's assets. Empty when none exists.
std::filesystem::path FindAssetsFolder(const std::string& requested,
                                       const std::filesystem::path& executable);

// The data folder: `requested` when given; else $XDG_DATA_HOME/eggchute, else
// ~/.local/share/eggchute. Empty when no home is known (the store then runs from memory).
std::filesystem::path FindDataFolder(const std::string& requested);

// The running binary, for finding its assets (argv[0] as a fallback).
std::filesystem::path ExecutablePath(const char* argv0);

}  // namespace app
