#pragma once
// Reading content files: whole text files, and JSON with comments allowed. Errors say where.

#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

namespace engine {

// False with `error` set ("cannot read ...") when the file cannot be read.
bool ReadTextFile(const std::filesystem::path& file, std::string& text, std::string& error);

// Deepest nesting of arrays and objects accepted: far beyond any content file, and shallow enough
// that copying or printing a value (nlohmann recurses for both) cannot exhaust the stack.
constexpr int kMaxJsonDepth = 256;

// JSON text with comments allowed; false with `error` set ("line L, column C: ...") when it is
// not JSON, holds an unreadable number, or nests deeper than kMaxJsonDepth.
bool ParseJsonText(const std::string& text, nlohmann::json& value, std::string& error);

// False with `error` set ("line L, column C: ...") when the file is missing or not JSON.
bool ReadJsonFile(const std::filesystem::path& file, nlohmann::json& value, std::string& error);

// "/objects/0/name": a JSON pointer segment, escaped.
std::string PointerSegment(std::string_view key);

}  // namespace engine
