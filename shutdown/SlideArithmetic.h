#pragma once

#include <QRect>

// Where the reminder popup stands while it slides, in twips relative to the screen's top-left corner.
// Screen and work area come in logical pixels, as the window system reports them.
struct SlideScreen {
    int width = 0;   // twips
    int height = 0;  // twips
    int taskbar = 0; // twips of the strip at the bottom that is not work area
};

// The height of the strip at the bottom of the screen outside the work area, in twips (0 when the taskbar
// is at the left, top or right).
qint16 taskbarHeight(const QRect& screenPixels, const QRect& workAreaPixels);
SlideScreen slideScreen(const QRect& screenPixels, const QRect& workAreaPixels);

// The popup's place at load: right-aligned, entirely below the bottom of the screen, then 50 twips narrower.
QRect popupLoadRect(const SlideScreen& screen, int popupWidth, int popupHeight);
// The place where the slide-in ends: 50 twips above the taskbar, at the load place's left and size.
QRect popupRestRect(const SlideScreen& screen, int popupWidth, int popupHeight);
// One slide-in step of 100 twips; true when the popup has come to rest 50 twips above the taskbar.
bool slideInStep(const SlideScreen& screen, QRect& popup);
// One slide-out step of 60 twips; true when the popup has left the screen.
bool slideOutStep(const SlideScreen& screen, QRect& popup);
