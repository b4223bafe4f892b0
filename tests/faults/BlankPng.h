#pragma once
// Writes a valid, blank, 1-bit grey PNG of any size: rows of zeros compress about a thousand to
// one, so a picture of gigapixels fits in a small file.

#include <zlib.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace faults {

namespace png_detail {

inline void Put32(std::string& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) {
        out += char((v >> shift) & 0xff);
    }
}

inline void Chunk(std::string& out, const char* type, const std::string& data) {
    Put32(out, std::uint32_t(data.size()));
    const std::string typed = std::string(type, 4) + data;
    out += typed;
    Put32(out, std::uint32_t(
                   crc32(0, reinterpret_cast<const Bytef*>(typed.data()), uInt(typed.size()))));
}

}  // namespace png_detail

inline bool WriteBlankPng(const std::filesystem::path& file, std::uint32_t width,
                          std::uint32_t height) {
    std::string header;
    png_detail::Put32(header, width);
    png_detail::Put32(header, height);
    header += std::string("\x01\x00\x00\x00\x00", 5);  // 1 bit, grey, deflate, no filter, plain

    // Each row: filter byte 0, then width bits of zeros.
    const std::vector<Bytef> row(1 + (width + 7) / 8, 0);
    z_stream z{};
    if (deflateInit(&z, Z_BEST_COMPRESSION) != Z_OK) {
        return false;
    }
    std::string compressed;
    std::vector<Bytef> buffer(1 << 16);
    for (std::uint32_t y = 0; y < height; ++y) {
        z.next_in = const_cast<Bytef*>(row.data());
        z.avail_in = uInt(row.size());
        const int flush = y + 1 == height ? Z_FINISH : Z_NO_FLUSH;
        do {
            z.next_out = buffer.data();
            z.avail_out = uInt(buffer.size());
            deflate(&z, flush);
            compressed.append(reinterpret_cast<const char*>(buffer.data()),
                              buffer.size() - z.avail_out);
        } while (z.avail_out == 0);
    }
    deflateEnd(&z);

    std::string png("\x89PNG\r\n\x1a\n", 8);
    png_detail::Chunk(png, "IHDR", header);
    png_detail::Chunk(png, "IDAT", compressed);
    png_detail::Chunk(png, "IEND", "");
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << png;
    return bool(out);
}

}  // namespace faults
