// The driver's script reader on arbitrary bytes, line by line and as a stream: a command or an
// error for every line, never a crash.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <string_view>

#include "app/ScriptReader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::istringstream in(text);
    app::ScriptReader reader(in);
    app::ScriptCommand command;
    std::size_t commands = 0;
    while (reader.Next(command)) {
        ++commands;
    }
    if (!reader.error().empty() && reader.lineNumber() == 0) {
        std::abort();  // an error names its line
    }
    std::string_view rest(text);
    while (!rest.empty()) {
        const std::size_t end = rest.find('\n');
        const app::ParsedLine parsed = app::ParseScriptLine(rest.substr(0, end));
        if (parsed.command && !parsed.error.empty()) {
            std::abort();  // one or the other
        }
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    }
    (void)commands;
    return 0;
}
