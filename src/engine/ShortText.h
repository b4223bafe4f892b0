#pragma once
// Text from outside (a script, content) quoted in a message: at most so many bytes.

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

// `text` cut to at most `most` bytes, at a character's start, with "..." after when cut.
std::string Shortened(std::string_view text, std::size_t most);

}  // namespace engine
