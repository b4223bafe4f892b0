#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The debug and error log. Errors and warnings go to stderr at once; debug lines go to stderr
// only when verbose. Every line is also kept (bounded) for the headless driver's `log`.
class Log {
public:
    enum class Level { Debug, Warning, Error };

    void Debug(std::string_view line) { Write(Level::Debug, line); }
    void Warning(std::string_view line) { Write(Level::Warning, line); }
    void Error(std::string_view line) { Write(Level::Error, line); }
    void Write(Level level, std::string_view line);

    void SetVerbose(bool verbose) { verbose_ = verbose; }
    // Lines since the last call, oldest first.
    std::vector<std::string> TakeLines();

    static constexpr std::size_t kKeptLines = 4096;

private:
    std::vector<std::string> ring_ = std::vector<std::string>(kKeptLines);
    std::size_t head_ = 0;   // next slot to write
    std::size_t count_ = 0;  // lines kept since the last TakeLines
    bool verbose_ = false;
};

}  // namespace engine
