/*
 * Converts float and double from text, and float to text, with the results of std::from_chars and
 * std::to_chars. The plain functions call the standard ones when the library has them and the
 * portable ones otherwise. Portable reading first finds where the number ends, then hands a
 * terminated copy of that part to strtof or strtod. Portable writing tries growing precision until
 * the text reads back as the same value.
 */
#include "engine/CharsFloat.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>

namespace engine {

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// `word` must be lower case: setting bit 0x20 folds only the input's letters. Input that ends
// before the word does is no match.
bool StartsWithIgnoreCase(const char* p, const char* last, const char* word) {
    for (; *word; ++p, ++word) {
        if (p == last || (*p | 0x20) != *word) {
            return false;
        }
    }
    return true;
}

// The end of the longest prefix from_chars (general format) accepts: an optional '-', digits with
// an optional point, an optional exponent; or inf, infinity, nan. No '+', no spaces, no hex.
const char* NumberEnd(const char* p, const char* last) {
    if (p != last && *p == '-') {
        ++p;
    }
    // The longer word goes first; testing "inf" first would end the number after three characters
    // of "infinity".
    if (StartsWithIgnoreCase(p, last, "infinity")) {
        return p + 8;
    }
    if (StartsWithIgnoreCase(p, last, "inf") || StartsWithIgnoreCase(p, last, "nan")) {
        return p + 3;
    }
    const char* digits = p;
    while (p != last && IsDigit(*p)) {
        ++p;
    }
    // Digits on one side of the point are enough: "5." and ".5" pass, while "." or "-" alone gives
    // nullptr.
    bool any = p != digits;
    if (p != last && *p == '.') {
        const char* fraction = ++p;
        while (p != last && IsDigit(*p)) {
            ++p;
        }
        any = any || p != fraction;
    }
    if (!any) {
        return nullptr;
    }
    if (p != last && (*p == 'e' || *p == 'E')) {
        // The exponent is scanned with its own pointer, so p moves only if digits follow. For
        // "2e+" the number ends after the 2 and the rest is left to the caller.
        const char* exponent = p + 1;
        if (exponent != last && (*exponent == '+' || *exponent == '-')) {
            ++exponent;
        }
        const char* end = exponent;
        while (end != last && IsDigit(*end)) {
            ++end;
        }
        if (end != exponent) {
            p = end;
        }
    }
    return p;
}

template <typename T, typename Parse>
std::from_chars_result Read(const char* first, const char* last, T& value, Parse parse) {
    const char* end = NumberEnd(first, last);
    if (!end) {
        return {first, std::errc::invalid_argument};
    }
    const std::string text(first, end);  // strtod needs the terminator
    errno = 0;
    const T parsed = parse(text.c_str(), nullptr);
    // strtof and strtod may also set ERANGE for tiny results that are still representable, so only
    // zero or infinity counts as out of range. As a float, 1e-50 is refused and `value` stays
    // untouched, but 1e-40 can be kept.
    if (errno == ERANGE && (parsed == 0 || std::isinf(parsed))) {
        return {end, std::errc::result_out_of_range};
    }
    value = parsed;
    return {end, std::errc()};
}

}  // namespace

std::from_chars_result portable::FloatFromChars(const char* first, const char* last, float& value) {
    return Read(first, last, value, std::strtof);
}

std::from_chars_result portable::FloatFromChars(const char* first, const char* last,
                                                double& value) {
    return Read(first, last, value, std::strtod);
}

std::to_chars_result portable::FloatToChars(char* first, char* last, float value) {
    char buffer[32];
    int length = 0;
    // Nine significant digits are enough for every float, and 0.1f already reads back at six. NaN
    // never equals itself, so it needs its own way out of the loop.
    for (int digits = 6; digits <= 9; ++digits) {
        length = std::snprintf(buffer, sizeof buffer, "%.*g", digits, double(value));
        if (std::strtof(buffer, nullptr) == value || std::isnan(value)) {
            break;
        }
    }
    // The standard writes a whole number in full digits when that is no longer than the
    // exponent form: 123456792, not 1.2345679e+08.
    if (std::isfinite(value) && value == std::trunc(value) && std::fabs(value) < 1e30f) {
        char whole[48];
        const int wholeLength = std::snprintf(whole, sizeof whole, "%.0f", double(value));
        // 1000000 stays "1e+06", as seven digits are longer than five characters. The 1e30 limit
        // above keeps the digits and sign within `whole`.
        if (wholeLength > 0 && wholeLength <= length) {
            std::memcpy(buffer, whole, std::size_t(wholeLength));
            length = wholeLength;
        }
    }
    // Text that does not fit writes nothing to the caller's range; text that fits gets no
    // terminator.
    if (length < 0 || length > last - first) {
        return {last, std::errc::value_too_large};
    }
    std::memcpy(first, buffer, std::size_t(length));
    return {first + length, std::errc()};
}

namespace {

template <typename T>
std::from_chars_result FromChars(const char* first, const char* last, T& value) {
#if defined(__cpp_lib_to_chars)
    return std::from_chars(first, last, value);
#else
    return portable::FloatFromChars(first, last, value);
#endif
}

}  // namespace

std::from_chars_result FloatFromChars(const char* first, const char* last, float& value) {
    return FromChars(first, last, value);
}

std::from_chars_result FloatFromChars(const char* first, const char* last, double& value) {
    return FromChars(first, last, value);
}

std::to_chars_result FloatToChars(char* first, char* last, float value) {
#if defined(__cpp_lib_to_chars)
    return std::to_chars(first, last, value);
#else
    return portable::FloatToChars(first, last, value);
#endif
}

}  // namespace engine
