/*
 * Announces a new best score during play and marks it on the lose panel. Start fixes the best
 * score to beat; Update compares the running score with it, starts the banner once and decides on
 * the badge in the frame the lose panel appears. Both animations run on unscaled time, so a
 * stopped game clock does not freeze them.
 */
#include "field/RecordWatch.h"

#include <algorithm>
#include <cmath>

#include "engine/Render.h"
#include "engine/Services.h"
#include "engine/Store.h"
#include "engine/Time.h"
#include "state/DayRun.h"
#include "state/Stats.h"

namespace field {
namespace {

constexpr float kBannerSeconds = 2.2f;
constexpr float kBannerInSeconds = 0.3f;
constexpr float kBannerOutSeconds = 0.5f;
constexpr float kBadgeBeat = 0.08f;
constexpr float kBadgeBeatsPerSecond = 1.2f;

using GameStats::Stats;

}  // namespace

void RecordWatch::Start() {
    engine::Store& store = engine().store();
    // The best score is written as the run goes, so a level reached above the old best finds
    // it equal to the score it starts with.
    bestBefore_ = std::max(0, store.GetInt(GameStats::BestScoreKey(Stats::Of(engine())), 0));
    // Equality counts only here. With a best of 150, a level begun at 150 already holds the
    // record, while one begun at 100 must reach 151.
    beatenBefore_ = bestBefore_ > 0 && Stats::Of(engine()).scores > 0 &&
                    Stats::Of(engine()).scores >= bestBefore_;
    announced_ = beatenBefore_;
    if (banner) {
        banner->SetActive(false);
    }
    if (loseBadge) {
        loseBadge->SetActive(false);
    }
}

bool RecordWatch::Beaten() const {
    return bestBefore_ > 0 && (beatenBefore_ || Stats::Of(engine()).scores > bestBefore_);
}

void RecordWatch::Update() {
    if (!announced_ && bestBefore_ > 0 && Stats::Of(engine()).scores > bestBefore_) {
        announced_ = true;
        bannerSeconds_ = 0;
        if (banner) {
            banner->SetActive(true);
        }
    }
    AnimateBanner(engine().time().unscaledDeltaTime());

    // The panel counts as up only while its parents are active too. Comparing with panelShown_
    // catches the frame it appears, so the badge is decided once per showing.
    const bool panelUp = losePanel && losePanel->activeInHierarchy();
    if (panelUp && !panelShown_ && loseBadge) {
        loseBadge->SetActive(Beaten());
        badgeSeconds_ = 0;
    }
    panelShown_ = panelUp;
    if (panelUp && loseBadge && loseBadge->activeSelf()) {
        badgeSeconds_ += engine().time().unscaledDeltaTime();
        // Pulses between 0.92 and 1.08 of full size, 1.2 times a second.
        const float beat =
            1 + kBadgeBeat * std::sin(kBadgeBeatsPerSecond * 6.2831853f * badgeSeconds_);
        loseBadge->transform().SetLocalScale({beat, beat, 1});
        loseBadge->transform().SetLocalRotation(12.0f);
    }
}

// Grows the banner from 0.3 to full size in 0.3 s, holds it until 1.7 s and fades it out by 2.2 s;
// at 1.95 s alpha is 0.5. A last frame past 2.2 s would make alpha negative, hence the lower bound
// of 0. A negative bannerSeconds_ means no banner is playing.
void RecordWatch::AnimateBanner(float dt) {
    if (bannerSeconds_ < 0 || !banner) {
        return;
    }
    bannerSeconds_ += dt;
    const float t = bannerSeconds_;
    float scale = 1;
    float alpha = 1;
    if (t < kBannerInSeconds) {
        const float u = t / kBannerInSeconds;
        scale = 0.3f + 0.7f * u + 0.25f * std::sin(3.14159265f * u);
    } else if (t > kBannerSeconds - kBannerOutSeconds) {
        alpha = std::max(0.0f, (kBannerSeconds - t) / kBannerOutSeconds);
    }
    banner->transform().SetLocalScale({scale, scale, 1});
    Fade(*banner, alpha);
    if (t >= kBannerSeconds) {
        bannerSeconds_ = -1;
        banner->SetActive(false);
    }
}

// Writes the same alpha to the object and everything below it, replacing any alpha a child had of
// its own.
void RecordWatch::Fade(engine::GameObject& object, float alpha) {
    if (auto* sprite = object.GetComponent<engine::SpriteRenderer>()) {
        sprite->color.a = alpha;
    }
    if (auto* text = object.GetComponent<engine::TextMesh>()) {
        text->color.a = alpha;
    }
    for (std::size_t i = 0; i < object.childCount(); ++i) {
        Fade(object.child(i), alpha);
    }
}

}  // namespace field
