/*
 * Chooses and runs the route by which the player learns of F4 presses. Outside Wayland it polls
 * the key state. Under Wayland it listens on the desktop's global shortcut and falls back to a
 * shortcut over the program's own windows when there is none or the desktop refuses it; a later
 * refusal also runs routeChanged. Presses heard by a listener set a flag that wasPressed reads and
 * clears, and listening_ points at the active shortcut so the destructor can stop it.
 */
#include "webwindows/MusicPlayerF4.h"

#include <utility>

MusicPlayerF4::MusicPlayerF4(const OsServices& os, const ShortcutRequest& request,
                             ShortcutMaker programWindows, std::function<void()> routeChanged)
    : request_(request), makeProgramWindows_(std::move(programWindows)),
      routeChanged_(std::move(routeChanged)) {
    // Under Wayland no program reads the keys of others.
    if (!underWayland(os.session)) {
        polled_ = true;
        keyState_ = os.keyState;
        return;
    }
    desktop_ = os.globalShortcut;
    if (desktop_)
        listenTo(*desktop_, [this] {
            listenToProgramWindows();
            if (routeChanged_)
                routeChanged_();
        });
    else
        listenToProgramWindows();
}

MusicPlayerF4::~MusicPlayerF4() {
    // Only the shortcut still active is stopped; a refused desktop shortcut is no longer pointed
    // at.
    if (listening_)
        listening_->stop();
}

void MusicPlayerF4::listenTo(GlobalShortcut& shortcut, std::function<void()> refused) {
    listening_ = &shortcut;
    shortcut.listen(
        request_, [this] { pressed_ = true; }, std::move(refused));
}

void MusicPlayerF4::listenToProgramWindows() {
    // Cleared first, so when no program-window shortcut can be made nothing is listening and
    // worksEverywhere reports false.
    listening_ = nullptr;
    if (makeProgramWindows_)
        programWindows_ = makeProgramWindows_();
    if (programWindows_)
        listenTo(*programWindows_, {});
}

bool MusicPlayerF4::wasPressed() {
    if (polled_)
        return keyState_ && keyState_->isF4Down();
    // exchange returns the flag and clears it, so each press is reported once.
    return std::exchange(pressed_, false);
}

void MusicPlayerF4::pressedInPlayerWindow() {
    // Where a global route is active it has already heard the press, and counting it here too
    // would toggle twice.
    if (!worksEverywhere())
        pressed_ = true;
}

bool MusicPlayerF4::worksEverywhere() const {
    return polled_ || (listening_ && listening_->isGlobal());
}
