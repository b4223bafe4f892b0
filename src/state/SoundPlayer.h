#pragma once

#include <set>
#include <string>

#include "engine/Handle.h"

namespace engine {
class Services;
}

namespace GameStats {

// Plays the game's short effects by name from the children of one "Sounds" holder. The holder
// is the one of the scene loaded at the first request; it then survives every scene load. One
// per engine (a slot of Services::state).
// The pan of an item's sound from its world x: toward its chute's side, moderately, so both
// ears still hear it (about 5 dB apart); the middle stays centred.
float SidePan(float x);

struct SoundPlayer {
    // The bound holder; empty until the first PlaySound, and again once it is destroyed.
    engine::ObjectRef sounds;
    // Problems already reported; a missing effect would otherwise flood the log every frame.
    std::set<std::string> reported;

    static SoundPlayer& Of(const engine::Services& engine);

    // Starts the holder's child `name` over ("Fall", "RabbitSpeak", "Life" and "Glue" from
    // 0.275 s into the clip). No holder or no such child: logged once, nothing plays.
    // `pan`, left -1 .. right 1, places it (an item's sound toward its chute).
    static void PlaySound(const engine::Services& engine, const std::string& name, float pan = 0);
};

}  // namespace GameStats
