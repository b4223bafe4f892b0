#include "localization/LocalizationError.h"

namespace GameStats {
namespace {

std::string Describe(const std::string& resource, int line, int column, const std::string& reason) {
    // Appended piece by piece: GCC 12 misreads the temporaries of a + chain here (-Wrestrict).
    std::string text = resource;
    if (line > 0) {
        text += ':';
        text += std::to_string(line);
        text += ':';
        text += std::to_string(column);
    }
    text += ": ";
    text += reason;
    return text;
}

}  // namespace

LocalizationError::LocalizationError(std::string resource, int line, int column, std::string reason)
    : std::runtime_error(Describe(resource, line, column, reason)),
      resource_(std::move(resource)),
      line_(line),
      column_(column),
      reason_(std::move(reason)) {}

}  // namespace GameStats
