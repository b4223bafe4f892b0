#include "field/EndingCelebration.h"

#include <cmath>
#include <cstdio>
#include <string_view>

#include "engine/Input.h"
#include "engine/Movie.h"
#include "engine/Services.h"
#include "engine/Store.h"
#include "engine/Time.h"
#include "localization/Localization.h"
#include "state/Stats.h"

namespace field {
namespace {

using GameStats::Stats;

// The score the ending leaves on the board while the rest goes on.
constexpr int kEndingScore = 1001;

// `label` from the menu table with `mark` replaced by `value`, or nothing without the label.
void Fill(const engine::Services& engine, engine::TextMesh* mesh, const char* label,
          std::string_view mark, const std::string& value) {
    const auto& labels = GameStats::Localization::Of(engine).menu;
    const auto it = labels.find(label);
    if (!mesh || it == labels.end()) {
        return;
    }
    std::string text = it->second;
    if (const auto at = text.find(mark); at != std::string::npos) {
        text.replace(at, mark.size(), value);
    }
    mesh->text = text;
}

}  // namespace

std::string EndingCelebration::ClockText(float seconds) {
    const long whole = seconds > 0 ? static_cast<long>(std::floor(seconds)) : 0;
    char text[32];
    if (whole >= 3600) {
        std::snprintf(text, sizeof text, "%ld:%02ld:%02ld", whole / 3600, whole / 60 % 60,
                      whole % 60);
    } else {
        std::snprintf(text, sizeof text, "%ld:%02ld", whole / 60, whole % 60);
    }
    return text;
}

void EndingCelebration::Start() {
    // A run at 0 is a new one; any other level goes on from the time its last level left.
    seconds_ = Stats::Of(engine()).scores == 0
                   ? 0
                   : engine().store().GetFloat(GameStats::Keys::RunSeconds);
}

void EndingCelebration::Update() {
    const engine::Time& time = engine().time();
    if (time.timeScale() > 0) {
        seconds_ += time.unscaledDeltaTime();
    }
    // Scene frames stand still while the movie plays: the first one after it shows the panel.
    if (!celebrated_ && Stats::Of(engine()).scores == kEndingScore &&
        !engine().movie().isPlaying()) {
        Celebrate();
    }
    // Put away when the finger lifts, not when it lands: in the frame of the press the panel
    // must still cover the pause button, or the same tap would also end the rest.
    if (panel && panel->activeSelf() && engine().input().GetMouseButtonUp()) {
        panel->SetActive(false);
    }
}

void EndingCelebration::Celebrate() {
    celebrated_ = true;
    SaveTime();
    Fill(engine(), runTime.get(), "CelebrationTime", "{time}", ClockText(seconds_));
    Fill(engine(), misses.get(), "CelebrationMisses", "{misses}",
         std::to_string(Stats::Of(engine()).fouls));
    const int record = engine().store().GetInt(GameStats::Keys::Record);
    Fill(engine(), best.get(), "CelebrationBest", "{best}", std::to_string(record));
    if (engine::SpriteRenderer* figure = rabbit.get(); figure && freedRabbit) {
        figure->sprite = freedRabbit;
    }
    if (panel) {
        panel->SetActive(true);
    }
}

void EndingCelebration::OnApplicationFocus(bool focused) {
    if (!focused) {
        SaveTime();
    }
}

void EndingCelebration::OnDestroy() {
    SaveTime();
}

void EndingCelebration::SaveTime() {
    engine().store().SetFloat(GameStats::Keys::RunSeconds, seconds_);
}

}  // namespace field
