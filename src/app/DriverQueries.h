#pragma once
// The JSON the driver prints for `state` and `object`.

#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {
class Engine;
}

namespace app {

struct GameHooks;

// {"scene","roster","buildIndex","time","realTime","timeScale","listenerVolume","moviePlaying",
//  "stats":{...},"prefs":{...}}
nlohmann::ordered_json StateJson(engine::Engine& engine, const GameHooks& hooks);

// {"found","activeSelf","activeInHierarchy","position","screen","scale","text","sprite",
//  "colour","clip","playing"}, or {"found":false}.
nlohmann::ordered_json ObjectJson(engine::Engine& engine, std::string_view path);

// A float as the shortest decimal that reads back as the same float (0.1f prints 0.1).
double JsonNumber(float value);

}  // namespace app
