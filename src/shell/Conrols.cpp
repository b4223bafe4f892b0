/*
 * Finds two child objects in Awake and switches between them as the pointer goes down and up.
 */
#include "shell/Conrols.h"

namespace shell {

void Conrols::Awake() {
    const engine::GameObject& self = gameObject();
    // Child order decides the roles and overwrites the public fields; a missing child becomes
    // null, which Show skips.
    released = self.childCount() > 0 ? &self.child(0) : nullptr;
    pressed = self.childCount() > 1 ? &self.child(1) : nullptr;
}

void Conrols::OnPointerDown() {
    Show(true);
}

void Conrols::OnPointerUp() {
    Show(false);
}

void Conrols::Show(bool down) {
    if (pressed) {
        pressed->SetActive(down);
    }
    if (released) {
        released->SetActive(!down);
    }
}

}  // namespace shell
