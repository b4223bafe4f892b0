#pragma once

#include <vector>

#include "engine/Audio.h"
#include "engine/Component.h"
#include "engine/Handle.h"

namespace shell {

// A scene's background loop on the AudioSource of its object: it eases down under a voiced
// line (and under the sources in `duckUnder`), and it stops while a panel in `hushWhileShown`
// is up (the pause veil), while the game is out of focus, and after `idleSeconds` without any
// input, so a still screen plays nothing; it goes on from where it was. The sound switch
// silences it with everything else, through the listener.
class ThemeMusic : public engine::Component {
public:
    float volume = 0.3f;  // its level between voices
    float duckedVolume = 0.1f;
    std::vector<engine::ObjectRef> hushWhileShown;
    std::vector<engine::Ref<engine::AudioSource>> duckUnder;
    float idleSeconds = 0;  // 0: never stops for want of input

    void Start() override;
    void Update() override;
    std::optional<double> UpdateDueIn() const override;
    void OnApplicationFocus(bool focused) override;

private:
    bool Hushed() const;
    bool VoiceSounds() const;
    bool Idle();

    engine::Ref<engine::AudioSource> source_;
    float level_ = 0;
    float resumeAt_ = 0;
    bool playing_ = false;
    bool focused_ = true;
    float sinceInput_ = 0;
};

}  // namespace shell
