#include "engine/OggInfo.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <string_view>
#include <vector>

namespace engine {
namespace {

// An Ogg page: "OggS", version 0, flags, granule position (8), serial (4), sequence (4),
// checksum (4), segment count, the segment table, then the body.
constexpr std::size_t kPageHeader = 27;
// The longest page: its header with 255 segments of 255 bytes.
constexpr std::size_t kLongestPage = kPageHeader + 255 + 255 * 255;

std::uint64_t LittleEndian(const unsigned char* p, int bytes) {
    std::uint64_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) {
        v = v << 8 | p[i];
    }
    return v;
}

// The length of the page at `at` (header and body), 0 when no whole page starts there.
std::size_t PageLength(const std::vector<unsigned char>& bytes, std::size_t at) {
    if (at + kPageHeader > bytes.size() || std::memcmp(&bytes[at], "OggS", 4) != 0 ||
        bytes[at + 4] != 0) {
        return 0;
    }
    const std::size_t segments = bytes[at + 26];
    if (at + kPageHeader + segments > bytes.size()) {
        return 0;
    }
    std::size_t body = 0;
    for (std::size_t i = 0; i < segments; ++i) {
        body += bytes[at + kPageHeader + i];
    }
    const std::size_t length = kPageHeader + segments + body;
    return at + length <= bytes.size() ? length : 0;
}

bool ReadAt(std::ifstream& in, std::uint64_t offset, std::size_t count,
            std::vector<unsigned char>& out) {
    out.resize(count);
    in.seekg(std::streamoff(offset));
    in.read(reinterpret_cast<char*>(out.data()), std::streamsize(count));
    out.resize(std::size_t(std::max<std::streamsize>(in.gcount(), 0)));
    in.clear();
    return !out.empty();
}

}  // namespace

bool ReadOggVorbisInfo(const std::filesystem::path& file, OggVorbisInfo& info) {
    std::error_code ec;
    const std::uint64_t size = std::filesystem::file_size(file, ec);
    std::ifstream in(file, std::ios::binary);
    if (ec || !in) {
        return false;
    }
    std::vector<unsigned char> head;
    if (!ReadAt(in, 0, std::min<std::uint64_t>(size, 4096), head)) {
        return false;
    }
    // The first page holds the identification header: 1 "vorbis" version channels rate.
    const std::size_t first = PageLength(head, 0);
    const std::size_t body = first ? kPageHeader + head[26] : 0;
    if (!first || body + 16 > head.size() || head[body] != 1 ||
        std::string_view(reinterpret_cast<const char*>(&head[body + 1]), 6) != "vorbis" ||
        LittleEndian(&head[body + 7], 4) != 0) {
        return false;
    }
    const std::uint64_t serial = LittleEndian(&head[14], 4);
    info.channels = head[body + 11];
    info.sampleRate = int(LittleEndian(&head[body + 12], 4));
    if (info.channels < 1 || info.sampleRate < 1) {
        return false;
    }

    // The last page of the stream carries its length as its granule position.
    const std::uint64_t tailFrom = size > kLongestPage ? size - kLongestPage : 0;
    std::vector<unsigned char> tail;
    if (!ReadAt(in, tailFrom, std::size_t(size - tailFrom), tail)) {
        return false;
    }
    std::int64_t granule = -1;
    std::size_t at = 0;
    for (std::size_t i = 0; i + kPageHeader <= tail.size(); ++i) {
        if (const std::size_t length = PageLength(tail, i)) {
            const auto position = std::int64_t(LittleEndian(&tail[i + 6], 8));
            if (LittleEndian(&tail[i + 14], 4) == serial && position >= 0) {
                granule = position;
                at = i + length;
            }
            i += length - 1;
        }
    }
    // A stream chained with another, or cut short, is left to the decoder.
    if (granule < 0 || at != tail.size()) {
        return false;
    }
    info.frames = granule;
    return true;
}

}  // namespace engine
