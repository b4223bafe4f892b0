/*
 * Finds the program's folders by trying candidates in a fixed order and returning the first that
 * fits. A requested folder is returned unchecked, guessed asset folders must contain the scene
 * roster, and data folders are only named, not created.
 */
#include "app/AppPaths.h"

#include <cstdlib>
#include <system_error>

namespace app {
namespace {

// With the error_code overload a missing or unreadable folder simply counts as having no roster;
// no filesystem exception is thrown.
bool HasRoster(const std::filesystem::path& folder) {
    std::error_code ec;
    return std::filesystem::is_regular_file(folder / "scenes" / "roster.json", ec);
}

}  // namespace

std::filesystem::path FindAssetsFolder(const std::string& requested,
                                       const std::filesystem::path& executable) {
    if (!requested.empty()) {
        return requested;
    }
    // An empty path would turn "beside the binary" into a folder relative to the working
    // directory.
    if (!executable.empty()) {
        auto beside = executable.parent_path() / "assets";
        if (HasRoster(beside)) {
            return beside;
        }
#ifdef EGGCHUTE_INSTALLED_ASSETS_FROM_BIN
        // Normalised as text only: /usr/bin joined with ../share/eggchute becomes
        // /usr/share/eggchute.
        auto installed =
            (executable.parent_path() / EGGCHUTE_INSTALLED_ASSETS_FROM_BIN).lexically_normal();
        if (HasRoster(installed)) {
            return installed;
        }
#endif
    }
#ifdef EGGCHUTE_SOURCE_ASSETS
    if (HasRoster(EGGCHUTE_SOURCE_ASSETS)) {
        return EGGCHUTE_SOURCE_ASSETS;
    }
#endif
    return {};
}

std::filesystem::path FindDataFolder(const std::string& requested) {
    if (!requested.empty()) {
        return requested;
    }
    // Only absolute XDG paths count, as the base directory rules say.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && xdg[0] == '/') {
        return std::filesystem::path(xdg) / "eggchute";
    }
    if (const char* home = std::getenv("HOME"); home && home[0] != '\0') {
        return std::filesystem::path(home) / ".local" / "share" / "eggchute";
    }
    return {};
}

std::filesystem::path ExecutablePath(const char* argv0) {
    std::error_code ec;
    // The link names the real binary even when argv[0] is a bare word found through PATH, which
    // absolute() would wrongly place in the working directory.
    auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        return self;
    }
    if (argv0 && argv0[0] != '\0') {
        return std::filesystem::absolute(argv0, ec);
    }
    return {};
}

}  // namespace app
