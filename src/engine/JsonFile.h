#pragma once
// Reading content files: whole text files, and JSON with comments allowed. Errors say where.

#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

namespace engine {

// False with `error` set ("cannot read ...") when the file cannot be read.
bool ReadTextFile(const std::filesystem::path& file, std::string& text, std::string& error);

// False with `error` set ("line L, column C: ...") when the file is missing or not JSON.
bool ReadJsonFile(const std::filesystem::path& file, nlohmann::json& value, std::string& error);

// "/objects/0/name": a JSON pointer segment, escaped.
std::string PointerSegment(std::string_view key);

}  // namespace engine
