#pragma once

#include <filesystem>

#include "app/CommandLine.h"

namespace app {

// Runs the game as the options ask (window, headless driver or scene check); returns the
// process exit code.
int RunApp(const Options& options, const std::filesystem::path& executable);

// Exit codes besides 0 and the driver's script error (2).
inline constexpr int kExitStartFailed = 1;
inline constexpr int kExitUsage = 2;

}  // namespace app
