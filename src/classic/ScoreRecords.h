#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace classic {

// One record of a score-keyed line file: `score& line&` plus one character after each "&".
struct ScoreRecord {
    int score = 0;
    std::string line;  // UTF-8
};

// Highest score a record may carry (the lines are indexed 0..kMaxRecordScore).
inline constexpr int kMaxRecordScore = 999;

// Reads the records of `text` (UTF-8; a leading byte-order mark is skipped, bytes that are not
// UTF-8 read as U+FFFD) in order. Characters are code points, so "the character after &" is one
// character whatever its encoded length. A record cut short, or one whose score is not a
// decimal integer in 0..kMaxRecordScore, ends the reading: the records before it are returned.
std::vector<ScoreRecord> ReadScoreRecords(std::string_view text);

}  // namespace classic
