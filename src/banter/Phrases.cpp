/*
 * Picks which line is spoken and keeps one on screen at a time. Update compares the score with the
 * last one it saw and starts records and scripted exchanges from it, while item events come in
 * from outside through the two-argument Say. Both paths end in Show, which swaps the balloon, sets
 * the text and stamps `time`. That stamp is the shared state behind all pacing: IsIdle reads it to
 * let polite lines through, and Dialog reads it to space its turns. Start has to bind the child
 * objects before a line can be seen.
 */
#include "banter/Phrases.h"

#include <array>
#include <string_view>

#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Services.h"
#include "engine/Store.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "localization/Localization.h"
#include "state/DayRun.h"
#include "state/Stats.h"

namespace banter {
namespace {

constexpr int kEmotionDraws = 4000;  // one chance in this many per idle frame
// Any value from 0 to kEmotionDraws - 1 gives the same odds; one outside that range would silence
// the exclamations.
constexpr int kEmotionHit = 5;
constexpr int kQuietScores = 5;  // no exclamations this early in a run

// Scores that start an exchange; an empty scene means any scene.
struct Milestone {
    // Matched by equality, so a score that jumps from 99 to 101 skips the exchange at 100.
    int score;
    std::string_view scene;
    int row;
};
constexpr std::array<Milestone, 11> kMilestones{{
    {3, "", 0},
    {100, "", 1},
    {200, "level_2", 2},
    {300, "", 3},
    {400, "level_3", 4},
    {550, "", 5},
    {600, "level_4", 6},
    {800, "level_5", 7},
    {850, "", 8},
    {900, "", 9},
    {910, "", 10},
}};

// Row of `fallenEgg` for a scene; scenes outside the five levels use the first.
int FallenEggRow(std::string_view scene) {
    // The order is that of the rows in `fallenEgg`: "level_3" is index 2 and so row 2.
    constexpr std::array<std::string_view, 5> kLevels{"level_1", "level_2", "level_3", "level_4",
                                                      "level_5"};
    for (std::size_t i = 0; i < kLevels.size(); ++i) {
        if (scene == kLevels[i]) {
            return int(i);
        }
    }
    return 0;
}

}  // namespace

Phrases::Phrases() {
    // Fills the tables before Start runs, so the line arrays are not blank until the language is
    // known.
    UseCatalogue(RussianCatalogue());
}

void Phrases::UseCatalogue(const PhraseCatalogue& catalogue) {
    dialogs = catalogue.dialogs;
    newBomb = catalogue.newBomb;
    newLightning = catalogue.newLightning;
    newHeart = catalogue.newHeart;
    newGlue = catalogue.newGlue;
    pickedBomb = catalogue.pickedBomb;
    pickedLightning = catalogue.pickedLightning;
    pickedHeart = catalogue.pickedHeart;
    pickedGlue = catalogue.pickedGlue;
    fallenBomb = catalogue.fallenBomb;
    fallenLightning = catalogue.fallenLightning;
    fallenHeart = catalogue.fallenHeart;
    fallenGlue = catalogue.fallenGlue;
    fallenEgg = catalogue.fallenEgg;
    emotion = catalogue.emotion;
}

void Phrases::Start() {
    phrasePlayer = PhrasePlayer::Instance(engine());
    russian_ = GameStats::IsRussianLanguage(GameStats::Localization::DetectLanguage(engine()));
    if (!russian_) {
        UseCatalogue(EnglishCatalogue());
    }
    engine::GameObject& self = gameObject();
    // Only logged: a missing child leaves its reference null, and the code below works without
    // that balloon or text.
    if (self.childCount() < 4) {
        engine().log().Error("Phrases needs four children: three balloons and the text");
    }
    auto childAt = [&self](std::size_t index) -> engine::GameObject* {
        return index < self.childCount() ? &self.child(index) : nullptr;
    };
    wolfBaloon = childAt(0);
    rabbitBaloon = childAt(1);
    roboRabbitBaloon = childAt(2);
    engine::GameObject* text = childAt(3);
    phrase = text ? text->GetComponent<engine::TextMesh>() : nullptr;
    // Makes the component idle as soon as the real clock is past zero, so the first line need not
    // wait out timeOut.
    time = -timeOut;
}

float Phrases::Now() const {
    return engine().time().realtimeSinceStartup();
}

bool Phrases::IsIdle() const {
    // Strictly more than timeOut, so at exactly 1.5 seconds a line still counts as up, although
    // Dialog may already go on.
    return Now() - time > timeOut;
}

void Phrases::Update() {
    // While paused, the current line stays up and the score is not compared; a change is picked up
    // on the first running frame.
    if (engine().time().timeScale() == 0) {
        return;
    }
    if (IsIdle()) {
        if (engine::TextMesh* text = phrase.get()) {
            text->text.clear();
        }
        HideBalloons();
        // Drawn once per idle frame, so the rate follows the frame rate: at 60 frames a second,
        // about one hit in 67 idle seconds.
        if (engine().random().Range(0, kEmotionDraws) == kEmotionHit) {
            Emotion();
        }
    }
    const int score = GameStats::Stats::Of(engine()).scores;
    // Everything below runs once per score change, which keeps a milestone from restarting its
    // exchange on every frame the score stays there.
    if (score == scores) {
        return;
    }
    engine::Store& store = engine().store();
    const char* best = GameStats::BestScoreKey(GameStats::Stats::Of(engine()));
    if (score > store.GetInt(best, 0)) {
        // Asked before RaiseInt stores the score, because afterwards a first game could not be
        // told from a beaten record.
        if (store.HasKey(best)) {
            Record();
        } else {
            // The very first game on this device: nothing to beat yet.
            isRecord = true;
        }
        store.RaiseInt(best, score);
    }
    const std::string& scene = engine().world().activeScene().name;
    // If Record() has just spoken, the exchange still starts, but its first turn waits until that
    // line has had its time.
    for (const Milestone& milestone : kMilestones) {
        if (milestone.score == score && (milestone.scene.empty() || milestone.scene == scene)) {
            StartRoutine(Dialog(milestone.row));
        }
    }
    scores = score;
}

void Phrases::Emotion() {
    if (GameStats::Stats::Of(engine()).scores <= kQuietScores) {
        return;
    }
    SayAny(emotion, Speaker::Wolf);
}

void Phrases::Record() {
    // A busy moment leaves isRecord false, so the next score above the stored best tries again;
    // once spoken, it stays quiet for the life of this component.
    if (isRecord || !IsIdle()) {
        return;
    }
    Say(std::string(russian_ ? kRussianRecordLine : kEnglishRecordLine), Speaker::Rabbit);
    isRecord = true;
}

engine::Routine Phrases::Dialog(int row) {
    if (row < 0 || row >= int(dialogs.size())) {
        co_return;
    }
    for (std::size_t turn = 0; turn < dialogs[row].size(); ++turn) {
        // Game-clock waits: a paused game holds the exchange; a fast one re-checks the rest.
        for (float elapsed = Now() - time; elapsed < timeOut; elapsed = Now() - time) {
            co_await engine::WaitSeconds(timeOut - elapsed);
        }
        const std::string& line = dialogs[row][turn];
        // A blank turn shows nothing and leaves `time` alone, so the next turn follows without a
        // further wait; speakers go by turn number and do not shift.
        if (!line.empty()) {
            Say(line, turn % 2 == 0 ? Speaker::Wolf : Speaker::Rabbit);
        }
    }
}

void Phrases::Say(ItemEvent event, GameStats::ItemKind kind) {
    using GameStats::ItemKind;
    switch (event) {
        case ItemEvent::Launched:
            switch (kind) {
                case ItemKind::Bomb:
                    return SayNew(isNewBomb, newBomb);
                case ItemKind::Lightning:
                    return SayNew(isNewLightning, newLightning);
                case ItemKind::Heart:
                    return SayNew(isNewHeart, newHeart);
                case ItemKind::Glue:
                    return SayNew(isNewGlue, newGlue);
                case ItemKind::Egg:
                    return;
            }
            return;
        case ItemEvent::Picked:
            // A caught hazard cuts in at once; a caught bonus waits for quiet.
            switch (kind) {
                case ItemKind::Bomb:
                    return SayAny(pickedBomb, Speaker::Wolf);
                case ItemKind::Lightning:
                    return SayAny(pickedLightning, Speaker::Wolf);
                case ItemKind::Glue:
                    return SayWhenIdle(1, pickedGlue);
                case ItemKind::Heart:
                    return SayWhenIdle(1, pickedHeart);
                case ItemKind::Egg:
                    return;
            }
            return;
        case ItemEvent::Fallen:
            // The first argument is the odds: 15 means one fall in fifteen may get a remark, 2
            // means every other one on average.
            switch (kind) {
                case ItemKind::Bomb:
                    return SayWhenIdle(15, fallenBomb);
                case ItemKind::Lightning:
                    return SayWhenIdle(15, fallenLightning);
                case ItemKind::Glue:
                    return SayWhenIdle(2, fallenGlue);
                case ItemKind::Heart:
                    return SayWhenIdle(2, fallenHeart);
                case ItemKind::Egg:
                    return SayFallenEgg();
            }
            return;
    }
}

void Phrases::SayFallenEgg() {
    const int row = FallenEggRow(engine().world().activeScene().name);
    // The laboratory and the factory have no rabbit remarks, only the wolf's own.
    const int column = row >= 3 ? engine().random().Range(6, 12) : engine().random().Range(0, 12);
    const std::string& line = fallenEgg[std::size_t(row)][std::size_t(column)];
    Show(line, column < 6 ? rabbitBaloon : wolfBaloon);
    // The line is in at most one speaker's map, so one recording plays at most.
    if (PhrasePlayer* voice = Voice()) {
        voice->PlayWolfPhrase(line);
        voice->PlayRabbitPhrase(line);
    }
}

void Phrases::SayNew(bool& said, const PhraseList6& lines) {
    // The flag is set only after speaking, so a launch during another line does not use up the
    // introduction; the next launch of that kind tries again.
    if (said || !IsIdle()) {
        return;
    }
    SayAny(lines, Speaker::Rabbit);
    said = true;
}

void Phrases::SayWhenIdle(int chanceOutOf, const PhraseList6& lines) {
    if (chanceOutOf > 1 && engine().random().Range(0, chanceOutOf) != 0) {
        return;
    }
    if (IsIdle()) {
        SayAny(lines, Speaker::Wolf);
    }
}

void Phrases::SayAny(std::span<const std::string> lines, Speaker speaker) {
    // An empty list has no valid index to draw.
    if (lines.empty()) {
        return;
    }
    Say(lines[std::size_t(engine().random().Range(0, int(lines.size())))], speaker);
}

void Phrases::Say(const std::string& line, Speaker speaker) {
    Show(line, speaker == Speaker::Wolf ? wolfBaloon : rabbitBaloon);
    if (PhrasePlayer* voice = Voice()) {
        if (speaker == Speaker::Wolf) {
            voice->PlayWolfPhrase(line);
        } else {
            voice->PlayRabbitPhrase(line);
        }
    }
}

void Phrases::Show(const std::string& line, const engine::ObjectRef& balloon) {
    if (engine::GameObject* shown = balloon.get()) {
        Activate(*shown);
    } else {
        // Without a balloon the previous speaker's must still go, or the new text would appear
        // beside the wrong one.
        HideBalloons();
    }
    if (engine::TextMesh* text = phrase.get()) {
        text->text = line;
    }
    // Stamped even when balloon or text is missing, so pacing stays the same.
    time = Now();
}

void Phrases::Activate(engine::GameObject& balloon) {
    HideBalloons();
    engine::GameObject* shown = &balloon;
    // Falls back to the ordinary rabbit balloon when the robot's is absent.
    if (shown == rabbitBaloon.get() && roboRabbitBaloon &&
        engine().world().activeScene().name == "level_5") {
        shown = roboRabbitBaloon.get();
    }
    shown->SetActive(true);
    engine::TextMesh* text = phrase.get();
    if (!text) {
        return;
    }
    // Chosen after the swap, so the offset fits the balloon really shown. With the default
    // offsets, a rabbit balloon centred at (2, 1) puts the text at (2.22, 1), a wolf's at (2,
    // 1.27). The text keeps its own depth.
    const engine::Vec2 offset = shown == wolfBaloon.get()         ? wolfTextOffset
                                : shown == roboRabbitBaloon.get() ? roboRabbitTextOffset
                                                                  : rabbitTextOffset;
    const engine::Vec3 centre = shown->transform().position();
    const float depth = text->transform().position().z;
    text->transform().SetPosition({centre.x + offset.x, centre.y + offset.y, depth});
}

void Phrases::HideBalloons() {
    for (const engine::ObjectRef* balloon : {&wolfBaloon, &rabbitBaloon, &roboRabbitBaloon}) {
        // Runs on every idle frame, so balloons already hidden are left untouched.
        if (engine::GameObject* b = balloon->get(); b && b->activeSelf()) {
            b->SetActive(false);
        }
    }
}

PhrasePlayer* Phrases::Voice() {
    // Fetches the player again if the held one is gone; the result can still be null, which is why
    // callers test it.
    if (!phrasePlayer) {
        phrasePlayer = PhrasePlayer::Instance(engine());
    }
    return phrasePlayer.get();
}

}  // namespace banter
