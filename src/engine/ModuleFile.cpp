/*
 * Checks a shared object's ELF headers against the file's real size before it is loaded.
 * ModuleFileDamage goes from the file type to the ELF header, then to the two header tables and
 * the segments, and returns the first fault as text. Each step relies on the ones before it, so
 * their order matters.
 */
#include "engine/ModuleFile.h"

#include <elf.h>
#include <fcntl.h>
#include <link.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <string>
#include <vector>

namespace engine {
namespace {

#if __SIZEOF_POINTER__ == 8
constexpr unsigned char kNativeClass = ELFCLASS64;
#else
constexpr unsigned char kNativeClass = ELFCLASS32;
#endif
#if __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
constexpr unsigned char kNativeData = ELFDATA2LSB;
#else
constexpr unsigned char kNativeData = ELFDATA2MSB;
#endif

// [offset, offset + count * size) lies within the file, without overflowing.
bool Within(std::uint64_t offset, std::uint64_t count, std::uint64_t size, std::uint64_t file) {
    // Dividing the room left avoids the overflow that count * size could hit, and testing offset
    // first keeps the subtraction from wrapping. With offset 100, size 56 and file 200, 100 / 56
    // leaves room for one entry, so a count of 2 fails.
    return offset <= file && (size == 0 || count <= (file - offset) / size);
}

// Owns a descriptor and closes it on every return path; copying is deleted so it is not closed
// twice.
class Fd {
public:
    explicit Fd(int fd) : fd_(fd) {}
    ~Fd() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

bool ReadAt(int fd, void* out, std::size_t size, std::uint64_t offset) {
    // A short read counts as failure, as does -1 on error.
    return ::pread(fd, out, size, off_t(offset)) == ssize_t(size);
}

}  // namespace

std::string ModuleFileDamage(const std::filesystem::path& file) {
    const Fd fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC));
    struct stat st {};
    if (fd.get() < 0 || ::fstat(fd.get(), &st) != 0) {
        return {};
    }
    if (!S_ISREG(st.st_mode)) {
        return "not a regular file";
    }
    const auto size = std::uint64_t(st.st_size);
    ElfW(Ehdr) header{};
    if (!ReadAt(fd.get(), &header, sizeof header, 0)) {
        return "shorter than an ELF header";
    }
    if (header.e_ident[EI_MAG0] != ELFMAG0 || header.e_ident[EI_MAG1] != ELFMAG1 ||
        header.e_ident[EI_MAG2] != ELFMAG2 || header.e_ident[EI_MAG3] != ELFMAG3) {
        return "not an ELF file";
    }
    // Class and byte order come first because the later fields are read through the native struct
    // layout. The entry size must match since the table is read straight into an array of Phdr.
    if (header.e_ident[EI_CLASS] != kNativeClass || header.e_ident[EI_DATA] != kNativeData ||
        header.e_type != ET_DYN || header.e_phentsize != sizeof(ElfW(Phdr))) {
        return "not a shared object for this machine";
    }
    if (!Within(header.e_phoff, header.e_phnum, sizeof(ElfW(Phdr)), size)) {
        return "cut short: its program headers are past the end";
    }
    if (header.e_shnum > 0 && !Within(header.e_shoff, header.e_shnum, header.e_shentsize, size)) {
        return "cut short: its section headers are past the end";
    }
    std::vector<ElfW(Phdr)> segments(header.e_phnum);
    if (!ReadAt(fd.get(), segments.data(), segments.size() * sizeof(ElfW(Phdr)), header.e_phoff)) {
        return "its program headers cannot be read";
    }
    for (const ElfW(Phdr) & segment : segments) {
        const bool mapped = segment.p_type == PT_LOAD || segment.p_type == PT_DYNAMIC;
        // p_filesz counts only bytes stored in the file, so zero-filled memory beyond it is no
        // fault. Offset 4096 with 8192 bytes in a 10000-byte file fails: 5904 / 8192 is 0, less
        // than 1.
        if (mapped && !Within(segment.p_offset, 1, segment.p_filesz, size)) {
            return "cut short: a segment runs past the end (" + std::to_string(size) + " bytes)";
        }
    }
    return {};
}

}  // namespace engine
