/*
 * Saves, clears and later restores the desktop-related environment variables around a test, giving
 * it a fresh XDG_RUNTIME_DIR.
 */
#include "tests/fakes/IsolatedDesktop.h"

#include <QtGlobal>

#include <iterator>

namespace {
const char* const isolated[] = {"PATH",    "WAYLAND_DISPLAY", "SWAYSOCK",           "I3SOCK",
                                "DISPLAY", "XDG_RUNTIME_DIR", "XDG_CURRENT_DESKTOP"};
} // namespace

IsolatedDesktop::IsolatedDesktop() {
    for (const char* name : isolated) {
        wasSet_ << qEnvironmentVariableIsSet(name);
        saved_ << qgetenv(name);
        if (qstrcmp(name, "PATH") != 0) // the bus a test starts is still found until it sets PATH
            qunsetenv(name);
    }
    if (runtime_.isValid())
        qputenv("XDG_RUNTIME_DIR", runtime_.path().toUtf8());
}

IsolatedDesktop::~IsolatedDesktop() {
    // saved_ and wasSet_ were filled in the order of isolated, so index i matches; a variable that
    // was unset before is unset again, not left empty.
    for (int i = 0; i < int(std::size(isolated)); ++i)
        if (wasSet_[i])
            qputenv(isolated[i], saved_[i]);
        else
            qunsetenv(isolated[i]);
}
