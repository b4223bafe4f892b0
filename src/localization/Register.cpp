/*
 * Adds the localization components to the engine registry, each under a string name, and ties
 * field names to member pointers. The strings are separate from the C++ names, so renaming a class
 * or a member leaves them as they are.
 */
#include "localization/Register.h"

#include "engine/Registry.h"
#include "engine/Render.h"
#include "localization/DesktopText.h"
#include "localization/DiasableReverse.h"
#include "localization/DisableScript.h"
#include "localization/KeyboardOnly.h"
#include "localization/LoadingPanel.h"
#include "localization/LocalizeCurrentButton.h"
#include "localization/NumberCaption.h"
#include "localization/SwapTheSprite.h"
#include "localization/SwapTheText.h"
#include "localization/SwapTheTexture.h"
#include "localization/TouchOnly.h"

namespace localization {

void Register(engine::Registry& registry) {
    registry.Add<SwapTheSprite>("SwapTheSprite").Field("sprite", &SwapTheSprite::sprite);
    registry.Add<SwapTheText>("SwapTheText").Field("text", &SwapTheText::text);
    registry.Add<SwapTheTexture>("SwapTheTexture").Field("texture", &SwapTheTexture::texture);
    registry.Add<DesktopText>("DesktopText")
        .Field("russian", &DesktopText::russian)
        .Field("english", &DesktopText::english);
    registry.Add<LocalizeCurrentButton>("LocalizeCurrentButton");
    registry.Add<DisableScript>("DisableScript");
    // The name string is spelled exactly like the class; correcting one alone would make them
    // differ.
    registry.Add<DiasableReverse>("DiasableReverse")
        .Field("englishClip", &DiasableReverse::englishClip);
    registry.Add<KeyboardOnly>("KeyboardOnly");
    registry.Add<TouchOnly>("TouchOnly");
    registry.Add<LoadingPanel>("LoadingPanel").Field("loadingText", &LoadingPanel::loadingText);
    // The label may stay unset: NumberCaption::OnEnable then falls back to the text mesh on its
    // own object.
    registry.Add<NumberCaption>("NumberCaption")
        .Field("key", &NumberCaption::key)
        .Field("russian", &NumberCaption::russian)
        .Field("english", &NumberCaption::english)
        .Field("label", &NumberCaption::label);
}

}  // namespace localization
