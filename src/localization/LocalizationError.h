#pragma once

#include <stdexcept>
#include <string>

namespace GameStats {

// A localization resource that could not be read: which resource, and where (line and column
// from 1; 0 when the failure has no place, e.g. a missing resource).
class LocalizationError : public std::runtime_error {
public:
    LocalizationError(std::string resource, int line, int column, std::string reason);

    const std::string& resource() const { return resource_; }
    int line() const { return line_; }
    int column() const { return column_; }
    const std::string& reason() const { return reason_; }

private:
    std::string resource_;
    int line_;
    int column_;
    std::string reason_;
};

}  // namespace GameStats
