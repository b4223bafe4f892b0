#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace replay {

// A replay's bytes as text that survives a clipboard, a command line and a URL fragment:
// unpadded base64url.
std::string ToCode(std::string_view bytes);
// The bytes of a code; nothing, with the reason in `error`, for a character outside the
// alphabet or a code longer than a replay can be. White space around it is ignored.
std::optional<std::string> FromCode(std::string_view code, std::string& error);

}  // namespace replay
