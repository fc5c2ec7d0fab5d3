#pragma once

#include <QDBusArgument>
#include <QMetaType>

#include <array>

// A key sequence as KDE's global shortcut service passes it on the bus, (ai): four keys in the toolkit's
// codes, 0 where unused. A set of them travels as a(ai).
struct KdeKeySequence {
    std::array<int, 4> keys{};
};
Q_DECLARE_METATYPE(KdeKeySequence)

QDBusArgument& operator<<(QDBusArgument& argument, const KdeKeySequence& sequence);
const QDBusArgument& operator>>(const QDBusArgument& argument, KdeKeySequence& sequence);

// Makes KdeKeySequence and lists of them known to the bus's type system (once per program).
void registerKdeKeySequence();
