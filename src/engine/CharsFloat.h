#pragma once
// std::from_chars / std::to_chars for float and double where the standard library has them, and
// a locale-independent equivalent where it does not (libc++ 13, the web toolchain's).

#include <charconv>

namespace engine {

std::from_chars_result FloatFromChars(const char* first, const char* last, float& value);
std::from_chars_result FloatFromChars(const char* first, const char* last, double& value);
// The shortest text that reads back as the same float.
std::to_chars_result FloatToChars(char* first, char* last, float value);

// The equivalents themselves, built everywhere so the desktop tests hold them to the standard.
namespace portable {
std::from_chars_result FloatFromChars(const char* first, const char* last, float& value);
std::from_chars_result FloatFromChars(const char* first, const char* last, double& value);
std::to_chars_result FloatToChars(char* first, char* last, float value);
}  // namespace portable

}  // namespace engine
