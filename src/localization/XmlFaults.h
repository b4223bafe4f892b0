#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace GameStats {

// The offset of the first well-formedness fault that pugixml lets through: a stray "&" or an
// unknown entity, "<" in an attribute value, an attribute given twice, text outside the root
// element, "--" inside a comment, "]]>" in text, an XML declaration after other markup, or a
// character XML forbids. Faults pugixml reports itself are left to it.
std::optional<std::size_t> FirstToleratedXmlFault(std::string_view text);

}  // namespace GameStats
