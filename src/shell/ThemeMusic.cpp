#include "shell/ThemeMusic.h"

#include <algorithm>
#include <limits>

#include "banter/PhrasePlayer.h"
#include "engine/Audio.h"
#include "engine/Input.h"
#include "engine/Services.h"
#include "engine/Time.h"

namespace shell {
namespace {

constexpr float kEasePerSecond = 2.5f;  // volume units a second, down under a voice and back up

}  // namespace

void ThemeMusic::Start() {
    source_ = gameObject().GetComponent<engine::AudioSource>();
    // Begins at the full level, so the first start has no fade-in unless something has lowered the
    // target by then.
    level_ = volume;
}

void ThemeMusic::OnApplicationFocus(bool focused) {
    focused_ = focused;
}

bool ThemeMusic::Hushed() const {
    // With the sound switched off nothing is heard; nothing need be mixed either.
    if (!focused_ || engine().audio().listenerVolume() <= 0) {
        return true;
    }
    return std::any_of(
        hushWhileShown.begin(), hushWhileShown.end(),
        [](const engine::ObjectRef& panel) { return panel && panel->activeInHierarchy(); });
}

bool ThemeMusic::VoiceSounds() const {
    const banter::PhrasePlayer* voices = banter::PhrasePlayer::Taken(engine());
    if (voices && voices->audioSource && voices->audioSource->isPlaying()) {
        return true;
    }
    return std::any_of(
        duckUnder.begin(), duckUnder.end(),
        [](const engine::Ref<engine::AudioSource>& s) { return s && s->isPlaying(); });
}

bool ThemeMusic::Idle() {
    const engine::Input& input = engine().input();
    if (input.GetMouseButtonDown() || input.GetMouseButton() ||
        input.GetKeyDown(engine::Key::Escape)) {
        sinceInput_ = 0;
    } else {
        // Unscaled time keeps the count running when the time scale is 0.
        sinceInput_ += engine().time().unscaledDeltaTime();
    }
    return idleSeconds > 0 && sinceInput_ >= idleSeconds;
}

std::optional<double> ThemeMusic::UpdateDueIn() const {
    // Stopped, hushed or faded out for want of input, it waits for what ends that (input, focus,
    // a panel closing), each of which runs a frame; playing, it eases on every frame.
    if (!playing_ && (Hushed() || (idleSeconds > 0 && sinceInput_ >= idleSeconds))) {
        return std::numeric_limits<double>::infinity();
    }
    return std::nullopt;
}

void ThemeMusic::Update() {
    if (!source_ || !source_->clip) {
        return;
    }
    const bool idle = Idle();
    if (Hushed()) {
        if (playing_) {
            resumeAt_ = source_->time();
            source_->Stop();
            playing_ = false;
        }
        return;
    }
    const float target = idle ? 0.0f : VoiceSounds() ? duckedVolume : volume;
    const float step = kEasePerSecond * engine().time().unscaledDeltaTime();
    level_ = level_ < target ? std::min(target, level_ + step) : std::max(target, level_ - step);
    if (idle && playing_ && level_ <= 0) {
        resumeAt_ = source_->time();
        source_->Stop();
        playing_ = false;
        return;
    }
    if (!playing_) {
        if (idle) {
            return;
        }
        source_->loop = true;
        source_->SetTime(resumeAt_);
        source_->volume = level_;
        source_->Play();
        playing_ = true;
        return;
    }
    if (source_->volume != level_ || source_->gainStale()) {
        source_->SetVolume(level_);
    }
}

}  // namespace shell
