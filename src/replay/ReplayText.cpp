/*
 * Turns bytes into text and back, six bits to a character. Both directions run the same
 * accumulator: `bits` takes new bits in at its low end, `count` says how many of them are still
 * unread, and output is cut from the top of those. Bits already read are not cleared; the masks
 * hide them until they shift off the 32-bit word.
 */
#include "replay/ReplayText.h"

#include <array>
#include <cstdint>

#include "replay/ReplayCodec.h"

namespace replay {
namespace {

constexpr std::string_view kAlphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";

int ValueOf(char c) {
    if (c >= 'A' && c <= 'Z') {
        return c - 'A';
    }
    if (c >= 'a' && c <= 'z') {
        return c - 'a' + 26;
    }
    if (c >= '0' && c <= '9') {
        return c - '0' + 52;
    }
    if (c == '-') {
        return 62;
    }
    if (c == '_') {
        return 63;
    }
    return -1;
}

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

}  // namespace

std::string ToCode(std::string_view bytes) {
    std::string code;
    // The + 2 rounds up: 1 byte needs 6 / 3 = 2 characters, 3 bytes need 14 / 3 = 4.
    code.reserve((bytes.size() * 4 + 2) / 3);
    std::uint32_t bits = 0;
    int count = 0;
    for (const char c : bytes) {
        bits = (bits << 8) | std::uint8_t(c);
        count += 8;
        while (count >= 6) {
            count -= 6;
            code += kAlphabet[(bits >> count) & 63];
        }
    }
    if (count > 0) {
        // One or two leftover bytes leave 2 or 4 bits, filled with zeros below: a lone 0xff gives
        // 63, then 3 << 4 = 48, so "_w".
        code += kAlphabet[(bits << (6 - count)) & 63];
    }
    return code;
}

std::optional<std::string> FromCode(std::string_view code, std::string& error) {
    while (!code.empty() && IsSpace(code.front())) {
        code.remove_prefix(1);
    }
    while (!code.empty() && IsSpace(code.back())) {
        code.remove_suffix(1);
    }
    // The limit is the length ToCode gives for kMostBytes, tested after the trim and before memory
    // is reserved.
    if (code.size() > (kMostBytes * 4 + 2) / 3) {
        error = "the replay code is too long (" + std::to_string(code.size()) + " characters)";
        return std::nullopt;
    }
    std::string bytes;
    bytes.reserve(code.size() * 3 / 4);
    std::uint32_t bits = 0;
    int count = 0;
    for (std::size_t i = 0; i < code.size(); ++i) {
        const int value = ValueOf(code[i]);
        if (value < 0) {
            error = "the replay code has a stray character at " + std::to_string(i + 1);
            return std::nullopt;
        }
        bits = (bits << 6) | std::uint32_t(value);
        count += 6;
        if (count >= 8) {
            count -= 8;
            bytes += char((bits >> count) & 0xff);
        }
    }
    // Fewer than 8 bits left over are dropped: "_w" carries 12 bits, one byte and 4 of filling.
    return bytes;
}

}  // namespace replay
