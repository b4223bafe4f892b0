#include "localization/LoadingPanel.h"

#include "engine/Platform.h"
#include "engine/Render.h"
#include "engine/Services.h"

namespace localization {

void LoadingPanel::Awake() {
    if (!loadingText) {
        return;
    }
    // Reads the engine directly: this one counts Belarusian as Russian too.
    const std::string language = engine().platform().SystemLanguage();
    const bool russian =
        language == "Russian" || language == "Belarusian" || language == "Ukrainian";
    loadingText->text = russian ? "Загрузка..." : "Loading...";
}

}  // namespace localization
