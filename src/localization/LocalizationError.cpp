#include "localization/LocalizationError.h"

namespace GameStats {
namespace {

std::string Describe(const std::string& resource, int line, int column, const std::string& reason) {
    std::string text = resource;
    if (line > 0) {
        text += ":" + std::to_string(line) + ":" + std::to_string(column);
    }
    return text + ": " + reason;
}

}  // namespace

LocalizationError::LocalizationError(std::string resource, int line, int column, std::string reason)
    : std::runtime_error(Describe(resource, line, column, reason)),
      resource_(std::move(resource)),
      line_(line),
      column_(column),
      reason_(std::move(reason)) {}

}  // namespace GameStats
