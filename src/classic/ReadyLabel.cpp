#include "classic/ReadyLabel.h"

#include "engine/Audio.h"
#include "engine/Engine.h"

namespace classic {

void ReadyLabel::Start() {
    const engine::GameObject* music = engine().world().Find("Music");
    const auto* source = music ? music->GetComponent<engine::AudioSource>() : nullptr;
    if (source && source->volume != 0) {
        gameObject().SetActive(false);
    }
}

}  // namespace classic
