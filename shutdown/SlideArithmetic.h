#pragma once

#include <QRect>

#include <vector>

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

// The places the popup asked for while it slides, in pixels. The window system reports where the popup
// really is; a report of none of them (give or take a pixel of scaling) means the window manager or
// compositor puts the popup where it likes: it centres it, or keeps it inside the screen. A report may lag
// behind the asks, so any place asked before counts.
class AskedPlaces {
public:
    void add(QPoint place) { places_.push_back(place); }
    bool holds(QPoint reported) const;

private:
    std::vector<QPoint> places_;
};
