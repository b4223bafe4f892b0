/*
 * Activates the panel during Awake at score 0 or at time scale 0, and never hides it.
 */
#include "classic/StartPanelGate.h"

#include "engine/Services.h"
#include "engine/Time.h"
#include "state/Stats.h"

namespace classic {

void StartPanelGate::Awake() {
    if (panel && (GameStats::Stats::Of(engine()).scores == 0 || engine().time().timeScale() == 0)) {
        panel->SetActive(true);
    }
}

}  // namespace classic
