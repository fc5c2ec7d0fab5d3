#include "platform/dbus/KdeGlobalShortcut.h"

#include "platform/Logging.h"
#include "platform/dbus/KdeKeySequence.h"
#include "platform/dbus/WhenAnswered.h"

#include <QDBusObjectPath>
#include <QDBusPendingReply>

#include <algorithm>

namespace {
const QString service = QStringLiteral("org.kde.kglobalaccel");
const QString servicePath = QStringLiteral("/kglobalaccel");
const QString serviceInterface = QStringLiteral("org.kde.KGlobalAccel");
const QString componentInterface = QStringLiteral("org.kde.kglobalaccel.Component");

// The service's setShortcutKeys flags.
constexpr uint setPresent = 2; // the action exists now: grab its key
constexpr uint isDefault = 8;  // the key the settings restore on "default"

constexpr int keyF4 = 0x01000033; // the toolkit's key code, which the service takes: F4, no modifier

} // namespace

KdeGlobalShortcut::KdeGlobalShortcut(const QDBusConnection& bus, const QString& component)
    : bus_(bus), component_(component) {
    registerKdeKeySequence();
}

KdeGlobalShortcut::~KdeGlobalShortcut() {
    stop();
}

QDBusMessage KdeGlobalShortcut::serviceCall(const QString& method) const {
    return QDBusMessage::createMethodCall(service, servicePath, serviceInterface, method);
}

void KdeGlobalShortcut::listen(const ShortcutRequest& request, std::function<void()> pressed,
                               std::function<void()> refused) {
    stop();
    const int attempt = ++attempt_;
    pressed_ = std::move(pressed);
    refused_ = std::move(refused);
    actionId_ = {component_, QString::fromStdString(request.id), QString::fromStdString(request.programName),
                 QString::fromStdString(request.description)};
    const QList<KdeKeySequence> keys{{{keyF4, 0, 0, 0}}};

    // The service answers in the order it is asked: register, then the default key, then the key itself.
    // (setShortcutKeys, not the older setShortcut, which Plasma 6 no longer offers.)
    bus_.asyncCall(serviceCall(QStringLiteral("doRegister")) << actionId_);
    bus_.asyncCall(serviceCall(QStringLiteral("setShortcutKeys"))
                   << actionId_ << QVariant::fromValue(keys) << isDefault);
    // No key in the answer: F4 belongs to another program (or the user took it away from this one).
    const QDBusPendingCall grab = bus_.asyncCall(serviceCall(QStringLiteral("setShortcutKeys"))
                                                 << actionId_ << QVariant::fromValue(keys) << setPresent);
    whenAnswered(this, grab, [this, attempt](const QDBusPendingCall& reply) {
        const QDBusPendingReply<QList<KdeKeySequence>> granted = reply;
        const QList<KdeKeySequence> keys = granted.isError() ? QList<KdeKeySequence>() : granted.value();
        const bool hasKey = std::any_of(keys.begin(), keys.end(),
                                        [](const KdeKeySequence& sequence) { return sequence.keys[0] != 0; });
        if (granted.isError())
            qCWarning(lcDesktop, "kglobalaccel setShortcutKeys: %s: %s",
                      qUtf8Printable(granted.error().name()), qUtf8Printable(granted.error().message()));
        else if (!hasKey)
            qCWarning(lcDesktop, "kglobalaccel gave no key: F4 belongs to another shortcut");
        if (hasKey)
            askForComponent(attempt);
        else
            refuse(attempt);
    });
}

// The component's object, which tells of the presses, has a path of the service's choosing.
void KdeGlobalShortcut::askForComponent(int attempt) {
    if (attempt != attempt_)
        return;
    const QDBusPendingCall call = bus_.asyncCall(serviceCall(QStringLiteral("getComponent")) << component_);
    whenAnswered(this, call, [this, attempt](const QDBusPendingCall& reply) {
        const QDBusPendingReply<QDBusObjectPath> path = reply;
        if (attempt != attempt_)
            return;
        if (path.isError()) {
            qCWarning(lcDesktop, "kglobalaccel getComponent: %s: %s", qUtf8Printable(path.error().name()),
                      qUtf8Printable(path.error().message()));
            refuse(attempt);
            return;
        }
        componentPath_ = path.value().path();
        if (!bus_.connect(service, componentPath_, componentInterface,
                          QStringLiteral("globalShortcutPressed"), this,
                          SLOT(onShortcutPressed(QString, QString, qlonglong)))) {
            qCWarning(lcDesktop, "cannot listen to %s: %s", qUtf8Printable(componentPath_),
                      qUtf8Printable(bus_.lastError().message()));
            refuse(attempt);
            return;
        }
        qCDebug(lcDesktop, "F4 bound through kglobalaccel at %s", qUtf8Printable(componentPath_));
    });
}

void KdeGlobalShortcut::refuse(int attempt) {
    if (attempt != attempt_)
        return;
    std::function<void()> refused = std::move(refused_);
    stop();
    if (refused)
        refused();
}

void KdeGlobalShortcut::onShortcutPressed(const QString& component, const QString& action, qlonglong) {
    if (component == component_ && actionId_.size() > 1 && action == actionId_[1] && pressed_)
        pressed_();
}

void KdeGlobalShortcut::disconnectPresses() {
    if (componentPath_.isEmpty())
        return;
    bus_.disconnect(service, componentPath_, componentInterface, QStringLiteral("globalShortcutPressed"),
                    this, SLOT(onShortcutPressed(QString, QString, qlonglong)));
    componentPath_.clear();
}

// The action stays known to the desktop's settings, but its key is free for other programs again.
void KdeGlobalShortcut::stop() {
    ++attempt_;
    disconnectPresses();
    pressed_ = nullptr;
    refused_ = nullptr;
    if (!actionId_.isEmpty())
        bus_.asyncCall(serviceCall(QStringLiteral("setInactive")) << actionId_);
    actionId_.clear();
}
