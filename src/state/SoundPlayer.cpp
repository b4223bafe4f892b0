/*
 * Finds an effect by name among the children of a holder object and plays its audio source. The
 * holder is looked up on the first request and kept in SoundPlayer::sounds; once that handle is
 * empty, the next request searches again. A missing holder or effect is logged and the request is
 * dropped.
 */
#include "state/SoundPlayer.h"

#include <array>
#include <set>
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

// Problems already reported; a missing effect would otherwise flood the log every frame.
void ReportOnce(engine::Log& log, const std::string& line) {
    // Keyed by the whole line and kept for the life of the process: a missing effect is reported
    // once per name, a missing holder once per scene name. insert() gives true in second just for
    // a new line.
    static std::set<std::string> reported;
    if (reported.insert(line).second) {
        log.Error(line);
    }
}

// Looks no deeper than the direct children. Names must match exactly, and of two children with the
// same name the first is taken.
engine::GameObject* DirectChild(const engine::GameObject& holder, std::string_view name) {
    for (std::size_t i = 0; i < holder.childCount(); ++i) {
        if (holder.child(i).name() == name) {
            return &holder.child(i);
        }
    }
    return nullptr;
}

engine::GameObject* BindHolder(engine::Services& engine) {
    engine::GameObject* holder = engine.world().Find("Sounds");
    if (!holder) {
        return nullptr;
    }
    // Only root objects survive loads.
    if (holder->parent()) {
        holder->SetParent(nullptr);
    }
    engine.world().DontDestroyOnLoad(*holder);
    SoundPlayer::sounds = holder;
    return holder;
}

}  // namespace

void SoundPlayer::PlaySound(const std::string& name) {
    auto& engine = engine::Services::Current();
    engine::GameObject* holder = sounds.get();
    if (!holder) {
        holder = BindHolder(engine);
    }
    if (!holder) {
        ReportOnce(engine.log(), "PlaySound: no \"Sounds\" object in scene '" +
                                     engine.world().activeScene().name + "'");
        return;
    }
    engine::GameObject* effect = DirectChild(*holder, name);
    // A child without an AudioSource is treated like a child that does not exist.
    engine::AudioSource* source = effect ? effect->GetComponent<engine::AudioSource>() : nullptr;
    if (!source) {
        ReportOnce(engine.log(), "PlaySound: \"Sounds\" has no effect \"" + name + "\"");
        return;
    }
    if (StartsLate(name)) {
        // Set before Play, so playback begins past the silence.
        source->SetTime(kLateStartSeconds);
    }
    source->Play();
    // Reached just when a source was started; dropped requests leave no entry.
    engine.audio().Journal(name);
}

}  // namespace GameStats
