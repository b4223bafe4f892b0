#include "localization/LocalizationReader.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

#include <pugixml.hpp>

#include "localization/XmlFaults.h"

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

// Where an element starts: its "<" (pugixml places a node at its name).
std::ptrdiff_t StartOf(const pugi::xml_node& node) {
    return node.offset_debug() - 1;
}

// Whether the element starting at `start` is closed before `fault`: some "/>" or end tag of its
// name before the fault completes it, so that the text from its start up to there parses alone.
bool ClosedBefore(const pugi::xml_node& element, std::string_view text, std::size_t start,
                  std::size_t fault) {
    const std::string endTag = std::string("</") + element.name();
    const std::string_view before = text.substr(0, fault);
    std::size_t from = start;
    while (from < before.size()) {
        const std::size_t selfClose = before.find("/>", from);
        const std::size_t endTagAt = before.find(endTag, from);
        std::size_t end = std::string_view::npos;
        if (selfClose < endTagAt) {
            end = selfClose + 2;
        } else if (endTagAt != std::string_view::npos) {
            end = before.find('>', endTagAt);
            end = end == std::string_view::npos ? end : end + 1;
        }
        if (end == std::string_view::npos) {
            return false;
        }
        const std::string_view piece = before.substr(start, end - start);
        pugi::xml_document alone;
        if (alone.load_buffer(piece.data(), piece.size(), kParseOptions, pugi::encoding_utf8)) {
            return true;
        }
        from = std::min(selfClose, endTagAt) + 1;
    }
    return false;
}

struct Candidates {
    std::vector<pugi::xml_node> nodes;  // the level-1 nodes before the fault, in document order
    std::optional<std::size_t> fault;   // offset of the first fault, if any
    std::string reason;                 // what the fault is
};

// The first fault: one pugixml reports, one it lets through, or a second root element; and the
// level-1 nodes before it. pugixml keeps the tree it had built up to its own fault, and reads on
// past the faults it lets through; an element the fault falls into is not complete, and does
// not count.
Candidates EntryCandidates(const pugi::xml_document& doc, std::string_view text,
                           const pugi::xml_parse_result& parsed) {
    Candidates found;
    auto note = [&found](std::size_t offset, std::string reason) {
        if (!found.fault || offset < *found.fault) {
            found.fault = offset;
            found.reason = std::move(reason);
        }
    };
    if (!parsed) {
        // At the end of the text pugixml points at the last character, not past it.
        const auto offset = static_cast<std::size_t>(std::max<std::ptrdiff_t>(parsed.offset, 0));
        note(offset + 1 >= text.size() ? text.size() : offset,
             std::string("malformed XML: ") + parsed.description());
    }
    if (const auto tolerated = FirstToleratedXmlFault(text)) {
        note(*tolerated, "malformed XML: not well-formed");
    }
    int roots = 0;
    for (const pugi::xml_node& top : doc.children()) {
        if (top.type() == pugi::node_element && ++roots == 2) {
            note(static_cast<std::size_t>(StartOf(top)), "a second root element");
            break;
        }
        for (const pugi::xml_node& node : top.children()) {
            found.nodes.push_back(node);
        }
    }
    if (!found.fault) {
        return found;
    }
    const std::size_t fault = *found.fault;
    auto& nodes = found.nodes;
    std::erase_if(nodes, [fault](const pugi::xml_node& node) {
        return node.offset_debug() < 0 || static_cast<std::size_t>(node.offset_debug()) > fault;
    });
    if (!nodes.empty() && nodes.back().type() == pugi::node_element) {
        const auto start = static_cast<std::size_t>(StartOf(nodes.back()));
        if (start >= fault || !ClosedBefore(nodes.back(), text, start, fault)) {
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

    if (candidates.fault) {
        Fail(text, resource, static_cast<std::ptrdiff_t>(*candidates.fault), candidates.reason);
    }
}

}  // namespace GameStats
