#pragma once

#include "platform/GlobalShortcut.h"

#include <QDBusConnection>
#include <QObject>
#include <QStringList>

// F4 through KDE's global shortcut service (kglobalaccel), which Plasma runs on X11 and Wayland alike: the
// action is registered under the program's component, F4 set as its key, and the component's object tells
// of each press. Every call is asynchronous, so a slow or missing service never blocks the windows.
class KdeGlobalShortcut : public QObject, public GlobalShortcut {
    Q_OBJECT
public:
    // component: the program's stable name, under which the desktop keeps its shortcuts.
    KdeGlobalShortcut(const QDBusConnection& bus, const QString& component);
    ~KdeGlobalShortcut() override;

    void listen(const ShortcutRequest& request, std::function<void()> pressed,
                std::function<void()> refused) override;
    void stop() override;
    bool isGlobal() const override { return true; }

private slots:
    void onShortcutPressed(const QString& component, const QString& action, qlonglong timestamp);

private:
    QDBusMessage serviceCall(const QString& method) const;
    void askForComponent(int attempt);
    void refuse(int attempt);
    void disconnectPresses();

    QDBusConnection bus_;
    QString component_;
    QStringList actionId_; // component, action, their names as the settings show them
    QString componentPath_;
    std::function<void()> pressed_;
    std::function<void()> refused_;
    int attempt_ = 0; // counts the listens, so answers to an earlier one are dropped
};
