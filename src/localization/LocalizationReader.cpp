#include "localization/LocalizationReader.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <limits>
#include <vector>

#include <pugixml.hpp>

namespace GameStats {
namespace {

// Whitespace-only text is kept: it is part of an entry's value.
constexpr unsigned kParseOptions =
    pugi::parse_default | pugi::parse_ws_pcdata | pugi::parse_declaration;

struct Place {
    int line = 1;
    int column = 1;
};

Place PlaceAt(std::string_view text, std::ptrdiff_t offset) {
    Place place;
    const auto end = static_cast<std::size_t>(
        std::clamp<std::ptrdiff_t>(offset, 0, static_cast<std::ptrdiff_t>(text.size())));
    for (std::size_t i = 0; i < end; ++i) {
        if (text[i] == '\n') {
            ++place.line;
            place.column = 1;
        } else {
            ++place.column;
        }
    }
    return place;
}

[[noreturn]] void Fail(std::string_view text, const std::string& resource, std::ptrdiff_t offset,
                       std::string reason) {
    const Place place = PlaceAt(text, offset);
    throw LocalizationError(resource, place.line, place.column, std::move(reason));
}

std::string_view LocalName(const pugi::xml_node& node) {
    std::string_view name = node.name();
    const auto colon = name.rfind(':');
    return colon == std::string_view::npos ? name : name.substr(colon + 1);
}

bool IsXmlSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// Decimal digits with an optional sign, surrounding white space allowed, in the int32 range.
bool ParseScores(std::string_view value, int& out) {
    while (!value.empty() && IsXmlSpace(value.front())) {
        value.remove_prefix(1);
    }
    while (!value.empty() && IsXmlSpace(value.back())) {
        value.remove_suffix(1);
    }
    if (!value.empty() && value.front() == '+') {
        value.remove_prefix(1);
        if (!value.empty() && value.front() == '-') {
            return false;
        }
    }
    std::int32_t parsed = 0;
    const char* end = value.data() + value.size();
    const auto [ptr, ec] = std::from_chars(value.data(), end, parsed);
    if (ec != std::errc() || ptr != end || value.empty()) {
        return false;
    }
    out = parsed;
    return true;
}

// All character data below an element, in document order, entities already resolved.
class TextCollector : public pugi::xml_tree_walker {
public:
    bool for_each(pugi::xml_node& node) override {
        if (node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata) {
            text += node.value();
        }
        return true;
    }
    std::string text;
};

std::string TextContent(pugi::xml_node element) {
    TextCollector collector;
    element.traverse(collector);
    return std::move(collector.text);
}

struct Candidates {
    std::vector<pugi::xml_node> nodes;  // the level-1 nodes, in document order
    std::ptrdiff_t secondRoot = -1;     // offset of a second root element, if any
};

// Level-1 nodes up to a second root element (not well-formed; pugixml accepts it). After a
// parse error pugixml keeps the tree it had built; its last element may be cut off by the
// fault, and then it is the offender: it counts only if its own text parses alone.
Candidates EntryCandidates(const pugi::xml_document& doc, std::string_view text,
                           const pugi::xml_parse_result& parsed) {
    Candidates found;
    int roots = 0;
    for (const pugi::xml_node& top : doc.children()) {
        if (top.type() == pugi::node_element && ++roots == 2) {
            found.secondRoot = top.offset_debug();
            return found;
        }
        for (const pugi::xml_node& node : top.children()) {
            found.nodes.push_back(node);
        }
    }
    auto& nodes = found.nodes;
    if (!parsed && !nodes.empty() && nodes.back().type() == pugi::node_element) {
        const auto start = nodes.back().offset_debug();
        bool complete = false;
        if (start >= 0 && start <= parsed.offset) {
            const std::string_view piece = text.substr(
                static_cast<std::size_t>(start), static_cast<std::size_t>(parsed.offset - start));
            pugi::xml_document alone;
            complete = static_cast<bool>(
                alone.load_buffer(piece.data(), piece.size(), kParseOptions, pugi::encoding_utf8));
        }
        if (!complete) {
            nodes.pop_back();
        }
    }
    return found;
}

}  // namespace

void ReadLocalization(std::string_view text, const std::string& resource,
                      std::map<int, std::string>& phrases,
                      std::map<std::string, std::string>& menu) {
    pugi::xml_document doc;
    // The bytes are UTF-8 whatever the declaration says.
    const pugi::xml_parse_result parsed =
        doc.load_buffer(text.data(), text.size(), kParseOptions, pugi::encoding_utf8);

    const Candidates candidates = EntryCandidates(doc, text, parsed);
    for (const pugi::xml_node& node : candidates.nodes) {
        if (node.type() != pugi::node_element) {
            continue;
        }
        const std::string_view name = LocalName(node);
        if (name == "phrase") {
            const pugi::xml_attribute scores = node.attribute("scores");
            if (!scores) {
                Fail(text, resource, node.offset_debug(), "a phrase without \"scores\"");
            }
            int key = 0;
            if (!ParseScores(scores.value(), key)) {
                Fail(text, resource, node.offset_debug(),
                     std::string("\"scores\" is not a 32-bit integer: \"") + scores.value() + "\"");
            }
            if (!phrases.emplace(key, TextContent(node)).second) {
                Fail(text, resource, node.offset_debug(),
                     "a second phrase for scores " + std::to_string(key));
            }
        } else if (name == "menu") {
            const pugi::xml_attribute label = node.attribute("name");
            if (!label) {
                Fail(text, resource, node.offset_debug(), "a menu entry without \"name\"");
            }
            if (!menu.emplace(label.value(), TextContent(node)).second) {
                Fail(text, resource, node.offset_debug(),
                     std::string("a second menu entry \"") + label.value() + "\"");
            }
        }
    }

    if (candidates.secondRoot >= 0) {
        Fail(text, resource, candidates.secondRoot, "a second root element");
    }
    if (!parsed) {
        Fail(text, resource, parsed.offset, std::string("malformed XML: ") + parsed.description());
    }
}

}  // namespace GameStats
