/*
 * Decides what an Escape press means and shows or hides the quit question together with its
 * backdrop. Update tries the possible claims in order and returns at the first, so one press
 * closes at most one panel; Ask closes both at once. Whether the question is open is not stored
 * but read from the active flags.
 */
#include "shell/Quit.h"

#include "engine/Input.h"
#include "engine/Platform.h"
#include "engine/Services.h"
#include "engine/World.h"
#include "shell/vote.h"

namespace shell {
namespace {

// Parents count too, so a panel left active under a hidden parent does not use up the Back press.
bool Shown(const engine::ObjectRef& object) {
    return object && object->activeInHierarchy();
}

}  // namespace

void Quit::Update() {
    if (!engine().input().GetKeyDown(engine::Key::Escape)) {
        return;
    }
    // That Back answers the rate prompt; it must not also ask to quit.
    if (RatePromptShown()) {
        return;
    }
    if (Shown(coinMsg)) {
        coinMsg->SetActive(false);
        return;
    }
    if (Shown(crosspromoPanel)) {
        crosspromoPanel->SetActive(false);
        return;
    }
    // With the backdrop up another dialog owns Back (its No closes it).
    if (dialogGround && dialogGround->activeSelf()) {
        return;
    }
    // False when child 0 is already active, so Back closes an open question that has no backdrop.
    const bool open = gameObject().childCount() > 0 && !gameObject().child(0).activeSelf();
    SetDialog(open);
}

void Quit::OnYes() {
    engine().platform().Quit();
}

void Quit::OnNo() {
    SetDialog(false);
}

void Quit::Ask() {
    if (dialogGround && dialogGround->activeSelf()) {
        return;
    }
    if (coinMsg) {
        coinMsg->SetActive(false);
    }
    if (crosspromoPanel) {
        crosspromoPanel->SetActive(false);
    }
    SetDialog(true);
}

bool Quit::RatePromptShown() const {
    const vote* prompt = engine().world().FindObjectOfType<vote>();
    return prompt && prompt->isShown();
}

void Quit::SetDialog(bool open) {
    for (std::size_t i = 0; i < gameObject().childCount(); ++i) {
        gameObject().child(i).SetActive(open);
    }
    if (dialogGround) {
        dialogGround->SetActive(open);
    }
}

}  // namespace shell
