// The localization resource reader on arbitrary text: it reads or throws its own error, and
// never crashes, hangs or reads out of bounds.
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "localization/LocalizationReader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::map<int, std::string> phrases;
    std::map<std::string, std::string> menu;
    try {
        GameStats::ReadLocalization(text, "fuzz.xml", phrases, menu);
    } catch (const GameStats::LocalizationError&) {
        // A bad resource is reported, not fatal.
    }
    return 0;
}
