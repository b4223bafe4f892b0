#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "replay/Replay.h"

namespace replay {

// The layout is docs/replay-format.md: a versioned header, the inputs as frame gaps and
// changed fields, a CRC-32 over all of it.
inline constexpr int kFormatVersion = 1;
// A replay anyone can craft arrives through a link: every size it declares is held to these.
inline constexpr std::size_t kMostBytes = 512 * 1024;
inline constexpr long kMostFrames = 60L * 60 * 60 * 4;  // four hours of play
inline constexpr std::size_t kMostNameBytes = 32;
inline constexpr int kMostScore = 1'000'000;
inline constexpr int kMostFouls = 16;

// A run's inputs in their bytes as they come: a recording weighs what its replay will, not a
// copy of every frame's events.
class InputWriter {
public:
    // Frames in ascending order; one that repeats what the frame before held adds nothing.
    void Add(const FrameInput& in);
    const std::string& bytes() const { return bytes_; }

private:
    std::string bytes_;
    engine::InputEvents before_;
    float beforeDelta_ = kFrameSeconds;
    long lastFrame_ = -1;
};

std::string Encode(const Replay& replay);
// The header of `header` (its `inputs` unread) with these inputs.
std::string Encode(const Replay& header, const InputWriter& inputs);

// The replay in `bytes`, or nothing with a one-line reason in `error` (damaged, truncated,
// oversized, another format). The build version is not checked here: see CheckVersion.
std::optional<Replay> Decode(std::string_view bytes, std::string& error);

// Empty when `replay` was recorded by this build, else why it cannot be played.
std::string CheckVersion(const Replay& replay, std::string_view buildVersion);

}  // namespace replay
