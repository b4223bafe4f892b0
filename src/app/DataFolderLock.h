#pragma once

#include <filesystem>

namespace app {

// One running copy of the game per data folder: an advisory lock on a file there, held for
// the life of the object. The system lets it go when the process ends, however it ends, so
// a killed copy never locks out the next one.
class DataFolderLock {
public:
    enum class State {
        Held,         // this copy owns the folder
        HeldByOther,  // another copy runs on it
        Unavailable,  // no lock file can be made (read-only folder, none at all): go on
    };

    explicit DataFolderLock(const std::filesystem::path& folder);
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    State state() const { return state_; }
    // Where a lock path that was no plain file (a folder, a symlink) was moved; empty if none.
    const std::filesystem::path& movedAside() const { return movedAside_; }

private:
    int fd_ = -1;
    std::filesystem::path movedAside_;
    State state_ = State::Unavailable;
};

}  // namespace app
