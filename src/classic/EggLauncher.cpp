/*
 * Drives a device level from the score and the game clock. Each Update that is not held may launch
 * an item, applies the pace row for the score and, when the score has changed, offers the rabbit
 * and may prepare the next level. Launched items come from deadEggs, which KillEgg fills, or are
 * instantiated when no finished one of that kind is there. The field delta links the pace to the
 * fades: ApplyPace sets it negative, and FadeOut acts on that in a later Update.
 */
#include "classic/EggLauncher.h"

#include <cstdio>

#include "classic/Levels.h"
#include "classic/Messages.h"
#include "engine/Log.h"
#include "engine/Movie.h"
#include "engine/Random.h"
#include "engine/Services.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "localization/Localization.h"
#include "state/SoundPlayer.h"
#include "state/Stats.h"

namespace classic {
namespace {

using GameStats::Stats;

constexpr const char* kAntiTag = "Anti";
constexpr const char* kCloneSuffix = "(Clone)";
constexpr int kChutes = 4;
constexpr float kHeldTimeScale = 0.1f;
constexpr float kFadeInUntil = 0.015f;
constexpr float kFadeInGrowth = 0.005f;  // per real second
constexpr float kFadeOutRate = 2.5f;     // alpha per real second
constexpr float kFadeOutLoadAlpha = 0.55f;
constexpr float kStartFadeOut = -1;
constexpr int kEndingScoreShown = 1001;

// Game A bars one chute by the misses so far.
int BarredChute(int fouls) {
    switch (fouls) {
        case 0:
            return 0;
        case 1:
            return 1;
        case 2:
            return 3;
        default:
            return 2;
    }
}

// An item's kind is told by its name alone, which must be exactly the template's name plus the
// suffix. For a template "Egg", "Egg(Clone)" matches, while "EggRed(Clone)" fails on its length.
bool IsCloneOf(const engine::GameObject& item, const engine::GameObject& original) {
    const std::string& name = item.name();
    const std::string& base = original.name();
    const std::size_t suffix = std::char_traits<char>::length(kCloneSuffix);
    return name.size() == base.size() + suffix && name.compare(0, base.size(), base) == 0 &&
           name.compare(base.size(), suffix, kCloneSuffix) == 0;
}

// An "Anti" item rolls by its first child, so its player is looked for there and not on the item
// itself.
engine::Animation* RollPlayerOf(engine::GameObject& item, bool anti) {
    if (!anti) {
        return item.GetComponent<engine::Animation>();
    }
    return item.childCount() > 0 ? item.child(0).GetComponent<engine::Animation>() : nullptr;
}

}  // namespace

void EggLauncher::Awake() {
    anims.assign(eggs.size(), {});
    for (std::size_t i = 0; i < eggs.size(); ++i) {
        if (engine::GameObject* original = eggs[i].get()) {
            anims[i] = RollPlayerOf(*original, original->tag() == kAntiTag);
        }
    }
    if (!isTest()) {
        rect = gameObject().GetComponent<engine::SpriteRenderer>();
        if (rect) {
            rect->SetEnabled(true);
        }
    }
    delta = 0.001f;
    if (!isTest()) {
        engine().log().Debug("!!!");
    }
}

void EggLauncher::PrepareNextLevel() {
    // Its pictures are made while this level ends, so the change shows at once.
    const engine::Scene& scene = engine().world().activeScene();
    // One attempt per build index, although Update may ask again at each new score near the
    // level's end.
    if (preparedAfter_ == scene.buildIndex) {
        return;
    }
    preparedAfter_ = scene.buildIndex;
    const auto& levels = engine().world().roster(scene.roster);
    // The last level has no successor: in a roster of five, index 3 prepares entry 4 and index 4
    // prepares nothing.
    if (scene.buildIndex >= 0 && std::size_t(scene.buildIndex) + 1 < levels.size()) {
        engine().PrepareScene(scene.roster + "/" + levels[std::size_t(scene.buildIndex) + 1].name);
    }
}

void EggLauncher::Update() {
    auto& clock = engine().time();
    if (!isTest()) {
        FadeIn();
        char speed[32];
        std::snprintf(speed, sizeof speed, "%g",
                      static_cast<double>(Stats::Of(engine()).gameSpeed));
        engine().log().Debug(speed);
    }
    // A held game gets no launch, pace or fade-out. FadeIn has already run above, on real time, so
    // the overlay still clears while the game is held.
    if (Stats::Of(engine()).gameSpeed == 0 || clock.timeScale() <= kHeldTimeScale) {
        return;
    }
    if (!isTest()) {
        engine().log().Debug("!!!");
        FadeOut();
    }
    PutEgg();
    ApplyPace();
    // The rabbit drops in at the scores the localization's phrase table names.
    if (Stats::Of(engine()).scores != seenScores_) {
        // Starting from -1, this also lets the first free update through at score 0. ApplyPace
        // comes earlier, so a score changed by Ending is seen in the same update.
        seenScores_ = Stats::Of(engine()).scores;
        PutRabbit();
        if (!isTest() && Stats::Of(engine()).scores % kScoresPerLevel >=
                             kScoresPerLevel - kPrepareNextLevelScores) {
            PrepareNextLevel();
        }
    }
}

void EggLauncher::ApplyPace() {
    // Asked on each free update and not only on a new score, so while a row with a speed applies,
    // a time scale set elsewhere is overwritten.
    const std::optional<PaceRow> row = PaceRowFor(Stats::Of(engine()).scores, variant_);
    if (!row) {
        return;
    }
    if (row->ending) {
        Ending();
        return;
    }
    if (row->delay) {
        delay = *row->delay;
    }
    if (row->forceTimeScaleOne) {
        engine().time().SetTimeScale(1);
    }
    if (!row->speed) {
        return;
    }
    if (row->levelChangeUpToIndex < 0) {
        SetSpeed(*row->speed);
        return;
    }
    // With a limit of 2, levels 0 to 2 take the speed and start the change, while level 3 takes
    // neither. The row's delay has been applied above in either case.
    if (engine().world().activeScene().buildIndex <= row->levelChangeUpToIndex) {
        SetSpeed(*row->speed);
        delta = kStartFadeOut;
    }
}

void EggLauncher::SetSpeed(float speed) {
    engine().time().SetTimeScale(speed);
    Stats::Of(engine()).gameSpeed = speed;
}

void EggLauncher::Ending() {
    Stats::Of(engine()).scores = kEndingScoreShown;
    if (engine::GameObject* pause = engine().world().Find("Pause_ButtonOff")) {
        pause->SendMessage(PauseMessages::OnPointerDown);
    }
    engine().movie().Play("Clip.mp4", engine::Color{0, 0, 0, 1});
}

int EggLauncher::DrawChute() {
    auto& random = engine().random();
    int chute = random.Range(0, kChutes);
    // Game A draws again until the barred chute is avoided, which leaves the other three equally
    // likely. With two misses chute 3 is barred, so the result is 0, 1 or 2.
    if (Stats::Of(engine()).isGameModeA) {
        const int barred = BarredChute(Stats::Of(engine()).fouls);
        while (chute == barred) {
            chute = random.Range(0, kChutes);
        }
    }
    return chute;
}

engine::GameObject* EggLauncher::TakeFromPool(std::size_t index) {
    const engine::GameObject* original = eggs[index].get();
    if (!original) {
        return nullptr;
    }
    for (engine::ObjectRef& slot : deadEggs) {
        engine::GameObject* item = slot.get();
        if (item && IsCloneOf(*item, *original)) {
            // The slot is emptied so that the same item cannot be launched twice; from here on the
            // caller has to switch it on.
            slot = {};
            return item;
        }
    }
    return nullptr;
}

// Changes the template's own player, so it has to run before Instantiate. A chute without a clip
// leaves the template with its previous one.
void EggLauncher::SetRollClip(std::size_t templateIndex, int chute) {
    if (templateIndex < anims.size() && anims[templateIndex] &&
        static_cast<std::size_t>(chute) < clips.size()) {
        anims[templateIndex]->clip = clips[std::size_t(chute)];
    }
}

void EggLauncher::PutEgg() {
    auto& clock = engine().time();
    // The wait is measured from the last launch: with a delay of 6 and a launch at 10, the next
    // can come at 16.
    if (clock.timeScale() == 0 || clock.time() - time < delay || eggs.empty()) {
        return;
    }
    const int r = engine().random().Range(0, static_cast<int>(eggs.size()));
    engine::GameObject* original = eggs[std::size_t(r)].get();
    if (!original) {
        // An empty template uses up its turn, so the next draw waits the full delay.
        time = clock.time();
        return;
    }
    // Hazards draw their chutes in PutAnti, where game A's barred chute does not apply.
    if (original->tag() == kAntiTag) {
        PutAnti(r);
        time = clock.time();
        return;
    }
    const int c = DrawChute();
    const engine::AnimationClipRef clip =
        std::size_t(c) < clips.size() ? clips[std::size_t(c)] : engine::AnimationClipRef{};
    if (engine::GameObject* item = TakeFromPool(std::size_t(r))) {
        engine::Animation* player = item->GetComponent<engine::Animation>();
        if (Stats::Of(engine()).isGameModeA) {
            if (player) {
                player->clip = clip;
            }
            item->SetActive(true);
        } else {
            // Here the item wakes with its previous launch's clip, and the drawn one is set
            // afterwards; ChuteRoll starts the named roll on the first frame after the launch.
            item->SetActive(true);
            if (player) {
                player->clip = clip;
            }
        }
        // Resets the reused item to its whole form and arms it again for this launch.
        item->SendMessage(ItemMessages::Awake);
    } else {
        SetRollClip(std::size_t(r), c);
        engine().world().Instantiate(*original);
    }
    time = clock.time();
}

void EggLauncher::PutAnti(int randObject) {
    auto& random = engine().random();
    bool taken[kChutes] = {false, false, false, false};
    // The upper bound is exclusive, so outside game A one or two hazards come.
    const int count = Stats::Of(engine()).isGameModeA ? 1 : random.Range(1, 3);
    engine::GameObject* original = eggs[std::size_t(randObject)].get();
    for (int n = 0; n < count && original; ++n) {
        int c = random.Range(0, kChutes);
        // Two hazards of one launch never share a chute. At most one of the four is taken when
        // this loop runs, so a free one remains to be drawn.
        while (taken[c]) {
            c = random.Range(0, kChutes);
        }
        if (engine::GameObject* item = TakeFromPool(std::size_t(randObject))) {
            item->SetActive(true);
            if (item->childCount() > 0) {
                engine::GameObject& moving = item->child(0);
                // The message goes to the moving child, because the bomb's component sits there
                // and not on the item.
                moving.SendMessage(ItemMessages::Awake);
                if (auto* player = moving.GetComponent<engine::Animation>();
                    player && std::size_t(c) < clips.size()) {
                    player->clip = clips[std::size_t(c)];
                }
            }
        } else {
            SetRollClip(std::size_t(randObject), c);
            engine().world().Instantiate(*original);
        }
        taken[c] = true;
    }
}

// Puts the item in the first empty slot. If all the slots are full it stays switched off and is
// not reused.
void EggLauncher::KillEgg(engine::GameObject& egg) {
    egg.SetActive(false);
    for (engine::ObjectRef& slot : deadEggs) {
        if (!slot) {
            slot = &egg;
            return;
        }
    }
}

void EggLauncher::PutRabbit() {
    const int scores = Stats::Of(engine()).scores;
    // The rabbit comes only at a score above that of its last visit, so a score that falls back
    // and climbs again does not bring it twice.
    if (rabbitScores >= scores || !GameStats::Localization::Of(engine()).phrases.contains(scores) ||
        !rabbit) {
        return;
    }
    engine().world().Instantiate(*rabbit);
    rabbitScores = scores;
}

void EggLauncher::FadeIn() {
    // From 0.001, growing by 0.005 a second, delta passes 0.015 after about 2.8 real seconds, and
    // the fade-in is then idle.
    if (delta > kFadeInUntil) {
        return;
    }
    delta += engine().time().unscaledDeltaTime() * kFadeInGrowth;
    if (!rect) {
        return;
    }
    engine::Color colour = rect->color;
    const float alpha = colour.a - delta;
    if (alpha > 0) {
        colour.a = alpha;
        rect->color = colour;
    } else {
        rect->SetEnabled(false);
    }
}

void EggLauncher::FadeOut() {
    if (delta > 0) {
        return;
    }
    GameStats::SoundPlayer::PlaySound(engine(), "Win");
    if (rect) {
        rect->SetEnabled(true);
    }
    delta = engine().time().unscaledDeltaTime() * -kFadeOutRate;
    // Without an overlay the alpha counts as 1, which is above the load threshold, so the branch
    // that writes to rect is not entered with a null one. Delta is negative here, so subtracting
    // it raises the alpha.
    const float alpha = rect ? rect->color.a : 1.0f;
    if (alpha < kFadeOutLoadAlpha) {
        rect->color.a = alpha - delta;
        return;
    }
    engine().world().LoadScene(engine().world().activeScene().buildIndex + 1);
}

}  // namespace classic
