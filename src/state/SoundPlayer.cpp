/*
 * Plays a named effect by finding the holder, then its child, then that child's audio source, and
 * stops with a single logged error where the chain breaks. The holder is bound lazily and kept in
 * the engine's SoundPlayer slot, so later requests skip the world search until the object is
 * destroyed.
 */
#include "state/SoundPlayer.h"

#include <array>
#include <string_view>

#include "engine/Audio.h"
#include "engine/Log.h"
#include "engine/Services.h"
#include "engine/World.h"

namespace GameStats {
namespace {

// These clips carry a lead-in of silence that the game skips.
constexpr std::array<std::string_view, 4> kLateStart{"Fall", "RabbitSpeak", "Life", "Glue"};
constexpr float kLateStartSeconds = 0.275f;

bool StartsLate(std::string_view name) {
    for (std::string_view late : kLateStart) {
        if (late == name) {
            return true;
        }
    }
    return false;
}

// The whole text is the key, so a missing holder is logged once for each scene name. The default
// argument is evaluated at the call, so the log points at the caller's line.
void ReportOnce(const engine::Services& engine, const std::string& line,
                engine::SourceLocation where = engine::SourceLocation::current()) {
    if (SoundPlayer::Of(engine).reported.insert(line).second) {
        engine.log().Error(line, where);
    }
}

// Looks one level down only; with duplicate names the first child wins.
engine::GameObject* DirectChild(const engine::GameObject& holder, std::string_view name) {
    for (std::size_t i = 0; i < holder.childCount(); ++i) {
        if (holder.child(i).name() == name) {
            return &holder.child(i);
        }
    }
    return nullptr;
}

engine::GameObject* BindHolder(const engine::Services& engine) {
    engine::GameObject* holder = engine.world().Find("Sounds");
    if (!holder) {
        return nullptr;
    }
    // Only root objects survive loads.
    if (holder->parent()) {
        holder->SetParent(nullptr);
    }
    engine.world().DontDestroyOnLoad(*holder);
    SoundPlayer::Of(engine).sounds = holder;
    return holder;
}

}  // namespace

SoundPlayer& SoundPlayer::Of(const engine::Services& engine) {
    return engine.state<SoundPlayer>();
}

float SidePan(float x) {
    constexpr float kSidePan = 0.15f;
    constexpr float kMiddle = 0.25f;  // world units either side of the centre line
    // Both limits are strict: x = 0.25 stays centred, 0.3 gives 0.15 and -0.3 gives -0.15.
    return x < -kMiddle ? -kSidePan : x > kMiddle ? kSidePan : 0.0f;
}

void SoundPlayer::PlaySound(const engine::Services& engine, const std::string& name, float pan) {
    engine::GameObject* holder = Of(engine).sounds.get();
    if (!holder) {
        holder = BindHolder(engine);
    }
    if (!holder) {
        ReportOnce(engine, "PlaySound: no \"Sounds\" object in scene '" +
                               engine.world().activeScene().name + "'");
        return;
    }
    engine::GameObject* effect = DirectChild(*holder, name);
    // A child without an audio source is reported just like a missing child.
    engine::AudioSource* source = effect ? effect->GetComponent<engine::AudioSource>() : nullptr;
    if (!source) {
        ReportOnce(engine, "PlaySound: \"Sounds\" has no effect \"" + name + "\"");
        return;
    }
    // The start offset is set before Play, so the clip begins past its silence.
    if (StartsLate(name)) {
        source->SetTime(kLateStartSeconds);
    }
    source->pan = pan;
    source->Play();
    engine.audio().Journal(name);
}

}  // namespace GameStats
