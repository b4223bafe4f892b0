/*
 * Keeps the row of icons in step with the shared foul count, which it polls every frame. A drop in
 * the count is shown at once, while a rise is played out one icon at a time: f moves on only when
 * a blink ends, so two quick misses blink one after the other.
 */
#include "classic/Fouls.h"

#include <cmath>

#include "engine/Services.h"
#include "engine/Time.h"
#include "state/Stats.h"

namespace classic {
namespace {

constexpr int kLastIcon = 2;
constexpr float kBlinkSeconds = 2.0f;
constexpr float kBlinksPerSecond = 2.0f;

}  // namespace

void Fouls::Update() {
    const int misses = GameStats::Stats::Of(engine()).fouls;
    if (f > misses) {
        f = misses;
        for (int i = 0; i <= kLastIcon - misses; ++i) {
            SetIcon(i, true);
        }
        return;
    }
    if (f < misses && t < kBlinkSeconds && f <= kLastIcon) {
        t += engine().time().unscaledDeltaTime();
        // At t = 0.6 the phase is 1 and the icon shows; at t = 1.2 it is 2 and the icon is hidden.
        const long phase = static_cast<long>(std::floor(kBlinksPerSecond * t));
        SetIcon(kLastIcon - f, phase % 2 == 1);
        return;
    }
    if (f < misses && t >= kBlinkSeconds) {
        t = 0;
        SetIcon(kLastIcon - f, false);
        ++f;
    }
}

void Fouls::SetIcon(int index, bool visible) {
    // A heart may have destroyed an icon, so the row can be shorter than three.
    if (index < 0 || static_cast<std::size_t>(index) >= gameObject().childCount()) {
        return;
    }
    engine::GameObject& icon = gameObject().child(std::size_t(index));
    if (icon.activeSelf() != visible) {
        icon.SetActive(visible);
    }
}

}  // namespace classic
