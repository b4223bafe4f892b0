/*
 * Turns the text of a line file into score and line pairs. The bytes are first decoded to code
 * points, so that skipping one character after a separator is a plain index step, and each line is
 * encoded back to UTF-8 when it is stored. The reader walks from separator to separator and stops
 * at the first record it cannot use, keeping what it has. Decoding never fails: bad bytes become
 * replacement characters, which then spoil a score but are harmless within a line.
 */
#include "classic/ScoreRecords.h"

#include <cstdint>
#include <optional>

namespace classic {
namespace {

constexpr char32_t kReplacement = 0xFFFD;
constexpr char32_t kByteOrderMark = 0xFEFF;
constexpr char32_t kSeparator = U'&';

// Length of the sequence a lead byte starts, 0 for a byte that cannot lead one.
int SequenceLength(unsigned char lead) {
    if (lead < 0x80) {
        return 1;
    }
    // 0x80 to 0xBF only continue a sequence, 0xC0 and 0xC1 could only start overlong forms, and
    // leads from 0xF5 up would pass U+10FFFF; all of these end in the 0 below.
    if (lead >= 0xC2 && lead <= 0xDF) {
        return 2;
    }
    if (lead >= 0xE0 && lead <= 0xEF) {
        return 3;
    }
    if (lead >= 0xF0 && lead <= 0xF4) {
        return 4;
    }
    return 0;
}

std::u32string Decode(std::string_view text) {
    std::u32string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const int length = SequenceLength(lead);
        // A sequence cut off by the end of the text is caught here, before its missing bytes are
        // read.
        if (length == 0 || i + std::size_t(length) > text.size()) {
            out.push_back(kReplacement);
            ++i;
            continue;
        }
        if (length == 1) {
            out.push_back(lead);
            ++i;
            continue;
        }
        // Keeps the payload bits of the lead byte: the mask is 0x1F for length 2, 0x0F for 3 and
        // 0x07 for 4. Each continuation byte then adds six bits, so C3 A9 gives 3, then (3 << 6) |
        // 0x29 = 0xE9.
        char32_t cp = lead & (0x7F >> length);
        bool valid = true;
        for (int k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + std::size_t(k)]);
            if ((next & 0xC0) != 0x80) {
                valid = false;
                break;
            }
            cp = (cp << 6) | (next & 0x3F);
        }
        // Overlong forms, surrogates and values past U+10FFFF are not characters.
        static constexpr char32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
        // The bytes E0 80 80 decode to 0, which is below the least value 0x800 for length 3, so
        // they are refused.
        if (!valid || cp < kLeast[length] || (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) {
            out.push_back(kReplacement);
            // Moves on by one byte only, so a valid character right after a broken lead is still
            // found.
            ++i;
            continue;
        }
        out.push_back(cp);
        i += std::size_t(length);
    }
    if (!out.empty() && out.front() == kByteOrderMark) {
        out.erase(out.begin());
    }
    return out;
}

void Encode(std::u32string_view text, std::string& out) {
    for (const char32_t cp : text) {
        if (cp < 0x80) {
            out.push_back(static_cast<char>(cp));
        } else if (cp < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else if (cp < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        }
    }
}

bool IsSpace(char32_t c) {
    return c == U' ' || c == U'\t' || c == U'\n' || c == U'\r' || c == U'\v' || c == U'\f' ||
           c == 0x00A0 || c == kByteOrderMark;
}

// A decimal integer with an optional sign and white space around it; nullopt otherwise or when
// it would not fit the record range anyway.
std::optional<int> ParseScore(std::u32string_view field) {
    std::size_t begin = 0, end = field.size();
    while (begin < end && IsSpace(field[begin])) {
        ++begin;
    }
    while (end > begin && IsSpace(field[end - 1])) {
        --end;
    }
    bool negative = false;
    if (begin < end && (field[begin] == U'+' || field[begin] == U'-')) {
        negative = field[begin] == U'-';
        ++begin;
    }
    if (begin == end) {
        return std::nullopt;
    }
    std::int64_t value = 0;
    for (std::size_t i = begin; i < end; ++i) {
        if (field[i] < U'0' || field[i] > U'9') {
            return std::nullopt;
        }
        value = value * 10 + (field[i] - U'0');
        // Checked after each digit, so value stays far below overflow however long the field is.
        if (value > kMaxRecordScore) {
            return std::nullopt;  // too large for a line index; no need to read on
        }
    }
    // "-0" passes as 0; any other negative number is refused.
    if (negative && value != 0) {
        return std::nullopt;
    }
    return static_cast<int>(value);
}

}  // namespace

std::vector<ScoreRecord> ReadScoreRecords(std::string_view text) {
    const std::u32string chars = Decode(text);
    const std::u32string_view all(chars);
    std::vector<ScoreRecord> records;
    std::size_t pos = 0;
    while (pos < all.size()) {
        const std::size_t scoreEnd = all.find(kSeparator, pos);
        if (scoreEnd == std::u32string_view::npos) {
            break;
        }
        const std::optional<int> score = ParseScore(all.substr(pos, scoreEnd - pos));
        if (!score) {
            break;
        }
        // For "5& Hi& " the score ends at 1, the line starts at 3 and ends at 5, and the next
        // record would start at 7, the end of the text. The skipped character is not looked at, so
        // even an "&" there is passed over.
        const std::size_t lineStart = scoreEnd + 2;  // the "&" and the character after it
        if (lineStart > all.size()) {
            break;
        }
        const std::size_t lineEnd = all.find(kSeparator, lineStart);
        if (lineEnd == std::u32string_view::npos) {
            break;
        }
        ScoreRecord record;
        record.score = *score;
        Encode(all.substr(lineStart, lineEnd - lineStart), record.line);
        records.push_back(std::move(record));
        // May land one past the end when nothing follows the last "&"; the loop condition then
        // ends the reading.
        pos = lineEnd + 2;
    }
    return records;
}

}  // namespace classic
