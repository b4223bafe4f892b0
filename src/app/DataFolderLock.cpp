#include "app/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "engine/SetAside.h"

namespace app {
namespace {

namespace fs = std::filesystem;

// The lock file, made if need be; -1 when it cannot be opened or is no plain file. A symlink
// is not followed, and a folder or a FIFO holds no lock another copy would see.
int OpenPlainFile(const fs::path& file) {
    // Close-on-exec, so a program the game starts (a browser for a link) never holds it on.
    const int fd =
        ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0644);
    struct stat st {};
    if (fd >= 0 && (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))) {
        ::close(fd);
        return -1;
    }
    return fd;
}

bool PlainFileOrNone(const fs::path& file) {
    std::error_code ec;
    const fs::file_status status = fs::symlink_status(file, ec);
    return status.type() == fs::file_type::not_found || fs::is_regular_file(status);
}

}  // namespace

DataFolderLock::DataFolderLock(const std::filesystem::path& folder) {
    if (folder.empty()) {
        return;
    }
    const fs::path file = folder / "eggchute.lock";
    fd_ = OpenPlainFile(file);
    if (fd_ < 0 && !PlainFileOrNone(file)) {
        // Another copy starting now may have moved it first: the fresh file is opened either way.
        engine::SetAside(file, {}, movedAside_);
        fd_ = OpenPlainFile(file);
    }
    if (fd_ < 0) {
        return;
    }
    if (::flock(fd_, LOCK_EX | LOCK_NB) == 0) {
        state_ = State::Held;
    } else if (errno == EWOULDBLOCK) {
        state_ = State::HeldByOther;
    }
}

DataFolderLock::~DataFolderLock() {
    if (fd_ >= 0) {
        ::close(fd_);
    }
}

}  // namespace app
