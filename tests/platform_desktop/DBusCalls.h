/*
 * Turns D-Bus method calls into one-line strings that tests can compare. The list form puts each
 * call's object path before the call's text. The call's text is member(arguments), and each
 * argument goes through describe(QVariant). That function unpacks QDBusArgument values by their
 * signature into lists, maps, pairs and key sequences. registerTypes must run before any of the
 * custom types can be unpacked.
 */
#pragma once

#include "platform/dbus/KdeKeySequence.h"

#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QPair>
#include <QStringList>
#include <QVariantMap>

// Method calls written out for comparison: member(argument; argument; …), lists joined by commas, maps as
// {key=value,…} in key order, pairs as (first:second), key sequences as (key,key,key,key).
namespace dbuscalls {
using Shortcuts = QList<QPair<QString, QVariantMap>>;

// Without these registrations, qdbus_cast could not demarshal the pair lists and key sequences
// that describe unpacks.
inline void registerTypes() {
    qDBusRegisterMetaType<QPair<QString, QVariantMap>>();
    qDBusRegisterMetaType<Shortcuts>();
    registerKdeKeySequence();
}

// Declared ahead because describeMap and describe call each other.
inline QString describe(const QVariant& value);

inline QString describeMap(const QVariantMap& map) {
    QStringList entries;
    // QVariantMap is ordered by key, so the same map always gives the same text.
    for (auto entry = map.begin(); entry != map.end(); ++entry)
        entries << entry.key() + QLatin1Char('=') + describe(entry.value());
    return QLatin1Char('{') + entries.join(QLatin1Char(',')) + QLatin1Char('}');
}

inline QString describe(const QVariant& value) {
    if (value.metaType() == QMetaType::fromType<QDBusObjectPath>())
        return value.value<QDBusObjectPath>().path();
    if (value.metaType() == QMetaType::fromType<QStringList>())
        return value.toStringList().join(QLatin1Char(','));
    // Values Qt already converted print through toString; only raw QDBusArgument values are
    // unpacked by signature.
    if (value.metaType() != QMetaType::fromType<QDBusArgument>())
        return value.toString();
    const auto argument = value.value<QDBusArgument>();
    const QString signature = argument.currentSignature();
    if (signature == QLatin1String("ai")) {
        QStringList keys;
        for (int key : qdbus_cast<QList<int>>(argument))
            keys << QString::number(key);
        return keys.join(QLatin1Char(','));
    }
    if (signature == QLatin1String("a(ai)")) {
        QStringList sequences;
        // Each sequence prints as its keys in parentheses: keys 1, 2, 0, 0 give "(1,2,0,0)", and
        // sequences are joined by commas.
        for (const KdeKeySequence& sequence : qdbus_cast<QList<KdeKeySequence>>(argument)) {
            QStringList keys;
            for (int key : sequence.keys)
                keys << QString::number(key);
            sequences << QLatin1Char('(') + keys.join(QLatin1Char(',')) + QLatin1Char(')');
        }
        return sequences.join(QLatin1Char(','));
    }
    if (signature == QLatin1String("a{sv}"))
        return describeMap(qdbus_cast<QVariantMap>(argument));
    if (signature == QLatin1String("a(sa{sv})")) {
        QStringList shortcuts;
        for (const auto& shortcut : qdbus_cast<Shortcuts>(argument))
            shortcuts << QLatin1Char('(') + shortcut.first + QLatin1Char(':') + describeMap(shortcut.second) +
                             QLatin1Char(')');
        return shortcuts.join(QLatin1Char(','));
    }
    // An unknown signature shows as <signature>, so a comparison fails visibly rather than
    // matching by accident.
    return QStringLiteral("<") + signature + QLatin1Char('>');
}

inline QString describe(const QDBusMessage& call) {
    QStringList arguments;
    for (const QVariant& argument : call.arguments())
        arguments << describe(argument);
    // Arguments are joined by "; ", so two arguments a and b give "member(a; b)".
    return call.member() + QLatin1Char('(') + arguments.join(QStringLiteral("; ")) + QLatin1Char(')');
}

inline QStringList describe(const QList<QDBusMessage>& calls) {
    QStringList described;
    for (const QDBusMessage& call : calls)
        described << call.path() + QLatin1Char(' ') + describe(call);
    return described;
}
} // namespace dbuscalls
