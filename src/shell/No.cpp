#include "shell/No.h"

#include "engine/Input.h"
#include "engine/Services.h"
#include "engine/Time.h"
#include "shell/DialogAnswers.h"

namespace shell {

void No::OnEnable() {
    shownInFrame_ = engine().time().frameCount();
}

void No::Update() {
    // The Back that has just opened the dialog is not also its answer: a button shown earlier
    // in this frame, and updated after its dialog, would close it at once.
    if (engine().input().GetKeyDown(engine::Key::Escape) &&
        engine().time().frameCount() != shownInFrame_) {
        Answer();
    }
}

void No::OnPointerDown() {
    Answer();
}

void No::Answer() {
    if (auto* dialog = gameObject().parent()) {
        dialog->SendMessage(DialogAnswers::OnNo);
    }
}

}  // namespace shell
