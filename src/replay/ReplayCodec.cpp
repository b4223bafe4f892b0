/*
 * Converts replays to and from a compact byte string: magic, format byte, version, start, end,
 * frame count, input entries, an end mark and a CRC-32. InputWriter::Add stores only frames that
 * differ from what the last entry leaves held, and Decode rebuilds them by applying each entry to
 * the one before. Writer and Reader share the number formats, and the Write and Read functions
 * must handle fields in the same order. Reader remembers its first error, so decoding code can
 * read several fields before it checks for failure.
 */
#include "replay/ReplayCodec.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace replay {
namespace {

constexpr std::string_view kMagic = "EGR";
constexpr std::size_t kKeys = std::size_t(engine::Key::Count);
constexpr std::size_t kPads = std::size_t(engine::PadButton::Count);
constexpr float kMostCoordinate = 1e6f;

// std::bit_cast, which the browser build's standard library lacks.
template <class To, class From>
To BitCast(const From& from) {
    static_assert(sizeof(To) == sizeof(From));
    To to;
    // Copying the bytes avoids the undefined behaviour of reading a float through an integer
    // pointer; the assertion above keeps the copy inside both objects.
    std::memcpy(&to, &from, sizeof(to));
    return to;
}
constexpr int kLastDay = 1'000'000;  // some 2700 years after 1970

// The changed fields of an input entry, one bit each.
constexpr std::uint32_t kPointerDown = 1u << 0;
constexpr std::uint32_t kPointerUp = 1u << 1;
constexpr std::uint32_t kPointerHeld = 1u << 2;
constexpr std::uint32_t kPointerMoved = 1u << 3;
constexpr std::uint32_t kPointerQuarter = 1u << 4;  // the position, in quarter pixels
constexpr std::uint32_t kPointerExact = 1u << 5;    // the position, as the floats themselves
constexpr std::uint32_t kKeyFields = 1u << 6;
constexpr std::uint32_t kFocus = 1u << 7;
constexpr std::uint32_t kPadFields = 1u << 8;
constexpr std::uint32_t kDelta = 1u << 9;
constexpr std::uint32_t kResized = 1u << 10;
constexpr std::uint32_t kExposed = 1u << 11;
constexpr std::uint32_t kQuit = 1u << 12;
// All thirteen bits set, 8191, is the largest value ReadInput accepts. A further field needs this
// raised, and renumbering the bits would change the meaning of stored replays.
constexpr std::uint32_t kAllFields = (1u << 13) - 1;

std::uint32_t Crc32(std::string_view bytes) {
    std::uint32_t crc = 0xffffffffu;
    for (const char c : bytes) {
        crc ^= std::uint8_t(c);
        for (int bit = 0; bit < 8; ++bit) {
            // 0u - (crc & 1u) is all ones when the low bit is set and zero otherwise, so the
            // polynomial is applied without a branch.
            crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
        }
    }
    return ~crc;
}

// Appends to a string owned by the caller, which must outlive the writer. Because it holds a
// reference, Encode can mix its own appends with calls to the writer and the bytes stay in order.
class Writer {
public:
    explicit Writer(std::string& out) : out_(out) {}
    void Byte(std::uint8_t b) { out_ += char(b); }
    // Seven bits go into each byte, lowest first, with the top bit set while more follow: 300
    // becomes 0xAC 0x02. Small values such as frame gaps therefore take one byte.
    void Varint(std::uint64_t v) {
        while (v >= 0x80) {
            Byte(std::uint8_t(v | 0x80));
            v >>= 7;
        }
        Byte(std::uint8_t(v));
    }
    void Fixed(std::uint64_t v, int bytes) {
        for (int i = 0; i < bytes; ++i) {
            // Shifting by value puts the low byte first on any machine, so replays don't depend on
            // the processor's byte order.
            Byte(std::uint8_t(v >> (8 * i)));
        }
    }
    void Float(float f) { Fixed(BitCast<std::uint32_t>(f), 4); }
    void Double(double d) { Fixed(BitCast<std::uint64_t>(d), 8); }
    void Text(const std::string& s) {
        Varint(s.size());
        out_ += s;
    }
    std::string& bytes() { return out_; }

private:
    std::string& out_;
};

// Reads what Writer wrote, from a view whose bytes must outlive it. Failures are recorded rather
// than thrown, and reads after one return placeholder values that callers must not use before
// checking failed().
class Reader {
public:
    explicit Reader(std::string_view bytes) : in_(bytes) {}
    bool failed() const { return !error_.empty(); }
    const std::string& error() const { return error_; }
    bool atEnd() const { return at_ == in_.size(); }
    void Fail(std::string why) {
        // The first error is kept, since later ones are often just its consequences.
        if (error_.empty()) {
            error_ = std::move(why);
        }
    }
    std::uint8_t Byte() {
        if (at_ >= in_.size()) {
            Fail("the replay is truncated");
            return 0;
        }
        return std::uint8_t(in_[at_++]);
    }
    std::uint64_t Varint() {
        std::uint64_t v = 0;
        // Ten bytes, shifts 0 to 63, are enough for 64 bits; if the tenth still asks for more, the
        // number is refused. After an earlier failure the loop is skipped and 0 is returned.
        for (int shift = 0; shift < 64 && !failed(); shift += 7) {
            const std::uint8_t b = Byte();
            v |= std::uint64_t(b & 0x7f) << shift;
            if ((b & 0x80) == 0) {
                return v;
            }
        }
        Fail("the replay is damaged (a number runs on)");
        return 0;
    }
    // A number held to [low, high]; `what` names it in the error.
    long long Bounded(long long low, long long high, const char* what) {
        const std::uint64_t v = Varint();
        if (failed()) {
            return low;
        }
        // The unsigned comparison comes first: once v is known to be at most high, which callers
        // keep non-negative, the cast to signed can't turn it negative.
        if (v > std::uint64_t(high) || (long long)v < low) {
            Fail(std::string("the replay's ") + what + " is out of range");
            return low;
        }
        return (long long)v;
    }
    std::uint64_t Fixed(int bytes) {
        std::uint64_t v = 0;
        for (int i = 0; i < bytes; ++i) {
            v |= std::uint64_t(Byte()) << (8 * i);
        }
        return v;
    }
    float Float(float low, float high, const char* what) {
        const float f = BitCast<float>(std::uint32_t(Fixed(4)));
        // The bytes can form a NaN or an infinity, so the value must be finite as well as in
        // range.
        if (!failed() && !(std::isfinite(f) && f >= low && f <= high)) {
            Fail(std::string("the replay's ") + what + " is out of range");
            return low;
        }
        return f;
    }
    double Double(double low, double high, const char* what) {
        const double d = BitCast<double>(Fixed(8));
        if (!failed() && !(std::isfinite(d) && d >= low && d <= high)) {
            Fail(std::string("the replay's ") + what + " is out of range");
            return low;
        }
        return d;
    }
    std::string Text(const char* what) {
        const auto size = std::size_t(Bounded(0, kMostNameBytes, what));
        // Comparing with the bytes left, rather than adding size to at_, can't overflow. If the
        // length itself was refused, Fail keeps that earlier message.
        if (failed() || in_.size() - at_ < size) {
            Fail("the replay is truncated");
            return {};
        }
        std::string s(in_.substr(at_, size));
        at_ += size;
        return s;
    }

private:
    std::string_view in_;
    std::size_t at_ = 0;
    std::string error_;
};

template <std::size_t N>
std::uint64_t Mask(const std::array<bool, N>& flags) {
    std::uint64_t mask = 0;
    for (std::size_t i = 0; i < N; ++i) {
        mask |= std::uint64_t(flags[i]) << i;
    }
    return mask;
}

template <std::size_t N>
void Unmask(std::uint64_t mask, std::array<bool, N>& flags) {
    for (std::size_t i = 0; i < N; ++i) {
        flags[i] = (mask >> i) & 1u;
    }
}

// Three masks of N bits (down, up, held) in one number.
template <std::size_t N>
std::uint64_t Masks(const std::array<bool, N>& down, const std::array<bool, N>& up,
                    const std::array<bool, N>& held) {
    // Down takes the lowest N bits, up the next N and held the top N. With N = 4, flag 0 both down
    // and held gives 1 + 256 = 257. The number holds 64 bits, so 3 * N must fit in them.
    return Mask(down) | (Mask(up) << N) | (Mask(held) << (2 * N));
}

template <std::size_t N>
void Unmasks(std::uint64_t masks, std::array<bool, N>& down, std::array<bool, N>& up,
             std::array<bool, N>& held) {
    constexpr std::uint64_t kOne = (std::uint64_t(1) << N) - 1;
    Unmask(masks & kOne, down);
    Unmask((masks >> N) & kOne, up);
    Unmask((masks >> (2 * N)) & kOne, held);
}

// True when the coordinate survives being stored as a whole number of quarters: 100.25 gives 401
// and passes, 100.3 does not. Below 2^24 a float holds each whole number exactly, so the round
// trip loses nothing.
bool IsQuarterPixel(float v) {
    const float q = v * 4.0f;
    return v >= 0 && q < float(1 << 24) && q == std::floor(q);
}

// The fields of `now` that differ from what `before` leaves held (edges cleared).
std::uint32_t ChangedFields(const engine::InputEvents& before, float beforeDelta,
                            const FrameInput& now) {
    engine::InputEvents carried = before;
    carried.ClearEdges();
    const engine::InputEvents& e = now.events;
    std::uint32_t fields = 0;
    // The pointer flags are stored as they are, not as differences, so a frame with one of them
    // set gets an entry even when the frame before had the same flag.
    fields |= e.pointerDown ? kPointerDown : 0;
    fields |= e.pointerUp ? kPointerUp : 0;
    fields |= e.pointerHeld ? kPointerHeld : 0;
    fields |= e.pointerMoved ? kPointerMoved : 0;
    if (!(e.pointer == carried.pointer)) {
        // Both coordinates must fit the quarter form; if either doesn't, both are stored as
        // floats.
        fields |= IsQuarterPixel(e.pointer.x) && IsQuarterPixel(e.pointer.y) ? kPointerQuarter
                                                                             : kPointerExact;
    }
    if (e.keyDown != carried.keyDown || e.keyUp != carried.keyUp || e.keyHeld != carried.keyHeld) {
        fields |= kKeyFields;
    }
    if (e.padDown != carried.padDown || e.padUp != carried.padUp || e.padHeld != carried.padHeld) {
        fields |= kPadFields;
    }
    fields |= e.focusChange != 0 ? kFocus : 0;
    // Compares the bits, so that a replay gets exactly the recorded length and even the smallest
    // difference makes an entry.
    fields |=
        BitCast<std::uint32_t>(now.realDelta) != BitCast<std::uint32_t>(beforeDelta) ? kDelta : 0;
    fields |= e.resized ? kResized : 0;
    fields |= e.exposed ? kExposed : 0;
    fields |= e.quitRequested ? kQuit : 0;
    return fields;
}

// ReadStart must read these fields in the same order and widths: nothing in the bytes names a
// field, so a mismatch would shift everything after it.
void WriteStart(Writer& w, const RunStart& s) {
    w.Text(s.scene);
    w.Fixed(s.seed, 8);
    w.Byte(std::uint8_t((s.gameA ? 1 : 0) | (s.controlsOn ? 2 : 0)));
    w.Varint(std::uint64_t(s.day));
    w.Float(s.gameSpeed);
    w.Varint(std::uint64_t(s.scores));
    w.Varint(std::uint64_t(s.fouls));
    // Shifted by one because a varint has no sign: -1 is stored as 0 and a record of 57 as 58.
    // ReadStart subtracts the one again.
    w.Varint(std::uint64_t(s.record + 1));  // 0: no record yet
    w.Byte(std::uint8_t(s.wolfPose));
    w.Double(s.time);
    w.Double(s.realTime);
    w.Float(s.timeScale);
    w.Text(s.language);
    w.Varint(std::uint64_t(s.width));
    w.Varint(std::uint64_t(s.height));
}

RunStart ReadStart(Reader& r) {
    RunStart s;
    s.scene = r.Text("scene name");
    if (!r.failed() && LevelOf(s.scene) == 0) {
        r.Fail("the replay's scene '" + s.scene + "' is not a level");
    }
    s.seed = r.Fixed(8);
    const std::uint8_t flags = r.Byte();
    // Two flags use the values 1 and 2, so 3 is the largest valid byte.
    if (flags > 3) {
        r.Fail("the replay's game flags are out of range");
    }
    s.gameA = flags & 1;
    s.controlsOn = flags & 2;
    s.day = int(r.Bounded(0, kLastDay, "day"));
    s.gameSpeed = r.Float(0, 100, "game speed");
    s.scores = int(r.Bounded(0, kMostScore, "start score"));
    s.fouls = int(r.Bounded(0, kMostFouls, "start misses"));
    s.record = int(r.Bounded(0, kMostScore + 1, "record")) - 1;
    s.wolfPose = r.Byte();
    if (s.wolfPose > 3) {
        r.Fail("the replay's wolf pose is out of range");
    }
    s.time = r.Double(0, 1e9, "game clock");
    s.realTime = r.Double(0, 1e9, "real clock");
    s.timeScale = r.Float(0, 100, "time scale");
    s.language = r.Text("language");
    s.width = int(r.Bounded(1, 16384, "screen width"));
    s.height = int(r.Bounded(1, 16384, "screen height"));
    return s;
}

// Writes the field bits, then a payload for those that need one, in the order ReadInput expects.
// The pointer flags, resized, exposed and quit have no payload: their bit is the value.
void WriteInput(Writer& w, std::uint32_t fields, const FrameInput& in) {
    w.Varint(fields);
    const engine::InputEvents& e = in.events;
    if (fields & kPointerQuarter) {
        w.Varint(std::uint64_t(e.pointer.x * 4.0f));
        w.Varint(std::uint64_t(e.pointer.y * 4.0f));
    } else if (fields & kPointerExact) {
        w.Float(e.pointer.x);
        w.Float(e.pointer.y);
    }
    if (fields & kKeyFields) {
        w.Varint(Masks(e.keyDown, e.keyUp, e.keyHeld));
    }
    if (fields & kPadFields) {
        w.Varint(Masks(e.padDown, e.padUp, e.padHeld));
    }
    if (fields & kFocus) {
        w.Byte(e.focusChange > 0 ? 1 : 0);
    }
    if (fields & kDelta) {
        w.Float(in.realDelta);
    }
}

std::uint32_t ReadInput(Reader& r, const engine::InputEvents& before, float beforeDelta,
                        FrameInput& in) {
    const auto fields = std::uint32_t(r.Bounded(0, kAllFields, "input fields"));
    // A writer picks one form of the position, so an entry with both bits is refused instead of
    // one being silently preferred.
    if ((fields & kPointerQuarter) && (fields & kPointerExact)) {
        r.Fail("the replay's input fields are out of range");
    }
    engine::InputEvents& e = in.events;
    // Starts from the previous entry with its edges cleared, the same base ChangedFields compared
    // against; fields without a bit keep the values from it.
    e = before;
    e.ClearEdges();
    in.realDelta = beforeDelta;
    e.pointerDown = fields & kPointerDown;
    e.pointerUp = fields & kPointerUp;
    e.pointerHeld = fields & kPointerHeld;
    e.pointerMoved = fields & kPointerMoved;
    if (fields & kPointerQuarter) {
        e.pointer.x = float(r.Bounded(0, (1 << 24) - 1, "pointer")) / 4.0f;
        e.pointer.y = float(r.Bounded(0, (1 << 24) - 1, "pointer")) / 4.0f;
    } else if (fields & kPointerExact) {
        e.pointer.x = r.Float(-kMostCoordinate, kMostCoordinate, "pointer");
        e.pointer.y = r.Float(-kMostCoordinate, kMostCoordinate, "pointer");
    }
    if (fields & kKeyFields) {
        const std::uint64_t masks = r.Varint();
        // A bit above the three masks belongs to no key. The shift count must stay below 64, which
        // limits how many keys this format can hold.
        if (masks >> (3 * kKeys)) {
            r.Fail("the replay's keys are out of range");
        }
        Unmasks(masks, e.keyDown, e.keyUp, e.keyHeld);
    }
    if (fields & kPadFields) {
        const std::uint64_t masks = r.Varint();
        if (masks >> (3 * kPads)) {
            r.Fail("the replay's pad buttons are out of range");
        }
        Unmasks(masks, e.padDown, e.padUp, e.padHeld);
    }
    if (fields & kFocus) {
        const std::uint8_t gained = r.Byte();
        if (gained > 1) {
            r.Fail("the replay's focus change is out of range");
        }
        e.focusChange = gained ? +1 : -1;
    }
    if (fields & kDelta) {
        in.realDelta = r.Float(0, 1, "frame length");
    }
    e.resized = fields & kResized;
    e.exposed = fields & kExposed;
    e.quitRequested = fields & kQuit;
    return fields;
}

}  // namespace

