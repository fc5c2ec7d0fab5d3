#include "platform/ui/TaskbarEntry.h"

#include "platform/WindowHints.h"

#include <QGuiApplication>
#include <QWidget>

void keepOutOfTaskbar(QWidget* window, WindowHints* hints) {
    // Only on X11 is the toolkit's window id the window system's own.
    if (!hints || QGuiApplication::platformName() != QStringLiteral("xcb"))
        return;
    hints->skipTaskbar(window->winId());
}
