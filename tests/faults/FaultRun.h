#pragma once
// The real binary under faults of its surroundings: a data folder on a small or read-only
// file system, a process killed at a random moment, a changed environment, damaged assets.

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "support/Driver.h"

namespace faults {

namespace fs = std::filesystem;
using nlohmann::json;
using support::DriverResult;
using support::KillDuring;
using support::LiveGame;
using support::TempFolder;

// A fresh installation's first run up to a field run with the bot on.
inline const std::string kStartFieldRun = support::FieldRun(true);

// A tmpfs of `kilobytes` mounted on a fresh folder; mounted() is false where this process may
// not mount (then the test skips).
class SmallDisk {
public:
    explicit SmallDisk(int kilobytes) {
        const std::string options = "size=" + std::to_string(kilobytes) + "k,mode=0777";
        mounted_ = ::mount("tmpfs", folder_.path().c_str(), "tmpfs", 0, options.c_str()) == 0;
    }
    ~SmallDisk() {
        if (mounted_) {
            ::umount2(folder_.path().c_str(), MNT_DETACH);
        }
    }
    bool mounted() const { return mounted_; }
    const fs::path& path() const { return folder_.path(); }
    bool RemountReadOnly() {
        return ::mount("tmpfs", folder_.path().c_str(), "tmpfs", MS_REMOUNT | MS_RDONLY, nullptr) ==
               0;
    }
    bool RemountWritable() {
        return ::mount("tmpfs", folder_.path().c_str(), "tmpfs", MS_REMOUNT, nullptr) == 0;
    }
    // Fills what is left with one file; returns false when nothing could be written.
    bool Fill() {
        const fs::path filler = folder_.path() / "filler";
        FILE* f = std::fopen(filler.c_str(), "wb");
        if (!f) {
            return false;
        }
        const std::vector<char> block(4096, 'x');
        while (std::fwrite(block.data(), 1, block.size(), f) == block.size()) {
        }
        std::fclose(f);
        return true;
    }

private:
    TempFolder folder_;
    bool mounted_ = false;
};

// The game headless on `script` with extra arguments, an environment variable changed while
// it starts (`name` empty for none).
inline DriverResult RunWithEnv(const std::string& script, std::vector<std::string> args,
                               const std::string& name, const std::string& value) {
    const char* before = name.empty() ? nullptr : std::getenv(name.c_str());
    const std::string saved = before ? before : "";
    if (!name.empty()) {
        ::setenv(name.c_str(), value.c_str(), 1);
    }
    DriverResult r = support::RunProgram(EGGCHUTE_BINARY, std::move(args), script);
    if (!name.empty()) {
        if (before) {
            ::setenv(name.c_str(), saved.c_str(), 1);
        } else {
            ::unsetenv(name.c_str());
        }
    }
    return r;
}

// Width and height from a PNG's header, {0, 0} when it is none.
inline std::pair<int, int> PngSize(const fs::path& file) {
    const std::string bytes = support::ReadWholeFile(file);
    if (bytes.size() < 24 || bytes.compare(1, 3, "PNG") != 0) {
        return {0, 0};
    }
    const auto at = [&bytes](std::size_t i) {
        return (int(static_cast<unsigned char>(bytes[i])) << 24) |
               (int(static_cast<unsigned char>(bytes[i + 1])) << 16) |
               (int(static_cast<unsigned char>(bytes[i + 2])) << 8) |
               int(static_cast<unsigned char>(bytes[i + 3]));
    };
    return {at(16), at(20)};
}

// The build's assets, copied so that files can be damaged or replaced.
class CopiedAssets {
public:
    CopiedAssets() {
        fs::copy(EGGCHUTE_BUILD_ASSETS, folder_.path() / "assets", fs::copy_options::recursive);
    }
    fs::path root() const { return folder_.path() / "assets"; }
    fs::path File(const std::string& relative) const { return root() / relative; }
    void Write(const std::string& relative, const std::string& text) const {
        std::ofstream(File(relative), std::ios::binary | std::ios::trunc) << text;
    }

private:
    TempFolder folder_;
};

inline bool Mentions(const std::string& text, const std::string& what) {
    return text.find(what) != std::string::npos;
}

}  // namespace faults
