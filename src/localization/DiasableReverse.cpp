#include "localization/DiasableReverse.h"

#include "engine/Audio.h"
#include "localization/Localization.h"

namespace localization {

void DiasableReverse::Awake() {
    if (GameStats::IsRussianLanguage(GameStats::Localization::DetectLanguage(engine()))) {
        return;
    }
    if (auto* source = gameObject().GetComponent<engine::AudioSource>()) {
        source->SetVolume(0);
    }
}

}  // namespace localization
