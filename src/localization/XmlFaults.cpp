/*
 * Finds the earliest offset at which a text breaks the XML rules, in two independent passes: one
 * over characters, one over markup. The scanner goes from construct to construct; each handler
 * returns where the next one starts and sets `fault` if it found something. A result of npos
 * without a fault means the markup is broken in a way left to the parser, so the scan ends with
 * nothing to report. Only the element depth is carried from one construct to the next.
 */
#include "localization/XmlFaults.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <string>
#include <vector>

namespace GameStats {
namespace {

using Offset = std::optional<std::size_t>;
constexpr std::size_t npos = std::string_view::npos;

// An empty offset means no fault and gives way to the other: nothing and 5 give 5, while 3 and 5
// give 3.
Offset Earlier(Offset a, Offset b) {
    if (!a) {
        return b;
    }
    if (!b) {
        return a;
    }
    return std::min(*a, *b);
}

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// The gap from 0xD800 to 0xDFFF is the surrogates, which are not characters. DecodeUtf8 does not
// reject them, so they are caught here.
bool IsXmlChar(char32_t c) {
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) ||
           (c >= 0xE000 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0x10FFFF);
}

// The length of the UTF-8 sequence at `i` and its code point; 0 when the bytes are not UTF-8.
std::size_t DecodeUtf8(std::string_view t, std::size_t i, char32_t& code) {
    const auto lead = static_cast<unsigned char>(t[i]);
    std::size_t length = 0;
    char32_t min = 0;
    if (lead < 0x80) {
        code = lead;
        return 1;
    }
    // The lead byte gives the length, the top bits of the code point and the smallest value that
    // needs that length. C3 A9 has length 2 and yields 0x03 << 6 | 0x29 = 0xE9.
    if ((lead & 0xE0) == 0xC0) {
        length = 2, code = lead & 0x1F, min = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, code = lead & 0x0F, min = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, code = lead & 0x07, min = 0x10000;
    } else {
        return 0;
    }
    if (i + length > t.size()) {
        return 0;
    }
    for (std::size_t k = 1; k < length; ++k) {
        const auto next = static_cast<unsigned char>(t[i + k]);
        if ((next & 0xC0) != 0x80) {
            return 0;
        }
        code = (code << 6) | (next & 0x3F);
    }
    // An overlong form is not valid UTF-8: C0 80 decodes to 0, which is below the minimum of 0x80,
    // so the result is 0.
    return code < min ? 0 : length;
}

// Bytes that are not UTF-8 are let through: text resources read them as replacement characters.
Offset FirstBadCharacter(std::string_view t) {
    for (std::size_t i = 0; i < t.size();) {
        char32_t code = 0;
        const std::size_t length = DecodeUtf8(t, i, code);
        if (length > 0 && !IsXmlChar(code)) {
            return i;
        }
        // Undecodable bytes have length 0; stepping over one of them keeps the loop moving until a
        // sequence decodes again.
        i += std::max<std::size_t>(length, 1);
    }
    return std::nullopt;
}

bool IsDigits(std::string_view s, bool hex) {
    // At most eight digits keep the value within 32 bits, even for FFFFFFFF, so the conversion in
    // IsReference cannot overflow.
    return !s.empty() && s.size() <= 8 && std::all_of(s.begin(), s.end(), [hex](char c) {
        return (c >= '0' && c <= '9') ||
               (hex && ((c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F')));
    });
}

// Whether the "&" at `i` starts one of the five predefined entities or a character reference
// to a character XML allows.
bool IsReference(std::string_view t, std::size_t i) {
    const std::size_t semicolon = t.find(';', i);
    if (semicolon == npos) {
        return false;
    }
    // All that lies before the next semicolon counts as the name, however far off it is: in "a &
    // b; c" the name is " b", which matches nothing.
    const std::string_view name = t.substr(i + 1, semicolon - i - 1);
    constexpr std::array<std::string_view, 5> kEntities{"amp", "lt", "gt", "quot", "apos"};
    if (std::find(kEntities.begin(), kEntities.end(), name) != kEntities.end()) {
        return true;
    }
    // "&;" names nothing: there is no first character to step over.
    if (!name.starts_with("#")) {
        return false;
    }
    // Only a lower-case x marks hexadecimal, as XML requires. "&#x41;" leaves the digits "41" and
    // gives 65, which is allowed; "&#0;" parses as well but fails IsXmlChar.
    const bool hex = name.starts_with("#x");
    const std::string_view digits = name.substr(hex ? 2 : 1);
    if (!IsDigits(digits, hex)) {
        return false;
    }
    std::uint32_t code = 0;
    std::from_chars(digits.data(), digits.data() + digits.size(), code, hex ? 16 : 10);
    return IsXmlChar(code);
}

Offset BadReference(std::string_view t, std::size_t from, std::size_t to) {
    // When no "&" is left, find returns npos, the largest size_t, so the test against `to` ends
    // the loop in that case too.
    for (std::size_t i = t.find('&', from); i < to; i = t.find('&', i + 1)) {
        if (!IsReference(t, i)) {
            return i;
        }
    }
    return std::nullopt;
}

bool IsNameEnd(char c) {
    return IsSpace(c) || c == '/' || c == '>' || c == '=';
}

// Walks the markup; stops where pugixml will report a fault of its own.
class Scanner {
public:
    explicit Scanner(std::string_view text) : t_(text) {}

    Offset Run() {
        // The byte order mark is stepped over because Text would otherwise report it as a
        // character outside the root element.
        std::size_t i = t_.starts_with("\xEF\xBB\xBF") ? 3 : 0;
        const std::size_t documentStart = i;
        while (i < t_.size()) {
            Offset fault;
            std::size_t next = npos;
            // The order of these tests matters: comments and CDATA sections also begin with "<!",
            // so they must be tried before the doctype, and a plain "<" comes last as a start tag.
            if (t_[i] != '<') {
                next = Text(i, fault);
            } else if (At(i, "<!--")) {
                next = Comment(i, fault);
            } else if (At(i, "<![CDATA[")) {
                // At depth 0 a CDATA section is text outside the root element, so the fault is its
                // own start.
                fault = depth_ == 0 ? Offset(i) : std::nullopt;
                next = After(i, "]]>");
            } else if (At(i, "<?")) {
                next = Instruction(i, documentStart, fault);
            } else if (At(i, "<!")) {
                next = Doctype(i, fault);
            } else if (At(i, "</")) {
                // The name is not compared with the start tag's; a mismatch such as "<a></b>" is
                // left for pugixml to report.
                --depth_;
                next = After(i, ">");
            } else {
                next = StartTag(i, fault);
            }
            if (fault || next == npos) {
                return fault;
            }
            i = next;
        }
        return std::nullopt;
    }

private:
    bool At(std::size_t i, std::string_view s) const { return t_.substr(i).starts_with(s); }

    // Returns the position just past `end`, or npos when it is absent: "]]>" found at 10 gives 13.
    std::size_t After(std::size_t i, std::string_view end) const {
        const std::size_t at = t_.find(end, i);
        return at == npos ? npos : at + end.size();
    }

    // Handles the run up to the next "<" or the end of the input. Outside the root the first
    // character that is not white space is the fault, so a "&" there needs no check of its own.
    std::size_t Text(std::size_t i, Offset& fault) const {
        const std::size_t end = std::min(t_.find('<', i), t_.size());
        if (depth_ <= 0) {
            for (std::size_t k = i; k < end && !fault; ++k) {
                fault = IsSpace(t_[k]) ? std::nullopt : Offset(k);
            }
            return end;
        }
        // This search is not bounded by the run, so it may find the end of a later CDATA section;
        // the comparison with `end` drops such a match, and npos with it.
        const std::size_t cdataEnd = t_.find("]]>", i);
        fault = Earlier(BadReference(t_, i, end), cdataEnd < end ? Offset(cdataEnd) : std::nullopt);
        return end;
    }

    std::size_t Comment(std::size_t i, Offset& fault) const {
        // Starting after the opening four characters keeps "<!-->" from passing as a complete
        // comment.
        const std::size_t end = t_.find("-->", i + 4);
        if (end == npos) {
            return npos;
        }
        const std::size_t dashes = t_.substr(i + 4, end - i - 4).find("--");
        if (dashes != npos) {
            fault = i + 4 + dashes;
        } else if (end > i + 4 && t_[end - 1] == '-') {
            // In "<!--a--->" the body is "a-", which holds no "--" itself; its last dash, at
            // offset 5, forms one with the closing mark.
            fault = end - 1;
        }
        return end + 3;
    }

    std::size_t Instruction(std::size_t i, std::size_t documentStart, Offset& fault) const {
        std::size_t nameEnd = i + 2;
        while (nameEnd < t_.size() && !IsSpace(t_[nameEnd]) && t_[nameEnd] != '?') {
            ++nameEnd;
        }
        std::string target(t_.substr(i + 2, nameEnd - i - 2));
        // Setting bit 0x20 lowers ASCII letters, so "<?XML" is treated as a declaration too.
        std::transform(target.begin(), target.end(), target.begin(),
                       [](char c) { return static_cast<char>(c | 0x20); });
        // White space before the declaration is let through; anything else is not.
        const std::string_view before = t_.substr(documentStart, i - documentStart);
        if (target == "xml" && !std::all_of(before.begin(), before.end(), IsSpace)) {
            fault = i;
        }
        return After(i + 2, "?>");
    }

    std::size_t Doctype(std::size_t i, Offset& fault) const {
        if (depth_ > 0) {
            fault = i;
            return npos;
        }
        const std::size_t close = t_.find('>', i);
        // A "[" before the first ">" opens an internal subset, whose declarations have ">" of
        // their own. The end is therefore sought after "]"; otherwise <!DOCTYPE a [<!ENTITY b
        // "c">]> would appear to end at the inner ">".
        const std::size_t subset = t_.find('[', i);
        if (subset != npos && subset < close) {
            const std::size_t subsetEnd = t_.find(']', subset);
            return subsetEnd == npos ? npos : After(subsetEnd, ">");
        }
        return close == npos ? npos : close + 1;
    }

    // Steps over the element name, then reads attributes until the tag ends. Broken syntax returns
    // npos with no fault, which leaves the report to pugixml.
    std::size_t StartTag(std::size_t i, Offset& fault) {
        std::size_t j = i + 1;
        while (j < t_.size() && !IsNameEnd(t_[j])) {
            ++j;
        }
        std::vector<std::string_view> names;
        while (j < t_.size()) {
            const std::size_t spaceStart = j;
            while (j < t_.size() && IsSpace(t_[j])) {
                ++j;
            }
            if (j >= t_.size()) {
                return npos;
            }
            if (t_[j] == '>') {
                // Only an open tag raises the depth; "/>" has no end tag that would lower it
                // again.
                ++depth_;
                return j + 1;
            }
            if (t_[j] == '/') {
                return At(j, "/>") ? j + 2 : npos;
            }
            // No space was skipped and the tag has not ended: in <r a="1"b="2"> the fault is the b
            // at offset 8.
            if (j == spaceStart) {
                fault = j;  // attributes run together
                return npos;
            }
            const std::size_t nameStart = j;
            while (j < t_.size() && !IsNameEnd(t_[j])) {
                ++j;
            }
            const std::string_view name = t_.substr(nameStart, j - nameStart);
            // Names are compared byte for byte, so "a" and "A" are different attributes. The fault
            // points to the repeated name, not the first one.
            if (std::find(names.begin(), names.end(), name) != names.end()) {
                fault = nameStart;
                return npos;
            }
            names.push_back(name);
            while (j < t_.size() && IsSpace(t_[j])) {
                ++j;
            }
            if (j >= t_.size() || t_[j] != '=') {
                return npos;
            }
            ++j;
            while (j < t_.size() && IsSpace(t_[j])) {
                ++j;
            }
            if (j >= t_.size() || (t_[j] != '"' && t_[j] != '\'')) {
                return npos;
            }
            // The value ends at the same kind of quote that opened it, so the other kind may stand
            // inside.
            const std::size_t close = t_.find(t_[j], j + 1);
            if (close == npos) {
                return npos;
            }
            // `less` counts from the start of the value, hence the j + 1: in <r a="x<y"> the quote
            // is at 5 and `less` is 1, giving 7.
            const std::size_t less = t_.substr(j + 1, close - j - 1).find('<');
            fault = Earlier(less == npos ? std::nullopt : Offset(j + 1 + less),
                            BadReference(t_, j + 1, close));
            if (fault) {
                return npos;
            }
            j = close + 1;
        }
        return npos;
    }

    std::string_view t_;
    // Elements open at the current position; it decides whether text, CDATA and a doctype are
    // allowed there.
    int depth_ = 0;
};

}  // namespace

std::optional<std::size_t> FirstToleratedXmlFault(std::string_view text) {
    // The character pass does not depend on markup, so it still finds a forbidden character beyond
    // the point where the scanner gave up.
    return Earlier(FirstBadCharacter(text), Scanner(text).Run());
}

}  // namespace GameStats
