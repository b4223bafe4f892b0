#include "shell/No.h"

#include "engine/Engine.h"

namespace shell {

void No::Update() {
    if (engine().input().GetKeyDown(engine::Key::Escape)) {
        Answer();
    }
}

void No::OnPointerDown() {
    Answer();
}

void No::Answer() {
    if (auto* dialog = gameObject().parent()) {
        dialog->SendMessage("OnNo");
    }
}

}  // namespace shell
