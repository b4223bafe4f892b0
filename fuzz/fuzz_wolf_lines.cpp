// The device's wolf-lines records on arbitrary bytes: every record read holds a score in range
// and valid UTF-8.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "classic/ScoreRecords.h"

namespace {

// Walks the text one character at a time: the lead byte gives the length n, and each of the n - 1
// bytes after it must have the form 10xxxxxx. Empty text passes. For the bytes C3 A9, C3 >> 5 is
// 6, so n is 2, and A9 >> 6 is 2, so the pair is accepted.
bool ValidUtf8(std::string_view s) {
    for (std::size_t i = 0; i < s.size();) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        const std::size_t n = c < 0x80           ? 1
                              : (c >> 5) == 0x6  ? 2
                              : (c >> 4) == 0xE  ? 3
                              : (c >> 3) == 0x1E ? 4
                                                 : 0;
        // Tested before the inner loop, which would otherwise read past the end when the last
        // character is cut short.
        if (n == 0 || i + n > s.size()) {
            return false;
        }
        for (std::size_t k = 1; k < n; ++k) {
            if ((static_cast<unsigned char>(s[i + k]) >> 6) != 0x2) {
                return false;
            }
        }
        i += n;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    for (const classic::ScoreRecord& record : classic::ReadScoreRecords(text)) {
        if (record.score < 0 || record.score > classic::kMaxRecordScore ||
            !ValidUtf8(record.line)) {
            std::abort();
        }
    }
    return 0;
}
