/*
 * Renders D-Bus message arguments as text by walking the raw QDBusArgument stream, with no
 * registered types needed. dbusArgumentsText joins the rendered arguments. dbusText handles
 * already-converted Qt values and hands raw arguments to dbusArgumentText. That function recurses
 * through arrays as [..], structures as (..) and maps as {key: value}. Strings are single-quoted
 * and variants wrapped in <>.
 */
#pragma once

#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QStringList>

// A D-Bus message's arguments as text, read with no knowledge of their types (close to GVariant's text form):
// what really went over the bus, independent of how the program's records are marshalled.
inline QString dbusText(const QVariant& value);

// Each call reads exactly one value from the stream, so the loops below advance until atEnd.
inline QString dbusArgumentText(const QDBusArgument& argument) {
    QStringList parts;
    switch (argument.currentType()) {
    case QDBusArgument::BasicType:
    case QDBusArgument::VariantType:
        // asVariant gives a QDBusVariant for a variant, which dbusText then wraps in angle
        // brackets.
        return dbusText(argument.asVariant());
    case QDBusArgument::ArrayType:
        argument.beginArray();
        while (!argument.atEnd())
            parts << dbusArgumentText(argument);
        argument.endArray();
        return QLatin1Char('[') + parts.join(QStringLiteral(", ")) + QLatin1Char(']');
    case QDBusArgument::StructureType:
        argument.beginStructure();
        while (!argument.atEnd())
            parts << dbusArgumentText(argument);
        argument.endStructure();
        return QLatin1Char('(') + parts.join(QStringLiteral(", ")) + QLatin1Char(')');
    case QDBusArgument::MapType:
        argument.beginMap();
        while (!argument.atEnd()) {
            argument.beginMapEntry();
            // The key is read in a statement of its own, because evaluation order inside one
            // expression is unspecified and could read the value first.
            const QString key = dbusArgumentText(argument);
            parts << key + QStringLiteral(": ") + dbusArgumentText(argument);
            argument.endMapEntry();
        }
        argument.endMap();
        return QLatin1Char('{') + parts.join(QStringLiteral(", ")) + QLatin1Char('}');
    default:
        // Unknown or invalid stream positions render as "?".
        return QStringLiteral("?");
    }
}

inline QString dbusText(const QVariant& value) {
    if (value.metaType() == QMetaType::fromType<QDBusArgument>())
        return dbusArgumentText(value.value<QDBusArgument>());
    if (value.metaType() == QMetaType::fromType<QDBusVariant>())
        return QLatin1Char('<') + dbusText(value.value<QDBusVariant>().variant()) + QLatin1Char('>');
    switch (value.metaType().id()) {
    case QMetaType::QVariantMap: {
        QStringList entries;
        const QVariantMap map = value.toMap();
        for (auto entry = map.begin(); entry != map.end(); ++entry)
            entries << QLatin1Char('\'') + entry.key() + QStringLiteral("': <") + dbusText(entry.value()) +
                           QLatin1Char('>');
        return QLatin1Char('{') + entries.join(QStringLiteral(", ")) + QLatin1Char('}');
    }
    case QMetaType::QString:
        return QLatin1Char('\'') + value.toString() + QLatin1Char('\'');
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case QMetaType::Double:
        // Three decimals: 1.5 renders as "1.500".
        return QString::number(value.toDouble(), 'f', 3);
    case QMetaType::UInt:
        // Unsigned 32-bit values get a type prefix, so 5 renders as "uint32 5"; signed values stay
        // bare.
        return QStringLiteral("uint32 ") + value.toString();
    default:
        return value.toString();
    }
}

inline QString dbusArgumentsText(const QDBusMessage& message) {
    QStringList parts;
    for (const QVariant& argument : message.arguments())
        parts << dbusText(argument);
    // Arguments are joined by ", " in the order they appear in the message.
    return parts.join(QStringLiteral(", "));
}
