/*
 * Passes the press to OpenLink with the AllGames link.
 */
#include "shell/QP.h"

#include "shell/GameLinks.h"

namespace shell {

void QP::OnPointerDown() {
    OpenLink(GameLink::AllGames);
}

}  // namespace shell
