/*
 * Holds the fixed table that ties scores to launch gaps, speeds and scene moves, and answers two
 * lookups on it. The raw rows are turned into PaceRow values once, when the program's statics are
 * set up, and both lookups return pointers into that array or null. Both rely on the rows being in
 * ascending order of score.
 */
#include "field/PaceSchedule.h"

#include <algorithm>
#include <array>

namespace field {
namespace {

constexpr float kNone = -1;

struct RawRow {
    int score;
    float delay;
    float speed;
    std::string_view scene;
};

// Sorted by score; kNone leaves the speed alone.
constexpr std::array<RawRow, 46> kRows{{
    {0, 6.0f, kNone, ""},         {5, 3.0f, kNone, ""},   {25, 2.5f, kNone, ""},
    {50, 2.0f, kNone, ""},        {85, 1.5f, kNone, ""},  {100, 2.5f, 1.0f, ""},
    {120, 2.0f, kNone, ""},       {150, 1.8f, kNone, ""}, {185, 1.4f, kNone, ""},
    {200, 3.0f, 1.3f, "level_2"}, {225, 2.5f, kNone, ""}, {250, 2.0f, kNone, ""},
    {285, 1.5f, kNone, ""},       {300, 5.0f, 1.4f, ""},  {305, 2.5f, kNone, ""},
    {320, 1.5f, kNone, ""},       {327, 5.0f, kNone, ""}, {330, 1.5f, kNone, ""},
    {335, 3.0f, kNone, ""},       {350, 1.7f, kNone, ""}, {385, 1.35f, kNone, ""},
    {400, 4.0f, 1.6f, "level_3"}, {405, 3.0f, kNone, ""}, {425, 2.0f, kNone, ""},
    {450, 1.5f, kNone, ""},       {485, 1.3f, kNone, ""}, {500, 2.0f, kNone, ""},
    {525, 2.5f, kNone, ""},       {585, 2.0f, kNone, ""}, {600, 5.0f, 1.65f, "level_4"},
    {605, 1.5f, kNone, ""},       {650, 3.0f, kNone, ""}, {685, 2.0f, kNone, ""},
    {700, 4.0f, 1.65f, ""},       {705, 3.5f, kNone, ""}, {710, 3.0f, kNone, ""},
    {725, 2.0f, kNone, ""},       {750, 1.4f, kNone, ""}, {785, 2.0f, kNone, ""},
    {800, 2.5f, 1.8f, "level_5"}, {805, 1.5f, kNone, ""}, {810, 2.0f, kNone, ""},
    {825, 1.75f, kNone, ""},      {850, 1.4f, kNone, ""}, {915, 1.55f, kNone, ""},
    {1000, 0.0f, kNone, ""},
}};

constexpr int kEndingScore = 1000;
constexpr int kLastOfFirstRow = 4;

std::array<PaceRow, kRows.size()> BuildRows() {
    std::array<PaceRow, kRows.size()> rows{};
    for (std::size_t i = 0; i < kRows.size(); ++i) {
        const RawRow& raw = kRows[i];
        rows[i].score = raw.score;
        rows[i].delay = raw.delay;
        // Comparing floats for equality is sound here, since kNone is copied unchanged from the
        // same constant. The optional stays empty for such rows.
        if (raw.speed != kNone) {
            rows[i].speed = raw.speed;
        }
        rows[i].scene = raw.scene;
        rows[i].ending = raw.score == kEndingScore;
    }
    return rows;
}

// Never changed after it is built, so a returned row pointer stays valid for the rest of the run.
// Static initialisers in other source files must not count on it being filled yet.
const std::array<PaceRow, kRows.size()> kSchedule = BuildRows();

}  // namespace

const PaceRow* FindPaceRow(int score) {
    // Without this case a score of 3 would find the row for 5 below and return null.
    if (score >= 0 && score <= kLastOfFirstRow) {
        return &kSchedule.front();
    }
    // Finds the first row at or above the score, then accepts only an exact match: 50 gives its
    // row, while 26 also lands on 50 and gives null. The end test must come first, as a score
    // above 1000 has no row to read.
    auto it = std::lower_bound(kSchedule.begin(), kSchedule.end(), score,
                               [](const PaceRow& row, int s) { return row.score < s; });
    return it != kSchedule.end() && it->score == score ? &*it : nullptr;
}

const PaceRow* NextSceneRowAfter(int score) {
    for (const PaceRow& row : kSchedule) {
        // The comparison is strict, so at 200 the answer is the row for 400, not the one just
        // reached. From 800 on there is none.
        if (row.score > score && !row.scene.empty()) {
            return &row;
        }
    }
    return nullptr;
}

}  // namespace field
