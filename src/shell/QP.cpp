/*
 * A press passes the engine and GameLink::AllGames to OpenLink.
 */
#include "shell/QP.h"

#include "shell/GameLinks.h"

namespace shell {

void QP::OnPointerDown() {
    OpenLink(engine(), GameLink::AllGames);
}

}  // namespace shell
