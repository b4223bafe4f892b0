/*
 * Passes a press on to the parent object as a message; without a parent the press does nothing.
 */
#include "shell/Yes.h"
#include "shell/DialogAnswers.h"

namespace shell {

void Yes::OnPointerDown() {
    if (auto* dialog = gameObject().parent()) {
        dialog->SendMessage(DialogAnswers::OnYes);
    }
}

}  // namespace shell
