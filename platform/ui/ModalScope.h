#pragma once

#include <QWidget>

#include <functional>

// Marks the window that owns a modal loop (a message box, a dialog) for as long as the loop runs.
// Destroying a window under its own modal would delete the modal inside its loop: the window model
// asks here first and lets the window go only when its last modal has returned.
class ModalScope {
public:
    explicit ModalScope(QWidget* owner);
    ~ModalScope();
    ModalScope(const ModalScope&) = delete;
    ModalScope& operator=(const ModalScope&) = delete;

    // True while a modal loop owned by this window (or by a control inside it) runs.
    static bool isOpen(const QWidget* window);
    // Runs `then` at once when no modal of the window runs, otherwise right after the last one returns.
    static void whenClosed(const QWidget* window, std::function<void()> then);

private:
    const QWidget* window_ = nullptr;
};
