// The replay reader on arbitrary bytes, as a link anyone can make would bring them: as a code
// and as the bytes themselves. It refuses with a reason or reads a replay that stays within its
// bounds and reads the same once written again. Never a crash or a hang.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "replay/Player.h"
#include "replay/ReplayCodec.h"
#include "replay/ReplayText.h"

namespace {

void Check(std::string_view bytes) {
    std::string error;
    const auto run = replay::Decode(bytes, error);
    if (!run) {
        if (error.empty() || error.find('\n') != std::string::npos) {
            std::abort();
        }
        return;
    }
    if (run->frames > replay::kMostFrames || run->start.scene.size() > replay::kMostNameBytes) {
        std::abort();
    }
    const auto again = replay::Decode(replay::Encode(*run), error);
    if (!again || again->frames != run->frames || again->inputs.size() > run->inputs.size()) {
        std::abort();
    }
    replay::Player player(*run);
    engine::InputEvents events;
    float delta = 0;
    long frames = 0;
    while (player.Next(events, delta)) {
        ++frames;
    }
    if (frames != run->frames) {
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    Check(input);
    std::string error;
    if (const auto bytes = replay::FromCode(input, error)) {
        Check(*bytes);
    }
    return 0;
}
