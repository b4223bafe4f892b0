/*
 * Ends a lost run in two stages. Enabling the panel deletes the stored score and prints the one
 * still held in the shared Stats; after that each frame waits for a press on an answer. "Yes" or
 * "No" starts Leave, which waits 0.5 s, asks for the ad, waits 0.2 s more and loads the next
 * scene.
 */
#include "field/advOnLose.h"

#include <string>

#include "ads/InterstitialAdShow.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Physics.h"
#include "engine/PointerHit.h"
#include "engine/Render.h"
#include "engine/Services.h"
#include "engine/Store.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "state/Stats.h"

namespace field {
namespace {
constexpr float kLoadingSeconds = 0.5f;
constexpr float kAdSeconds = 0.2f;
}  // namespace

void advOnLose::OnEnable() {
    // A lost run is never resumed.
    engine().store().DeleteKey(GameStats::Keys::Scores);
    if (engine::GameObject* finalScores = gameObject().FindChild("FinalScores")) {
        if (auto* text = finalScores->GetComponent<engine::TextMesh>()) {
            text->text = std::to_string(GameStats::Stats::Of(engine()).scores);
        }
    }
}

// The exact comparison with 1.0f holds only when the scale is set to precisely 1; at 0.99 a press
// is still ignored.
void advOnLose::Update() {
    // Taps count only once the panel has fully scaled in.
    if (transform().localScale().x != 1.0f || !engine().input().GetMouseButtonDown()) {
        return;
    }
    engine::GameObject* hit = engine::ObjectUnderPointer(engine());
    if (!hit) {
        return;
    }
    const std::string& name = hit->name();
    if (name == "Yes") {
        StartRoutine(Leave(true));
    } else if (name == "No") {
        StartRoutine(Leave(false));
    }
}

engine::Routine advOnLose::Leave(bool playAgain) {
    if (loadingScreen) {
        loadingScreen->SetActive(true);
    }
    co_await engine::WaitSeconds(kLoadingSeconds);
    ShowInterstitial();
    co_await engine::WaitSeconds(kAdSeconds);
    engine().log().Debug(playAgain ? "Сыграть еще раз" : "Не играть еще раз");
    // Cleared only here, after the panel has shown the score; on No both counters keep the lost
    // run's values.
    if (playAgain) {
        GameStats::Stats::Of(engine()).scores = 0;
        GameStats::Stats::Of(engine()).fouls = 0;
    }
    // Both answers leave at normal speed, whatever the scale was before.
    engine().time().SetTimeScale(1);
    engine().world().LoadScene(playAgain ? "level_1" : "ChooseTheGame");
}

void advOnLose::ShowInterstitial() {
    // A scene without an interstitial skips the show and goes on to the load.
    if (auto* ad = engine().world().FindObjectOfType<ads::InterstitialAdShow>()) {
        ad->ShowInterstitialAd();
    }
}

}  // namespace field