// Frames must arrive in ascending order; one at or before the last written frame is dropped. The
// base for comparison moves on only when an entry is written, so a run of unchanged frames costs
// no bytes.
void InputWriter::Add(const FrameInput& in) {
    const std::uint32_t fields = ChangedFields(before_, beforeDelta_, in);
    if (fields == 0 || in.frame <= lastFrame_) {
        return;  // the frame repeats what was held: nothing to say
    }
    Writer w(bytes_);
    // Stores how many frames were skipped: after an entry at frame 0, one at frame 5 has gap 4,
    // and Decode gets back 0 + 1 + 4 = 5.
    w.Varint(std::uint64_t(in.frame - lastFrame_ - 1));
    WriteInput(w, fields, in);
    lastFrame_ = in.frame;
    before_ = in.events;
    beforeDelta_ = in.realDelta;
}

// Works on a fresh string and leaves the inputs unchanged, so a run still being recorded can be
// encoded and then go on growing.
std::string Encode(const Replay& header, const InputWriter& inputs) {
    std::string bytes;
    Writer w(bytes);
    bytes += kMagic;
    w.Byte(kFormatVersion);
    w.Text(header.version);
    WriteStart(w, header.start);
    w.Varint(std::uint64_t(header.end.scores));
    w.Varint(std::uint64_t(header.end.fouls));
    w.Varint(std::uint64_t(header.end.level));
    w.Varint(std::uint64_t(header.frames));
    bytes += inputs.bytes();
    w.Varint(0);
    // No real entry looks like this, because Add skips frames without changed fields.
    w.Byte(0);  // no more inputs: a gap with no fields
    // The checksum covers everything before it, magic and end mark included, and is computed
    // before its own four bytes are appended.
    w.Fixed(Crc32(bytes), 4);
    return bytes;
}

