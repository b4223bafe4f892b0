/*
 * Sends lines to stderr, debug ones only when verbose, and stores every line in a fixed ring that
 * TakeLines copies out and marks empty; once the ring is full, a new line replaces the oldest.
 */
#include "engine/Log.h"

#include <cstdio>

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

void Log::Write(Level level, std::string_view line) {
    if (level != Level::Debug || verbose_) {
        std::fprintf(stderr, "eggchute: %s: %.*s\n", Prefix(level), int(line.size()), line.data());
    }
    // Slots keep their capacity, so steady logging reuses the ring's memory.
    ring_[head_].assign(line);
    head_ = (head_ + 1) % kKeptLines;
    if (count_ < kKeptLines) {
        ++count_;
    }
}

std::vector<std::string> Log::TakeLines() {
    std::vector<std::string> lines;
    lines.reserve(count_);
    // Adding kKeptLines before subtracting keeps the unsigned value from wrapping: with head_ 2
    // and count_ 5 the oldest line is in slot (2 + 4096 - 5) % 4096 = 4093.
    std::size_t slot = (head_ + kKeptLines - count_) % kKeptLines;
    for (std::size_t i = 0; i < count_; ++i) {
        lines.push_back(ring_[slot]);
        slot = (slot + 1) % kKeptLines;
    }
    count_ = 0;
    return lines;
}

}  // namespace engine
