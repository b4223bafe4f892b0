#pragma once

#include <string>

#include "engine/Handle.h"

namespace GameStats {

// Plays the game's short effects by name from the children of one "Sounds" holder. The holder
// is the one of the scene loaded at the first request; it then survives every scene load.
struct SoundPlayer {
    // The bound holder; empty until the first PlaySound, and again once it is destroyed.
    static inline engine::ObjectRef sounds;

    // Starts the holder's child `name` over ("Fall", "RabbitSpeak", "Life" and "Glue" from
    // 0.275 s into the clip). No holder or no such child: logged once, nothing plays.
    static void PlaySound(const std::string& name);
};

}  // namespace GameStats