std::string Encode(const Replay& replay) {
    InputWriter inputs;
    for (const FrameInput& in : replay.inputs) {
        inputs.Add(in);
    }
    return Encode(replay, inputs);
}

// Returns nothing and sets the error if any check fails; no partly read replay gets out. On
// success the error string is left as it was.
std::optional<Replay> Decode(std::string_view bytes, std::string& error) {
    if (bytes.size() > kMostBytes) {
        error = "the replay is too large (" + std::to_string(bytes.size()) + " bytes, at most " +
                std::to_string(kMostBytes) + ")";
        return std::nullopt;
    }
    if (bytes.size() < kMagic.size() + 1 || bytes.substr(0, kMagic.size()) != kMagic) {
        error = "this is not a replay";
        return std::nullopt;
    }
    // Checked before the checksum, so a replay in another format is reported as such even if its
    // layout differs.
    if (const int format = std::uint8_t(bytes[kMagic.size()]); format != kFormatVersion) {
        error = "the replay is in format " + std::to_string(format) + "; this build reads format " +
                std::to_string(kFormatVersion);
        return std::nullopt;
    }
    // Magic, format byte and four checksum bytes are the least needed; without this check the
    // checksum could overlap the header.
    if (bytes.size() < kMagic.size() + 5) {
        error = "the replay is truncated";
        return std::nullopt;
    }
    const std::string_view body = bytes.substr(0, bytes.size() - 4);
    Reader crc(bytes.substr(body.size()));
    if (std::uint32_t(crc.Fixed(4)) != Crc32(body)) {
        error = "the replay is damaged or truncated (its checksum does not match)";
        return std::nullopt;
    }
    Reader r(body.substr(kMagic.size() + 1));
    Replay replay;
    replay.version = r.Text("version");
    replay.start = ReadStart(r);
    replay.end.scores = int(r.Bounded(0, kMostScore, "final score"));
    replay.end.fouls = int(r.Bounded(0, kMostFouls, "final misses"));
    replay.end.level = int(r.Bounded(0, 5, "final level"));
    replay.frames = long(r.Bounded(0, kMostFrames, "length"));
    // This state must start out equal to that of a new InputWriter, or the first entry would be
    // applied to a different base than it was written against.
    engine::InputEvents before;
    float beforeDelta = kFrameSeconds;
    long lastFrame = -1;
    while (!r.failed()) {
        const long gap = long(r.Bounded(0, kMostFrames, "frame gap"));
        FrameInput in;
        const std::uint32_t fields = ReadInput(r, before, beforeDelta, in);
        // A failed read is tested first, since its placeholder zeros could pass for the end mark.
        // Each entry takes at least two bytes, so the loop ends with the data at the latest.
        if (r.failed() || (gap == 0 && fields == 0)) {
            break;
        }
        in.frame = lastFrame + 1 + gap;
        if (in.frame >= replay.frames) {
            r.Fail("the replay's inputs run past its length");
            break;
        }
        replay.inputs.push_back(in);
        lastFrame = in.frame;
        before = in.events;
        beforeDelta = in.realDelta;
    }
    // The end mark must be the last thing in the body; leftover bytes are an error even though the
    // checksum matched.
    if (!r.failed() && !r.atEnd()) {
        r.Fail("the replay has bytes after its end");
    }
    if (r.failed()) {
        error = r.error();
        return std::nullopt;
    }
    return replay;
}

// An empty result means the versions match. Decode doesn't call this, so a replay from another
// build still decodes and the caller decides what to do with the message.
std::string CheckVersion(const Replay& replay, std::string_view buildVersion) {
    if (replay.version == buildVersion) {
        return "";
    }
    return "the replay was recorded by version " + replay.version + "; this is version " +
           std::string(buildVersion) + ", which may play it differently";
}

}  // namespace replay
