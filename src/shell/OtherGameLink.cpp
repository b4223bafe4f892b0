/*
 * Passes the press to OpenLink, which resolves the address and opens it.
 */
#include "shell/OtherGameLink.h"

#include "shell/GameLinks.h"

namespace shell {

void OtherGameLink::OnPointerDown() {
    OpenLink(GameLink::OtherGame);
}

}  // namespace shell
