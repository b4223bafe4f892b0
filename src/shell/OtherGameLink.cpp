/*
 * A press passes the engine and GameLink::OtherGame to OpenLink.
 */
#include "shell/OtherGameLink.h"

#include "shell/GameLinks.h"

namespace shell {

void OtherGameLink::OnPointerDown() {
    OpenLink(engine(), GameLink::OtherGame);
}

}  // namespace shell
