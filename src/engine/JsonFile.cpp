#include "engine/JsonFile.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

namespace engine {

bool ReadTextFile(const std::filesystem::path& file, std::string& text, std::string& error) {
    std::error_code ec;
    if (std::filesystem::is_directory(file, ec)) {
        error = "cannot read: it is a folder";
        return false;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = std::string("cannot read: ") + std::strerror(errno);
        return false;
    }
    std::ostringstream buffer;
    buffer << in.rdbuf();
    if (in.bad()) {
        error = "cannot read: input error";
        return false;
    }
    text = std::move(buffer).str();
    return true;
}

namespace {

// Thrown from the parser's callback: nlohmann's own parser does not recurse, but what is done
// with a value afterwards does.
struct TooDeep {};

}  // namespace

bool ParseJsonText(const std::string& text, nlohmann::json& value, std::string& error) {
    const auto limitDepth = [](int depth, nlohmann::json::parse_event_t event, nlohmann::json&) {
        using Event = nlohmann::json::parse_event_t;
        if (depth >= kMaxJsonDepth &&
            (event == Event::object_start || event == Event::array_start)) {
            throw TooDeep{};
        }
        return true;
    };
    try {
        value = nlohmann::json::parse(text, limitDepth, true, /*ignore_comments=*/true);
        return true;
    } catch (const TooDeep&) {
        error = "arrays and objects nest deeper than " + std::to_string(kMaxJsonDepth) + " levels";
        return false;
    } catch (const nlohmann::json::parse_error& e) {
        // Byte offsets mean little to whoever edits the file; give line and column.
        const std::size_t at = std::min<std::size_t>(e.byte > 0 ? e.byte - 1 : 0, text.size());
        std::size_t line = 1;
        std::size_t column = 1;
        for (std::size_t i = 0; i < at; ++i) {
            if (text[i] == '\n') {
                ++line;
                column = 1;
            } else {
                ++column;
            }
        }
        std::string what = e.what();
        // nlohmann's text repeats the position in its own terms; keep its reason only.
        if (const std::size_t colon = what.find(": syntax error"); colon != std::string::npos) {
            what = what.substr(colon + 2);
        }
        error = "line " + std::to_string(line) + ", column " + std::to_string(column) + ": " + what;
        return false;
    } catch (const nlohmann::json::exception& e) {
        // Well-formed but unreadable, e.g. a number too large for any type: a content fault too.
        // The reason without nlohmann's "[json.exception...] " prefix.
        const std::string what = e.what();
        const std::size_t bracket = what.find("] ");
        error = bracket == std::string::npos ? what : what.substr(bracket + 2);
        return false;
    }
}

bool ReadJsonFile(const std::filesystem::path& file, nlohmann::json& value, std::string& error) {
    std::string text;
    return ReadTextFile(file, text, error) && ParseJsonText(text, value, error);
}

std::string PointerSegment(std::string_view key) {
    std::string out = "/";
    for (char c : key) {
        if (c == '~') {
            out += "~0";
        } else if (c == '/') {
            out += "~1";
        } else {
            out += c;
        }
    }
    return out;
}

}  // namespace engine
