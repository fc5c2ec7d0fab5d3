#include "platform/ui/ProgramWindowsShortcut.h"

#include <QCoreApplication>
#include <QKeyEvent>

namespace {
// Watches the key presses the window system delivers to the program's windows. A press reaches the window
// first, then the focused control and its parents: counted at the window, it counts once. Any modifier goes,
// as with the key state read on X11; the press is left to the windows.
class ProgramWindowsShortcut : public QObject, public GlobalShortcut {
public:
    ~ProgramWindowsShortcut() override { stop(); }

    void listen(const ShortcutRequest&, std::function<void()> pressed, std::function<void()>) override {
        stop();
        pressed_ = std::move(pressed);
        if (QCoreApplication* application = QCoreApplication::instance())
            application->installEventFilter(this);
    }
    void stop() override {
        if (QCoreApplication* application = QCoreApplication::instance())
            application->removeEventFilter(this);
        pressed_ = nullptr;
    }
    bool isGlobal() const override { return false; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress && watched->isWindowType() &&
            static_cast<QKeyEvent*>(event)->key() == Qt::Key_F4 && pressed_)
            pressed_();
        return false;
    }

private:
    std::function<void()> pressed_;
};
} // namespace

std::unique_ptr<GlobalShortcut> makeProgramWindowsShortcut() {
    return std::make_unique<ProgramWindowsShortcut>();
}
