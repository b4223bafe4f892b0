#include "classic/ClueBonusEgg.h"

#include "classic/ItemParts.h"
#include "classic/Messages.h"
#include "engine/Services.h"
#include "engine/Time.h"
#include "state/ItemForms.h"
#include "state/SoundPlayer.h"
#include "state/Stats.h"

namespace classic {
namespace {

using GameStats::Stats;

constexpr float kBrokenSeconds = 1.0f;
constexpr float kSlowDown = 0.55f;
constexpr float kSlowRealSeconds = 7.5f;

}  // namespace

void ClueBonusEgg::Awake() {
    ShowWhole(gameObject(), egg, brokenEgg, true);
    anim = gameObject().GetComponent<engine::Animation>();
    RefreshScoreDisplay(engine());
}

void ClueBonusEgg::Update() {
    // A caught jar has hidden its whole form, so its stopped roll is no fall.
    if ((anim && anim->isPlaying()) || !egg || !egg->activeSelf()) {
        return;
    }
    GameStats::SoundPlayer::PlaySound(engine(), "Fall", SidePanOf(gameObject()));
    GameStats::ShowBroken(egg, brokenEgg);
    Invoke(ItemMessages::KillMe, kBrokenSeconds);
}

void ClueBonusEgg::OnContactBegin(engine::GameObject& /*other*/) {
    GameStats::SoundPlayer::PlaySound(engine(), "Glue", SidePanOf(gameObject()));
    slowed_ = false;
    Invoke(ItemMessages::TimeScaleDown, 0);
    // Counted on the game clock while it runs 0.55 slower: 7.5 s of real time.
    const float slowFor = (engine().time().timeScale() - kSlowDown) * kSlowRealSeconds;
    Invoke(ItemMessages::TimeScaleUp, slowFor);
    Invoke(ItemMessages::KillMe, slowFor);
    if (egg) {
        egg->SetActive(false);
    }
    if (gameObject().childCount() > 2) {
        gameObject().child(2).SetActive(true);
    }
    if (anim) {
        anim->Stop();
    }
    transform().SetPosition({0, 0, 0});
    transform().SetRotation(0);
}

void ClueBonusEgg::TimeScaleDown() {
    auto& clock = engine().time();
    if (clock.timeScale() > 1) {
        clock.SetTimeScale(clock.timeScale() - kSlowDown);
        Stats::Of(engine()).gameSpeed -= kSlowDown;
        slowed_ = true;
    }
}

void ClueBonusEgg::TimeScaleUp() {
    // Gives back only what this catch took: a jar caught at speed 1 or less took nothing, and
    // adding 0.55 then would leave the game faster for good after a slow-down item.
    if (!slowed_) {
        return;
    }
    slowed_ = false;
    auto& clock = engine().time();
    clock.SetTimeScale(clock.timeScale() + kSlowDown);
    Stats::Of(engine()).gameSpeed += kSlowDown;
}

void ClueBonusEgg::KillMe() {
    ReturnToLauncher(gameObject());
}

}  // namespace classic
