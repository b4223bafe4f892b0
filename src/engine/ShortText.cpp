/*
 * Cuts long text by stepping back from the byte limit to a UTF-8 character start.
 */
#include "engine/ShortText.h"

namespace engine {

std::string Shortened(std::string_view text, std::size_t most) {
    if (text.size() <= most) {
        return std::string(text);
    }
    // text[cut] is in range, since longer text alone gets here. "aéb" with most = 2 lands on é's
    // second byte, steps back to 1 and gives "a..."; the dots come on top of the limit.
    std::size_t cut = most;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) {
        --cut;  // not inside a UTF-8 sequence
    }
    return std::string(text.substr(0, cut)) + "...";
}

}  // namespace engine
