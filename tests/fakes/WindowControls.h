#pragma once

// Reaching a window's controls the way a test does: by the objectName each control keeps from the window's
// design, and through the input a person gives.

#include <QAction>
#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QWidget>

// The control of a window by its objectName (a widget, a menu item, a timer); a missing one ends the test
// program, naming the control.
template <class T = QWidget> T* controlOf(const QObject* window, const QString& name) {
    T* found = window->findChild<T*>(name);
    if (!found)
        qFatal("no control %s", qPrintable(name));
    return found;
}

// A click with the mouse in the middle of the named control.
inline void clickOn(const QObject* window, const QString& name) {
    QTest::mouseClick(controlOf(window, name), Qt::LeftButton);
}

// Chooses the named menu item.
inline void trigger(const QObject* menu, const QString& item) {
    controlOf<QAction>(menu, item)->trigger();
}

// Makes the window the active one, so that focus and keys reach it as a person's do; whether it became
// active.
inline bool activated(QWidget* window) {
    window->activateWindow();
    return QTest::qWaitForWindowActive(window);
}

// The message box shown now, if any (a real one, which runs its own event loop).
inline QMessageBox* shownMessageBox() {
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* box = qobject_cast<QMessageBox*>(widget); box && box->isVisible())
            return box;
    return nullptr;
}
