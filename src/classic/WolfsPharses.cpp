/*
 * Picks a language's phrase asset at Start and files its lines by score, so that a score is the
 * index of its line. Update watches the score in Stats and, on a change, starts a routine that
 * shows the line, waits and hides it again. Hiding is done by scaling the object to zero.
 */
#include "classic/WolfsPharses.h"

#include "classic/ScoreRecords.h"
#include "engine/Services.h"
#include "localization/Localization.h"
#include "state/Stats.h"

namespace classic {
namespace {

constexpr float kShowSeconds = 5.0f;

}  // namespace

void WolfsPharses::Start() {
    const bool russian =
        GameStats::IsRussianLanguage(GameStats::Localization::DetectLanguage(engine()));
    const engine::TextAssetRef& asset = russian || !phrasesAssetEN ? phrasesAsset : phrasesAssetEN;
    if (asset) {
        for (ScoreRecord& record : ReadScoreRecords(asset->text)) {
            phrases[std::size_t(record.score)] = std::move(record.line);
        }
    }
    balloon = gameObject().childCount() > 0 ? gameObject().child(0).GetComponent<engine::TextMesh>()
                                            : nullptr;
    SetShown(false);
}

void WolfsPharses::Update() {
    const int scores = GameStats::Stats::Of(engine()).scores;
    // With currentScores at 0 beforehand, opening at score 120 counts as a change on the first
    // Update, while opening at 0 shows nothing.
    if (scores != currentScores) {
        currentScores = scores;
        StartRoutine(ShowPhrase(scores));
    }
}

engine::Routine WolfsPharses::ShowPhrase(int scores) {
    if (scores >= 0 && scores < kLines && !phrases[std::size_t(scores)].empty()) {
        if (balloon) {
            balloon->text = phrases[std::size_t(scores)];
        }
        SetShown(true);
        co_await engine::WaitSeconds(kShowSeconds);
        SetShown(false);
        co_return;
    }
    co_await engine::NextFrame();
}

void WolfsPharses::SetShown(bool shown) {
    const float s = shown ? 1.0f : 0.0f;
    transform().SetLocalScale({s, s, s});
}

}  // namespace classic
