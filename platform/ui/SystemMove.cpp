#include "platform/ui/SystemMove.h"

#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

#if QT_CONFIG(xcb)
// After Qt's headers: Xlib's macros would clash with their names.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#endif

namespace {
#if QT_CONFIG(xcb)
bool windowManagerMovesWindows(Display* display, Window root, Atom moveResize) {
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, remaining = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(display, root, XInternAtom(display, "_NET_SUPPORTED", False), 0, 4096, False,
                           XA_ATOM, &type, &format, &count, &remaining, &data) != Success ||
        !data)
        return false;
    bool listed = false;
    for (unsigned long i = 0; i < count; ++i)
        listed = listed || reinterpret_cast<const Atom*>(data)[i] == moveResize;
    XFree(data);
    return listed;
}

// The window manager's move, told where on the screen the pointer holds the window. Qt's own tells it where
// the pointer was last seen in the window, which is off by as much as the window has just moved itself.
// The request goes on the toolkit's own connection, after the window's last move, and the pointer's grab
// that the button press gave the toolkit is let go for the window manager to take it.
bool startWindowManagerMove(Display* display, QWidget* window, QPoint grabbed) {
    const Window root = DefaultRootWindow(display);
    const Atom moveResize = XInternAtom(display, "_NET_WM_MOVERESIZE", False);
    if (!windowManagerMovesWindows(display, root, moveResize))
        return false;
    const QPoint held = (window->pos() + grabbed) * window->devicePixelRatioF();
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = Window(window->winId());
    event.xclient.message_type = moveResize;
    event.xclient.format = 32;
    event.xclient.data.l[0] = held.x();
    event.xclient.data.l[1] = held.y();
    event.xclient.data.l[2] = 8; // _NET_WM_MOVERESIZE_MOVE
    event.xclient.data.l[3] = Button1;
    event.xclient.data.l[4] = 1; // asked for by an application
    XUngrabPointer(display, CurrentTime);
    XSendEvent(display, root, False, SubstructureRedirectMask | SubstructureNotifyMask, &event);
    XFlush(display);
    return true;
}
#endif
} // namespace

bool startSystemMove(QWidget* window, QPoint grabbed) {
#if QT_CONFIG(xcb)
    if (auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>(); x11 && x11->display())
        return startWindowManagerMove(x11->display(), window, grabbed);
#endif
    // Elsewhere the window system takes the pointer where it is now, the grabbed point wherever it lies then:
    // where the window can move itself (Windows) it has just caught up with the pointer.
    (void)grabbed;
    return window->windowHandle() && window->windowHandle()->startSystemMove();
}
