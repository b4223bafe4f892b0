#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#if __has_include(<source_location>)
#include <source_location>
#endif

namespace engine {

// Where a log line was written from. The web build's standard library has no
// std::source_location; the compilers' builtins behind it serve there.
#if defined(__cpp_lib_source_location)
using SourceLocation = std::source_location;
#else
struct SourceLocation {
    static constexpr SourceLocation current(const char* file = __builtin_FILE(),
                                            unsigned line = __builtin_LINE()) noexcept {
        SourceLocation where;
        where.file_ = file;
        where.line_ = line;
        return where;
    }
    constexpr const char* file_name() const noexcept { return file_; }
    constexpr unsigned line() const noexcept { return line_; }

private:
    const char* file_ = "";
    unsigned line_ = 0;
};
#endif

// The debug and error log. Errors and warnings go to stderr at once; debug lines go to stderr
// only when verbose. Every line is also kept (bounded) for the headless driver's `log`, with
// the place in the source that wrote it; verbose runs print that place after errors and
// warnings.
class Log {
public:
    enum class Level { Debug, Warning, Error };

    // A kept line and where it was written from ("engine/Assets.cpp", 66).
    struct Entry {
        std::string line;
        std::string file;  // below src/
        unsigned sourceLine = 0;
    };

    void Debug(std::string_view line, SourceLocation where = SourceLocation::current()) {
        Write(Level::Debug, line, where);
    }
    void Warning(std::string_view line, SourceLocation where = SourceLocation::current()) {
        Write(Level::Warning, line, where);
    }
    void Error(std::string_view line, SourceLocation where = SourceLocation::current()) {
        Write(Level::Error, line, where);
    }
    void Write(Level level, std::string_view line,
               SourceLocation where = SourceLocation::current());

    void SetVerbose(bool verbose) { verbose_ = verbose; }
    // Lines since the last call, oldest first.
    std::vector<std::string> TakeLines();
    std::vector<Entry> TakeEntries();

    // A compiler's file name as the log shows it: the part below "src/".
    static std::string_view SourceFile(const char* file);

    static constexpr std::size_t kKeptLines = 4096;

private:
    // The place is copied: a line may come from the movie module, which is unloaded after
    // the movie together with the file names compiled into it.
    struct Slot {
        std::string line;
        std::string file;
        unsigned sourceLine = 0;
    };
    std::vector<Slot> ring_ = std::vector<Slot>(kKeptLines);
    std::size_t head_ = 0;   // next slot to write
    std::size_t count_ = 0;  // lines kept since the last TakeLines
    bool verbose_ = false;
};

}  // namespace engine
