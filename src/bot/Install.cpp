/*
 * Creates one Autoplayer and hands it to two hooks, a switch and an input feed, whose shared
 * pointers keep it alive.
 */
#include "bot/Install.h"

#include <memory>

#include "app/GameHooks.h"
#include "bot/Autoplayer.h"
#include "engine/Engine.h"

namespace bot {

void Install(app::GameHooks& hooks) {
    auto player = std::make_shared<Autoplayer>();
    hooks.bot = [player](bool on) { player->SetOn(on); };
    hooks.botInput = [player](engine::InputEvents& events) {
        player->Feed(engine::Engine::Get(), events);
    };
}

}  // namespace bot
