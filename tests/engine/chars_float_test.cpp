// The float reading and writing the web toolchain's library lacks: our own equivalent, held to
// the standard library's on the same texts, so the page reads scenes and writes driver output as
// the desktop does.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "engine/CharsFloat.h"

namespace coretest {
namespace {

template <typename T>
void ExpectReadsAsTheStandard(const std::string& text) {
    const char* first = text.data();
    const char* last = first + text.size();
    T expected = T(-7), got = T(-7);  // an untouched value must stay as it was
    const auto want = std::from_chars(first, last, expected);
    const auto have = engine::portable::FloatFromChars(first, last, got);
    EXPECT_EQ(int(have.ec), int(want.ec)) << '"' << text << '"';
    EXPECT_EQ(have.ptr - first, want.ptr - first) << '"' << text << '"';
    if (want.ec == std::errc()) {
        if (std::isnan(expected)) {
            EXPECT_TRUE(std::isnan(got)) << '"' << text << '"';
        } else {
            EXPECT_EQ(std::memcmp(&got, &expected, sizeof got), 0)
                << '"' << text << "\" read " << got << ", not " << expected;
        }
    }
}

TEST(CharsFloatTest, ReadsTheTextsTheStandardReadsAndStopsWhereItStops) {
    const std::vector<std::string> texts = {
        "1.5",
        "-0.25",
        "0.1",
        "12px",
        "5.",
        ".5",
        "1e3",
        "2.5E-2",
        "1e",
        "1e+",
        "7e-x",
        "0x10",
        "inf",
        "-Infinity",
        "nan",
        "",
        "-",
        ".",
        " 1",
        "+1",
        "1,5",
        "100 200",
        "1e999",
        "-1e999",
        "1e-999",
        "3.4028235e38",
        "1.17549435e-38",
        "0000012.50000",
        "123456789012345678901234567890",
    };
    for (const std::string& text : texts) {
        ExpectReadsAsTheStandard<float>(text);
        ExpectReadsAsTheStandard<double>(text);
    }
}

TEST(CharsFloatTest, WritesFloatsThatReadBackAsTheStandardsDo) {
    const std::vector<float> values = {
        0.0f,         -0.0f,    0.1f,          1.0f / 3.0f,     2.35f,        1e-7f,      100.0f,
        123456789.0f, -42.125f, 3.4028235e38f, 1.17549435e-38f, 0.020000001f, 16777217.0f};
    for (float value : values) {
        char mine[32] = {}, theirs[32] = {};
        const auto have = engine::portable::FloatToChars(mine, mine + sizeof mine - 1, value);
        const auto want = std::to_chars(theirs, theirs + sizeof theirs - 1, value);
        ASSERT_EQ(int(have.ec), 0);
        ASSERT_EQ(int(want.ec), 0);
        *have.ptr = '\0';
        *want.ptr = '\0';
        // The driver prints floats by reading their text back as a double: that must agree.
        EXPECT_EQ(std::strtod(mine, nullptr), std::strtod(theirs, nullptr))
            << mine << " against " << theirs;
        EXPECT_EQ(std::strtof(mine, nullptr), value) << mine;
    }
    char small[3];
    EXPECT_EQ(engine::portable::FloatToChars(small, small + sizeof small, 0.125f).ec,
              std::errc::value_too_large);
}

}  // namespace
}  // namespace coretest
