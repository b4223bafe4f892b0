/*
 * Prints log lines to stderr and keeps them in a fixed ring of slots until a caller takes them.
 * Write fills the slot at head_, and once the ring is full each new line replaces the oldest.
 * TakeEntries walks the ring from the oldest kept line and resets the count; TakeLines drains the
 * same entries but returns only their text.
 */
#include "engine/Log.h"

#include <cstdio>
#include <utility>

namespace engine {

namespace {

const char* Prefix(Log::Level level) {
    switch (level) {
        case Log::Level::Debug:
            return "debug";
        case Log::Level::Warning:
            return "warning";
        case Log::Level::Error:
            return "error";
    }
    return "log";
}

}  // namespace

void Log::Write(Level level, std::string_view line, SourceLocation where) {
    if (verbose_ && level != Level::Debug) {
        const std::string_view file = SourceFile(where.file_name());
        std::fprintf(stderr, "eggchute: %s: %.*s [%.*s:%u]\n", Prefix(level), int(line.size()),
                     line.data(), int(file.size()), file.data(), unsigned(where.line()));
    } else if (level != Level::Debug || verbose_) {
        std::fprintf(stderr, "eggchute: %s: %.*s\n", Prefix(level), int(line.size()), line.data());
    }
    // Slots keep their capacity, so steady logging reuses the ring's memory.
    ring_[head_].line.assign(line);
    // SourceFile returns a view into the compiler's string, so assign copies the characters into
    // the slot.
    ring_[head_].file.assign(SourceFile(where.file_name()));
    ring_[head_].sourceLine = unsigned(where.line());
    head_ = (head_ + 1) % kKeptLines;
    if (count_ < kKeptLines) {
        ++count_;
    }
}

std::vector<Log::Entry> Log::TakeEntries() {
    std::vector<Entry> entries;
    entries.reserve(count_);
    // Oldest kept line: with head_ 5 and count_ 3, (5 + 4096 - 3) % 4096 is slot 2. A full ring
    // starts at head_ itself.
    std::size_t slot = (head_ + kKeptLines - count_) % kKeptLines;
    for (std::size_t i = 0; i < count_; ++i) {
        const Slot& kept = ring_[slot];
        entries.push_back({kept.line, kept.file, kept.sourceLine});
        slot = (slot + 1) % kKeptLines;
    }
    count_ = 0;
    return entries;
}

std::vector<std::string> Log::TakeLines() {
    std::vector<std::string> lines;
    for (Entry& entry : TakeEntries()) {
        lines.push_back(std::move(entry.line));
    }
    return lines;
}

// The last "src/" decides, so "/src/egg/src/engine/Log.cpp" gives "engine/Log.cpp"; null gives an
// empty view.
std::string_view Log::SourceFile(const char* file) {
    const std::string_view path(file ? file : "");
    const std::size_t src = path.rfind("src/");
    return src == std::string_view::npos ? path : path.substr(src + 4);
}

}  // namespace engine
