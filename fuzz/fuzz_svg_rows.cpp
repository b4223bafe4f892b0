// The band cutter of large SVG rasters on arbitrary bytes: reading the root never fails
// loudly, and a band of a document it cuts, read again, is as wide as the document.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "engine/sdl/SvgRows.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string source(reinterpret_cast<const char*>(data), size);
    const std::optional<engine::sdl::SvgRows> cut = engine::sdl::SvgRows::Of(source);
    if (!cut) {
        return 0;
    }
    if (!(cut->width() > 0) || !(cut->height() > 0)) {
        std::abort();
    }
    const std::string band = cut->Band(1.5f, 7, 13);
    const std::optional<engine::sdl::SvgRows> again = engine::sdl::SvgRows::Of(band);
    if (again && std::isfinite(cut->width()) &&
        std::abs(again->width() - cut->width()) > 1e-3f * cut->width()) {
        std::abort();
    }
    return 0;
}
