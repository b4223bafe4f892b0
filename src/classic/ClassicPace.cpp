/*
 * Looks up what changes in the launcher's pace at a given score. The opening range and the ending
 * are decided first, then the table is searched for an exact match, so a score between rows yields
 * nothing. The function keeps no state; carrying a delay or speed on from one row to the next is
 * up to the caller.
 */
#include "classic/ClassicPace.h"

namespace classic {
namespace {

struct Row {
    int score;
    float delay;
    float speed;               // 0 = the row sets no speed
    int levelChangeUpToIndex;  // see PaceRow
};

constexpr float kNoSpeed = 0;

// Every row above the opening one, by score.
constexpr Row kRows[] = {
    {5, 3.0f, kNoSpeed, -1},   {25, 2.5f, kNoSpeed, -1},   {50, 2.0f, kNoSpeed, -1},
    {85, 1.5f, kNoSpeed, -1},  {100, 2.5f, 1.0f, -1},      {120, 2.0f, kNoSpeed, -1},
    {150, 1.8f, kNoSpeed, -1}, {185, 1.4f, kNoSpeed, -1},  {200, 3.0f, 1.3f, 0},
    {225, 2.5f, kNoSpeed, -1}, {250, 2.0f, kNoSpeed, -1},  {285, 1.5f, kNoSpeed, -1},
    {300, 5.0f, 1.4f, -1},     {305, 2.5f, kNoSpeed, -1},  {320, 1.5f, kNoSpeed, -1},
    {327, 5.0f, kNoSpeed, -1}, {330, 1.5f, kNoSpeed, -1},  {335, 3.0f, kNoSpeed, -1},
    {350, 1.7f, kNoSpeed, -1}, {385, 1.35f, kNoSpeed, -1}, {400, 4.0f, 1.6f, 1},
    {405, 3.0f, kNoSpeed, -1}, {425, 2.0f, kNoSpeed, -1},  {450, 1.5f, kNoSpeed, -1},
    {485, 1.3f, kNoSpeed, -1}, {500, 2.0f, kNoSpeed, -1},  {525, 2.5f, kNoSpeed, -1},
    {585, 2.0f, kNoSpeed, -1}, {600, 5.0f, 1.65f, 2},      {605, 1.5f, kNoSpeed, -1},
    {650, 3.0f, kNoSpeed, -1}, {685, 2.0f, kNoSpeed, -1},  {700, 4.0f, 1.65f, -1},
    {705, 3.5f, kNoSpeed, -1}, {710, 3.0f, kNoSpeed, -1},  {725, 2.0f, kNoSpeed, -1},
    {750, 1.4f, kNoSpeed, -1}, {785, 2.0f, kNoSpeed, -1},  {800, 2.5f, 1.8f, 3},
    {805, 1.5f, kNoSpeed, -1}, {810, 2.0f, kNoSpeed, -1},  {825, 1.75f, kNoSpeed, -1},
    {850, 1.4f, kNoSpeed, -1}, {915, 1.55f, kNoSpeed, -1},
};

// Inclusive, so the opening row covers scores up to 4 and the table takes over at 5.
constexpr int kOpeningUpTo = 4;
constexpr float kOpeningDelay = 6.0f;
constexpr float kTestOpeningDelay = 0.3f;
constexpr float kTestFirstRowDelay = 1.0f;
constexpr int kEndingScore = 1000;

}  // namespace

std::optional<PaceRow> PaceRowFor(int score, PaceVariant variant) {
    const bool test = variant == PaceVariant::Test;
    PaceRow row;
    if (score <= kOpeningUpTo) {
        row.delay = test ? kTestOpeningDelay : kOpeningDelay;
        row.forceTimeScaleOne = test;
        return row;
    }
    // The ending row leaves delay and speed unset, so it changes neither.
    if (score == kEndingScore) {
        row.ending = true;
        return row;
    }
    for (const Row& r : kRows) {
        if (r.score != score) {
            continue;
        }
        // The test variant differs from the table at score 5 alone, where the delay is 1.0 instead
        // of 3.0.
        row.delay = test && score == 5 ? kTestFirstRowDelay : r.delay;
        // The level index is copied only together with a speed. Score 200 gives delay 3.0, speed
        // 1.3 and index 0; score 225 gives delay 2.5, no speed and the default index of -1.
        if (r.speed != kNoSpeed) {
            row.speed = r.speed;
            row.levelChangeUpToIndex = r.levelChangeUpToIndex;
        }
        return row;
    }
    return std::nullopt;
}

}  // namespace classic
