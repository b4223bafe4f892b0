#include "shell/Yes.h"

namespace shell {

void Yes::OnPointerDown() {
    if (auto* dialog = gameObject().parent()) {
        dialog->SendMessage("OnYes");
    }
}

}  // namespace shell
