/*
 * Turns one frame's key presses into a chute by splitting the current one into side and height and
 * joining the halves again through ChuteAt. The first match wins, and the letter keys are tested
 * before the arrows, so Q pressed together with Down gives LU.
 */
#include "state/ChuteKeys.h"

#include "engine/Input.h"

namespace GameStats {
namespace {

// The numbers run around the four corners: left is 0 and 1, upper is 1 and 2. IsLeft and IsUpper
// therefore compare values instead of calculating.
constexpr int kLD = 0, kLU = 1, kRU = 2, kRD = 3;

bool IsLeft(int chute) {
    return chute == kLD || chute == kLU;
}
bool IsUpper(int chute) {
    return chute == kLU || chute == kRU;
}
}  // namespace

int ChuteAt(bool left, bool upper) {
    if (left) {
        return upper ? kLU : kLD;
    }
    return upper ? kRU : kRD;
}

std::optional<int> ChuteFromKeys(const engine::Input& input, int current) {
    using engine::Key;
    // An index outside 0..3 counts as RD, so Up from 7 gives RU.
    if (current < kLD || current > kRD) {
        current = kRD;
    }
    if (input.GetKeyDown(Key::Q)) {
        return kLU;
    }
    if (input.GetKeyDown(Key::A)) {
        return kLD;
    }
    if (input.GetKeyDown(Key::P)) {
        return kRU;
    }
    if (input.GetKeyDown(Key::L)) {
        return kRD;
    }
    if (input.GetKeyDown(Key::Left)) {
        return ChuteAt(true, IsUpper(current));
    }
    if (input.GetKeyDown(Key::Right)) {
        return ChuteAt(false, IsUpper(current));
    }
    if (input.GetKeyDown(Key::Up)) {
        return ChuteAt(IsLeft(current), true);
    }
    if (input.GetKeyDown(Key::Down)) {
        return ChuteAt(IsLeft(current), false);
    }
    return std::nullopt;
}

}  // namespace GameStats
