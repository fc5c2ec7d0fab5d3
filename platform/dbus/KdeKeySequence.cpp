/*
 * Marshals a KDE key sequence as (ai) in both directions: writing always sends all four keys, and
 * reading takes any number, keeps the first four and leaves the rest of the four 0.
 */
#include "platform/dbus/KdeKeySequence.h"

#include <QDBusMetaType>
#include <QList>

#include <mutex>

QDBusArgument& operator<<(QDBusArgument& argument, const KdeKeySequence& sequence) {
    argument.beginStructure();
    argument.beginArray(QMetaType::fromType<int>());
    for (int key : sequence.keys)
        argument << key;
    argument.endArray();
    argument.endStructure();
    return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, KdeKeySequence& sequence) {
    sequence = {};
    argument.beginStructure();
    argument.beginArray();
    // A longer array is still read to its end, so the structure closes where the bus expects; the
    // extra keys are dropped.
    for (size_t i = 0; !argument.atEnd(); ++i) {
        int key = 0;
        argument >> key;
        if (i < sequence.keys.size())
            sequence.keys[i] = key;
    }
    argument.endArray();
    argument.endStructure();
    return argument;
}

void registerKdeKeySequence() {
    // call_once lets repeated or concurrent calls register the types only once.
    static std::once_flag once;
    std::call_once(once, [] {
        qDBusRegisterMetaType<KdeKeySequence>();
        qDBusRegisterMetaType<QList<KdeKeySequence>>();
    });
}
