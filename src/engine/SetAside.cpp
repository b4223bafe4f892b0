/*
 * Probes numbered targets in turn and, at the first one free, moves the main file ahead of its
 * companions, both through one lambda that tells them apart by the empty suffix.
 */
#include "engine/SetAside.h"

#include <string>
#include <system_error>

namespace engine {

namespace fs = std::filesystem;

bool SetAside(const fs::path& file, std::initializer_list<const char*> companions,
              fs::path& movedTo) {
    std::error_code ec;
    for (int n = 1; n < 10000; ++n) {
        fs::path target = file;
        target += ".corrupt-" + std::to_string(n);
        // symlink_status does not follow links, so a dangling link still counts as a taken name.
        if (fs::exists(fs::symlink_status(target, ec))) {
            continue;
        }
        bool movedAny = false;
        auto move = [&](const char* suffix) {
            fs::path from = file;
            from += suffix;
            if (!fs::exists(fs::symlink_status(from, ec))) {
                return true;
            }
            fs::path to = target;
            to += suffix;
            fs::rename(from, to, ec);
            if (ec && suffix[0] == '\0') {
                return false;
            }
            // A companion that cannot be renamed is deleted: left behind, it would sit beside the
            // next file made under the old name.
            if (ec) {
                fs::remove(from, ec);
            }
            movedAny = true;
            return true;
        };
        if (!move("")) {
            return false;
        }
        for (const char* suffix : companions) {
            move(suffix);
        }
        movedTo = target;
        return movedAny;
    }
    return false;
}

}  // namespace engine
