// Picture headers on arbitrary bytes, as an SVG's text and as a PNG file: a size within the
// texture limits or a reason, never a crash, and never a size past the limits.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/ImageInfo.h"

namespace {

void CheckSize(bool ok, int width, int height) {
    if (ok &&
        (width <= 0 || height <= 0 || width > engine::kMaxImageSide ||
         height > engine::kMaxImageSide || (long long)width * height > engine::kMaxImagePixels)) {
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    int width = 0, height = 0;
    std::string error;
    CheckSize(engine::ReadSvgSize(bytes, width, height, error), width, height);

    static const std::filesystem::path file =
        std::filesystem::temp_directory_path() /
        ("eggchute-fuzz-" + std::to_string(::getpid()) + ".png");
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
    width = height = 0;
    CheckSize(engine::ReadImageSize(file, width, height, error), width, height);
    return 0;
}
