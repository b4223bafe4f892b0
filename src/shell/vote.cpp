/*
 * Start counts the launch and either shows the prompt or destroys its object; Update then waits
 * for an answer, and Close ends the prompt.
 */
#include "shell/vote.h"

#include <limits>

#include "engine/Input.h"
#include "engine/Physics.h"
#include "engine/PointerHit.h"
#include "engine/Render.h"
#include "engine/Services.h"
#include "engine/Store.h"
#include "engine/World.h"
#include "shell/GameLinks.h"
#include "state/Stats.h"

namespace shell {
namespace {

// Agreeing puts the count this far below zero, and later starts go on from there: it would take
// 10003 more to reach 3 again.
constexpr int kAgreed = -10000;

bool IsPromptLaunch(int launches) {
    return launches == 3 || launches == 15 || launches == 50;
}

}  // namespace

void vote::Start() {
    auto& store = engine().store();
    // Past the last prompt the count has no use, but it must not overflow.
    const int saved = store.GetInt(GameStats::Keys::Launches, 0);
    const int launches = saved < std::numeric_limits<int>::max() ? saved + 1 : saved;
    store.SetInt(GameStats::Keys::Launches, launches);
    if (IsPromptLaunch(launches)) {
        transform().SetLocalScale({1, 1, 1});
        shown_ = true;
    } else {
        engine().world().Destroy(gameObject());
    }
}

void vote::Update() {
    if (!shown_) {
        return;
    }
    auto& input = engine().input();
    const bool back = input.GetKeyDown(engine::Key::Escape);
    if (!input.GetMouseButtonDown() && !back) {
        return;
    }
    const engine::GameObject* hit = engine::ObjectUnderPointer(engine());
    const std::string* hitName = hit ? &hit->name() : nullptr;
    if (hitName && *hitName == "vote_y") {
        engine().store().SetInt(GameStats::Keys::Launches, kAgreed);
        OpenLink(engine(), GameLink::ThisGame);
        Close();
    } else if ((hitName && *hitName == "vote_n") || back) {
        // Declining leaves the count alone, so a "no" on launch 3 is followed by the prompt on
        // launch 15. A press elsewhere keeps it open.
        Close();
    }
}

void vote::Close() {
    // Cleared first, so isShown() is already false when Destroy is called.
    shown_ = false;
    engine().world().Destroy(gameObject());
}

}  // namespace shell
