#pragma once
// The game headless on a script, as the driver tests, the start-up and menu tests and the
// autoplayer's runs use it.

#include <cstddef>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/GameProcess.h"
#include "support/TempFolder.h"

namespace support {

// Runs `script` (a `quit` is added) on seed 11 and checks that the run ended cleanly with JSON
// only.
DriverResult Play(const std::string& script, std::vector<std::string> args = {});

// The same data folder across runs: later launches of one installation.
std::vector<std::string> WithData(const TempFolder& data, std::vector<std::string> args = {});

// The i-th printed line, or an empty object (with a failure) when the run printed fewer.
nlohmann::json Line(const DriverResult& r, std::size_t i);

bool Contains(const nlohmann::json& array, const std::string& value);

// Scripts that take a fresh installation to the start of a run with the bot on.
std::string FieldRun(bool gameA);
std::string ClassicRun(bool gameA);

}  // namespace support
