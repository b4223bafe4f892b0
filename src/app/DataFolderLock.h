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
        Unavailable,  // no lock file could be made (read-only folder, none at all): go on
    };

    explicit DataFolderLock(const std::filesystem::path& folder);
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    State state() const { return state_; }

private:
    int fd_ = -1;
    State state_ = State::Unavailable;
};

}  // namespace app
