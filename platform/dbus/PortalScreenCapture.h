#pragma once

#include "platform/ScreenCapture.h"

#include <QDBusConnection>

#include <memory>

// The screen of a Wayland desktop (and of the program on its XWayland, whose X screen reads black), seen
// through the desktop portal's screen cast.
// pointerFallback: asked for the pointer where the stream does not carry it (the portal puts the cursor into
// the picture without saying where it is); the X server of an XWayland knows it while the pointer is over X
// windows. May be null: a native Wayland client is never told where the pointer is outside its windows.
std::shared_ptr<ScreenCapture> makePortalScreenCapture(QDBusConnection bus,
                                                       std::shared_ptr<ScreenCapture> pointerFallback);
