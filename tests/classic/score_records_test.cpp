// The reader of the wolf's score-keyed line files.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "classic/ScoreRecords.h"

namespace {

using classic::ReadScoreRecords;
using classic::ScoreRecord;

struct Case {
    const char* what;
    std::string text;
    std::vector<std::pair<int, std::string>> expected;
};

std::vector<std::pair<int, std::string>> Pairs(const std::vector<ScoreRecord>& records) {
    std::vector<std::pair<int, std::string>> out;
    for (const auto& r : records) {
        out.emplace_back(r.score, r.line);
    }
    return out;
}

TEST(ScoreRecords, ReadsRecordsAndStopsAtTheFirstBadOne) {
    const std::vector<Case> cases = {
        {"line feeds", "1& Go!&\n5& Five.&\n", {{1, "Go!"}, {5, "Five."}}},
        // The skipped character is the carriage return; the line feed is white space before
        // the next score.
        {"carriage returns", "1& Go!&\r\n5& Five.&\r\n", {{1, "Go!"}, {5, "Five."}}},
        {"no break after the last", "7& Seven&", {{7, "Seven"}}},
        {"white space around the score", "  12 \t& twelve&\n", {{12, "twelve"}}},
        {"a line keeps its own spaces", "3&  two spaces  &\n", {{3, " two spaces  "}}},
        {"a later score again", "4& a&\n4& b&\n", {{4, "a"}, {4, "b"}}},
        {"byte-order mark",
         "\xEF\xBB\xBF"
         "2& two&\n",
         {{2, "two"}}},
        // One character after "&", however many bytes it takes.
        {"a wide character after &", "9&\xD0\x96Жук&\n", {{9, "Жук"}}},
        {"Cyrillic lines", "200& Двести! Кто молодец?&\n", {{200, "Двести! Кто молодец?"}}},
        {"cut short in the line", "1& ok&\n2& no end", {{1, "ok"}}},
        {"cut short after the score", "1& ok&\n2&", {{1, "ok"}}},
        {"cut short in the score", "1& ok&\n25", {{1, "ok"}}},
        {"a trailing blank line", "1& ok&\n\n", {{1, "ok"}}},
        {"score not a number", "1& ok&\nten& no&\n3& never&\n", {{1, "ok"}}},
        {"score with a fraction", "1.5& no&\n", {}},
        {"negative score", "-1& no&\n", {}},
        {"score past the table", "1000& no&\n", {}},
        {"huge score", "99999999999999999999& no&\n", {}},
        {"empty score", "& no&\n", {}},
        {"highest score", "999& last&\n", {{999, "last"}}},
        {"empty text", "", {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Pairs(ReadScoreRecords(c.text)), c.expected) << c.what;
    }
}

TEST(ScoreRecords, BytesThatAreNotUtf8ReadAsReplacementCharacters) {
    // A stray continuation byte as the skipped character, an overlong form inside the line.
    const auto records = ReadScoreRecords(
        "1&\x80"
        "a\xC0\xAF"
        "b&\n");
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].line,
              "a\xEF\xBF\xBD\xEF\xBF\xBD"
              "b");
}

// Whatever the bytes, the reader ends, keeps scores in range and lines free of "&".
TEST(ScoreRecords, RandomTextNeverBreaksTheReader) {
    std::mt19937 random(20240611);
    const std::string alphabet = "0123456789&& \r\n\t-+x\xD0\x96\xC0\x80\xFF";
    for (int round = 0; round < 3000; ++round) {
        std::string text;
        const int length = int(random() % 80);
        for (int i = 0; i < length; ++i) {
            text.push_back(alphabet[random() % alphabet.size()]);
        }
        for (const ScoreRecord& r : ReadScoreRecords(text)) {
            ASSERT_GE(r.score, 0) << text;
            ASSERT_LE(r.score, classic::kMaxRecordScore) << text;
            ASSERT_EQ(r.line.find('&'), std::string::npos) << text;
        }
    }
}

std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The device's wolf lines: enough of them, every record read, the same scores in both
// languages so an English player hears the wolf as often as a Russian one.
TEST(ScoreRecords, TheWolfLinesReadWholeInBothLanguages) {
    const std::filesystem::path folder = std::filesystem::path(EGGCHUTE_BUILD_ASSETS) / "Resources";
    std::set<int> scoresByLanguage[2];
    const char* files[2] = {"wolf_lines_ru.txt", "wolf_lines_en.txt"};
    for (int i = 0; i < 2; ++i) {
        const std::string text = ReadFile(folder / files[i]);
        const auto records = ReadScoreRecords(text);
        EXPECT_GE(records.size(), 40u) << files[i];
        // Every record of the file is read: one per line of text.
        EXPECT_EQ(records.size(), std::size_t(std::count(text.begin(), text.end(), '\n')))
            << files[i];
        for (const auto& r : records) {
            EXPECT_FALSE(r.line.empty()) << files[i] << " " << r.score;
            scoresByLanguage[i].insert(r.score);
        }
    }
    EXPECT_EQ(scoresByLanguage[0], scoresByLanguage[1]);
}

}  // namespace
