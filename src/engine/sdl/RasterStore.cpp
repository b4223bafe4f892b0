/*
 * Rasters travel between callers and the folder through one writer thread. Keep packs a header and
 * the pixels into a buffer and queues it; Run, on the writer thread, first loads the folder
 * through ReadIn, then takes the queue from the front and hands each entry to Write, which makes
 * room, fills in the checksum and renames the finished file into place. Find takes a raster from
 * what ReadIn loaded, or else from disk, and queues a touch of its file. mutex_ guards the queue,
 * the loaded rasters and the flags; wake_ rouses the writer, done_ those waiting in Find and
 * Flush.
 */
#include "engine/sdl/RasterStore.h"

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <system_error>

namespace engine::sdl {
namespace {

constexpr char kMagic[8] = {'E', 'G', 'G', 'R', 'A', 'S', 'T', '1'};
// A raster larger than this on a side is no picture the game makes (its sprites stop at 4096).
constexpr std::int32_t kLargestSide = 8192;

// Written to disk byte for byte, so the field order and sizes are the file format: 8 + 3 * 8 + 6 *
// 4 + 8 = 64 bytes with no padding. A changed layout needs a new kMagic, or old files would be
// read by the wrong fields.
struct Header {
    char magic[8];
    std::uint64_t build;
    std::uint64_t svgHash;
    std::uint64_t svgSize;
    // The asked size is what a caller looks up by; width and height are the raster's own, which
    // may differ.
    std::int32_t askedWidth, askedHeight;
    std::int32_t width, height;
    std::uint32_t format;
    std::uint32_t opaque;
    std::uint64_t pixelsHash;
};
static_assert(sizeof(Header) == 64);

// A 64-bit hash taking eight bytes a step: a full-screen raster's checksum costs a few
// milliseconds, on the thread that reads it.
std::uint64_t Hash(const void* data, std::size_t size, std::uint64_t seed = 0) {
    constexpr std::uint64_t kMul = 0x9e3779b97f4a7c15ull;
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    // The length goes into the start value, so data that differs only by trailing zero bytes does
    // not start from the same state.
    std::uint64_t h = seed ^ (std::uint64_t(size) * kMul);
    std::size_t i = 0;
    for (; i + 8 <= size; i += 8) {
        std::uint64_t word;
        std::memcpy(&word, bytes + i, 8);
        h = (h ^ (word * kMul)) * 0xff51afd7ed558ccdull;
        h ^= h >> 29;
    }
    // The last 0 to 7 bytes, padded with zeros: 20 bytes make two full steps and a tail of 4.
    std::uint64_t tail = 0;
    std::memcpy(&tail, bytes + i, size - i);
    h = (h ^ (tail * kMul)) * 0xc4ceb9fe1a85ec53ull;
    return h ^ (h >> 32);
}

// Checked both before writing and after reading. The four formats take 4 bytes a pixel, which
// PixelBytes and the row copies count on.
bool KnownFormat(std::uint32_t format) {
    switch (format) {
        case SDL_PIXELFORMAT_ARGB8888:
        case SDL_PIXELFORMAT_ABGR8888:
        case SDL_PIXELFORMAT_RGBA8888:
        case SDL_PIXELFORMAT_BGRA8888:
            return true;
        default:
            return false;
    }
}

// Callers bound both sides to 1..kLargestSide first, as a negative side would turn into a huge
// size. The largest result is 8192 * 8192 * 4 = 268435456 bytes.
std::size_t PixelBytes(std::int32_t width, std::int32_t height) {
    return std::size_t(width) * std::size_t(height) * 4;
}

struct ClosesFile {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

}  // namespace

// writer_ is declared last in the class and so is made last: Run uses the other members at once.
// runStart_ is on the file clock, to compare with file times, while startEnds_ is on the steady
// clock, which a change of the system time does not move.
RasterStore::RasterStore(std::filesystem::path folder, std::string_view build,
                         std::uintmax_t budgetBytes)
    : folder_(std::move(folder)),
      build_(Hash(build.data(), build.size())),
      budget_(budgetBytes),
      runStart_(std::filesystem::file_time_type::clock::now()),
      startEnds_(std::chrono::steady_clock::now() + std::chrono::seconds(kStartSeconds)),
      writer_([this] { Run(); }) {}

// The lock must be let go before the join, since the writer needs it to finish the queue.
RasterStore::~RasterStore() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    writer_.join();
}

std::filesystem::path RasterStore::FileOf(std::string_view svg, int width, int height) const {
    const std::int32_t size[2] = {width, height};
    // Each hash seeds the next: build, then SVG bytes, then size. Width and height are hashed in
    // order, so 100x50 and 50x100 get different names.
    const std::uint64_t key = Hash(size, sizeof size, Hash(svg.data(), svg.size(), build_));
    // 16 hex digits and the closing zero.
    char name[17];
    std::snprintf(name, sizeof name, "%016llx", static_cast<unsigned long long>(key));
    return folder_ / (std::string(name) + std::string(kExtension));
}

// On failure the result still has `file` set but no surface, so callers must test the surface.
RasterStore::Read RasterStore::ReadFile(const std::filesystem::path& file,
                                        std::uintmax_t size) const {
    Read read;
    read.file = file;
    std::unique_ptr<std::FILE, ClosesFile> in(std::fopen(file.c_str(), "rb"));
    Header header{};
    // Sizes are checked before any pixel is read: a foreign header may claim anything.
    if (!in || size < sizeof header || std::fread(&header, sizeof header, 1, in.get()) != 1 ||
        std::memcmp(header.magic, kMagic, sizeof kMagic) != 0 || header.build != build_ ||
        header.width <= 0 || header.height <= 0 || header.width > kLargestSide ||
        header.height > kLargestSide || !KnownFormat(header.format) ||
        size != sizeof header + PixelBytes(header.width, header.height)) {
        return read;
    }
    UniqueSurface surface(
        SDL_CreateRGBSurfaceWithFormat(0, header.width, header.height, 32, header.format));
    const std::size_t bytes = PixelBytes(header.width, header.height);
    // The file holds its rows without gaps and one read fills the surface, which works only if the
    // surface has no row padding either.
    if (!surface || surface->pitch != header.width * 4 ||
        std::fread(surface->pixels, 1, bytes, in.get()) != bytes ||
        Hash(surface->pixels, bytes) != header.pixelsHash) {
        return read;
    }
    read.svgHash = header.svgHash;
    read.svgSize = header.svgSize;
    read.askedWidth = header.askedWidth;
    read.askedHeight = header.askedHeight;
    read.opaque = header.opaque != 0;
    read.surface = std::move(surface);
    return read;
}

UniqueSurface RasterStore::Find(std::string_view svg, int width, int height, bool& opaque) {
    const std::filesystem::path file = FileOf(svg, width, height);
    Read read;
    {
        std::unique_lock lock(mutex_);
        // Until ReadIn is done, readIn_ is empty and a lookup would go to disk for a file the
        // writer may be reading just then.
        done_.wait(lock, [this] { return !readingIn_; });
        auto it = std::find_if(readIn_.begin(), readIn_.end(),
                               [&](const Read& r) { return r.file == file; });
        if (it != readIn_.end()) {
            read = std::move(*it);
            // A loaded raster is handed out once; asking again for the same picture reads its
            // file.
            readIn_.erase(it);
        }
    }
    if (read.file.empty()) {
        // Written in this run, or let go with the start: read it now.
        std::error_code error;
        const std::uintmax_t size = std::filesystem::file_size(file, error);
        if (error) {
            return nullptr;
        }
        read = ReadFile(file, size);
    }
    // The file name is only a 64-bit hash, so the SVG's own hash and length and the asked size are
    // compared too. `opaque` is left alone on a mismatch.
    if (!read.surface || read.svgSize != svg.size() ||
        read.svgHash != Hash(svg.data(), svg.size()) || read.askedWidth != width ||
        read.askedHeight != height) {
        return nullptr;
    }
    opaque = read.opaque;
    {
        std::lock_guard lock(mutex_);
        // The touch moves the file's time past runStart_, which keeps MakeRoom from deleting it in
        // this run. It is queued so that the caller does not wait for the disk.
        queue_.push_back({file, nullptr, 0, true});
    }
    wake_.notify_one();
    return std::move(read.surface);
}

bool RasterStore::StartIsOver() const {
    return std::chrono::steady_clock::now() >= startEnds_;
}

// Works without the lock until its results are ready. A folder that does not exist gives an empty
// loop, and the store starts with nothing loaded.
void RasterStore::ReadIn() {
    struct Kept {
        std::filesystem::path file;
        std::uintmax_t size;
        std::filesystem::file_time_type time;
    };
    std::vector<Kept> kept;
    std::error_code error;
    for (const auto& item : std::filesystem::directory_iterator(folder_, error)) {
        std::error_code itemError;
        if (item.path().extension() == kExtension && item.is_regular_file(itemError)) {
            const std::uintmax_t size = item.file_size(itemError);
            const auto time = item.last_write_time(itemError);
            if (!itemError) {
                kept.push_back({item.path(), size, time});
            }
        }
    }
    // The last start's pictures were used last.
    std::sort(kept.begin(), kept.end(),
              [](const Kept& a, const Kept& b) { return a.time > b.time; });
    std::vector<Read> reads;
    std::uintmax_t total = 0;
    for (const Kept& k : kept) {
        // Stops at the first file that does not fit, even if an older, smaller one would: with 48
        // MiB allowed and files of 20, 20 and 10 MiB, the first two are loaded. Files that fail
        // their checks do not count.
        if (total + k.size > budget_) {
            break;
        }
        if (Read read = ReadFile(k.file, k.size); read.surface) {
            total += k.size;
            reads.push_back(std::move(read));
        }
    }
    {
        std::lock_guard lock(mutex_);
        readIn_ = std::move(reads);
        // Must be cleared even when nothing was loaded, or Find would wait forever.
        readingIn_ = false;
    }
    done_.notify_all();
}

void RasterStore::Keep(std::string_view svg, int width, int height, const SDL_Surface& raster,
                       bool opaque) {
    if (StartIsOver() || !KnownFormat(raster.format->format) || raster.w <= 0 || raster.h <= 0 ||
        raster.w > kLargestSide || raster.h > kLargestSide) {
        return;
    }
    const std::size_t rowBytes = std::size_t(raster.w) * 4;
    const std::size_t bytes = PixelBytes(raster.w, raster.h);
    // A raster that could not fit in an empty folder is refused before any copying: 4096x4096
    // takes 64 MiB, over the default budget of 48.
    if (sizeof(Header) + bytes > budget_) {
        return;
    }
    // Only a copy is made here, on the thread that made the raster: its checksum is the
    // writer's work.
    Pending pending{FileOf(svg, width, height),
                    std::unique_ptr<std::uint8_t[]>(new std::uint8_t[sizeof(Header) + bytes]),
                    sizeof(Header) + bytes, false};
    std::uint8_t* pixels = pending.bytes.get() + sizeof(Header);
    // Row by row, because the surface's pitch may be wider than its pixels while the file has no
    // gaps.
    for (int y = 0; y < raster.h; ++y) {
        std::memcpy(
            pixels + std::size_t(y) * rowBytes,
            static_cast<const std::uint8_t*>(raster.pixels) + std::ptrdiff_t(y) * raster.pitch,
            rowBytes);
    }
    // pixelsHash stays zero here; Write fills it in.
    Header header{};
    std::memcpy(header.magic, kMagic, sizeof kMagic);
    header.build = build_;
    header.svgHash = Hash(svg.data(), svg.size());
    header.svgSize = svg.size();
    header.askedWidth = width;
    header.askedHeight = height;
    header.width = raster.w;
    header.height = raster.h;
    header.format = raster.format->format;
    header.opaque = opaque ? 1 : 0;
    std::memcpy(pending.bytes.get(), &header, sizeof header);
    {
        std::lock_guard lock(mutex_);
        queue_.push_back(std::move(pending));
    }
    wake_.notify_one();
}

// An empty queue is not enough: Run takes an entry off before writing it, and writing_ covers that
// time. Queued touches are waited for as well.
void RasterStore::Flush() {
    std::unique_lock lock(mutex_);
    done_.wait(lock, [this] { return queue_.empty() && !writing_; });
}

void RasterStore::Run() {
    ReadIn();
    for (;;) {
        Pending pending;
        std::vector<Read> unused;
        {
            std::unique_lock lock(mutex_);
            const auto due = [this] { return stopping_ || !queue_.empty(); };
            // With loaded rasters still held, the wait ends at startEnds_ so they can be freed;
            // with none, there is no deadline to wake for.
            if (readIn_.empty()) {
                wake_.wait(lock, due);
            } else if (!wake_.wait_until(lock, startEnds_, due)) {
                unused.swap(readIn_);  // freed below, outside the lock
                continue;
            }
            if (queue_.empty()) {
                return;  // stopping, everything written
            }
            pending = std::move(queue_.front());
            queue_.pop_front();
            // Set under the same lock as the pop, so Flush cannot see an empty queue while an
            // entry is still to be written.
            writing_ = true;
        }
        Write(pending);
        {
            std::lock_guard lock(mutex_);
            writing_ = false;
        }
        done_.notify_all();
    }
}

void RasterStore::Write(Pending& pending) {
    std::error_code error;
    if (pending.touchOnly) {
        std::filesystem::last_write_time(pending.file,
                                         std::filesystem::file_time_type::clock::now(), error);
        return;
    }
    // An error here is not looked at: without the folder, MakeRoom fails to list it and nothing is
    // written.
    std::filesystem::create_directories(folder_, error);
    if (!MakeRoom(pending.size, pending.file)) {
        return;
    }
    const std::uint64_t pixelsHash =
        Hash(pending.bytes.get() + sizeof(Header), pending.size - sizeof(Header));
    std::memcpy(pending.bytes.get() + offsetof(Header, pixelsHash), &pixelsHash, sizeof pixelsHash);
    // Written aside and renamed: a run killed meanwhile leaves no half file under the name.
    std::filesystem::path partial = pending.file;
    partial += ".part";
    bool written = false;
    if (std::unique_ptr<std::FILE, ClosesFile> out(std::fopen(partial.c_str(), "wb")); out) {
        // The flush brings out a full disk while it can still be noticed; the result of closing
        // the file is ignored. The file is closed at the end of this block, before the rename.
        written = std::fwrite(pending.bytes.get(), 1, pending.size, out.get()) == pending.size &&
                  std::fflush(out.get()) == 0;
    }
    if (written) {
        std::filesystem::rename(partial, pending.file, error);
        // Taken now, because setting the time below overwrites `error`.
        written = !error;
        // The file system's own clock may lag the one this run's start was read from.
        std::filesystem::last_write_time(pending.file,
                                         std::filesystem::file_time_type::clock::now(), error);
    }
    if (!written) {
        std::filesystem::remove(partial, error);
    }
}

// Returns whether a file of `bytes` fits after deleting old ones. `replaced` is left out of the
// total, since the rename overwrites it. With a budget of 48 MiB, 45 kept and 8 coming, the oldest
// files go until at most 40 are left.
bool RasterStore::MakeRoom(std::uintmax_t bytes, const std::filesystem::path& replaced) {
    struct Kept {
        std::filesystem::path file;
        std::uintmax_t size;
        std::filesystem::file_time_type time;
    };
    std::vector<Kept> kept;
    std::uintmax_t total = 0;
    std::error_code error;
    for (const auto& item : std::filesystem::directory_iterator(folder_, error)) {
        std::error_code itemError;
        const std::filesystem::path& file = item.path();
        // Write calls this before opening its own partial file, so the one it is about to make is
        // not hit.
        if (file.extension() == ".part") {
            std::filesystem::remove(file, itemError);  // left by a run that stopped mid-write
            continue;
        }
        if (file.extension() != kExtension || file == replaced ||
            !item.is_regular_file(itemError)) {
            continue;
        }
        const std::uintmax_t size = item.file_size(itemError);
        const auto time = item.last_write_time(itemError);
        if (!itemError) {
            kept.push_back({file, size, time});
            total += size;
        }
    }
    // What the folder holds is unknown, so the budget could not be kept.
    if (error) {
        return false;
    }
    std::sort(kept.begin(), kept.end(),
              [](const Kept& a, const Kept& b) { return a.time < b.time; });
    for (const Kept& old : kept) {
        // Sorted oldest first, so from the first file used in this run on, the rest were used in
        // it too.
        if (total + bytes <= budget_ || old.time >= runStart_) {
            break;
        }
        // A file that could not be removed still counts in the total.
        if (std::filesystem::remove(old.file, error)) {
            total -= old.size;
        }
    }
    return total + bytes <= budget_;
}

}  // namespace engine::sdl
