#include "engine/LibraryPages.h"

#include <sys/mman.h>

#include <cstdint>
#include <fstream>
#include <sstream>

namespace engine {
namespace {

struct Mapping {
    std::uintptr_t begin = 0, end = 0;
    std::string file;  // empty for anonymous memory
};

// One line of /proc/self/maps: "begin-end perms offset dev inode [path]".
bool ParseMapping(const std::string& line, Mapping& mapping) {
    std::istringstream in(line);
    std::string range, perms, offset, device;
    unsigned long inode = 0;
    if (!(in >> range >> perms >> offset >> device >> inode)) {
        return false;
    }
    const std::size_t dash = range.find('-');
    if (dash == std::string::npos) {
        return false;
    }
    mapping.begin = std::stoull(range.substr(0, dash), nullptr, 16);
    mapping.end = std::stoull(range.substr(dash + 1), nullptr, 16);
    in >> std::ws;
    std::getline(in, mapping.file);
    // Only files: not the heap, the stack or the kernel's pages.
    if (inode == 0 || mapping.file.empty() || mapping.file.front() != '/') {
        mapping.file.clear();
    }
    return true;
}

template <typename Visit>
void ForEachMapping(Visit visit) {
    std::ifstream maps("/proc/self/maps");
    Mapping mapping;
    for (std::string line; std::getline(maps, line);) {
        if (ParseMapping(line, mapping) && !mapping.file.empty()) {
            visit(mapping);
        }
    }
}

}  // namespace

std::set<std::string> MappedFiles() {
    std::set<std::string> files;
    ForEachMapping([&](const Mapping& mapping) { files.insert(mapping.file); });
    return files;
}

void PageOutFilesMappedSince(const std::set<std::string>& before) {
#ifdef MADV_PAGEOUT
    ForEachMapping([&](const Mapping& mapping) {
        if (!before.contains(mapping.file)) {
            // Advice only: a kernel without it, or a page in use elsewhere, keeps the page.
            madvise(reinterpret_cast<void*>(mapping.begin), mapping.end - mapping.begin,
                    MADV_PAGEOUT);
        }
    });
#else
    (void)before;
#endif
}

}  // namespace engine
