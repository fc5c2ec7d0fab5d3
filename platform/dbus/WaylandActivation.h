#pragma once

#include "platform/WindowActivation.h"

#include <memory>

// The compositor's xdg-activation, through the toolkit's own Wayland connection. Null where the program is
// no Wayland client or the compositor has no such protocol.
std::shared_ptr<WindowActivation> makeWaylandWindowActivation();
