#pragma once

#include "platform/linux/WaylandOutputs.h"

#include <QString>
#include <QStringList>

#include <vector>

// Outputs written out for comparison. A mode: WxH@millihertz, "+" when preferred, "=id" where it has a name
// of its own for a switch.
inline QString modeText(const OutputMode& mode) {
    return QStringLiteral("%1x%2@%3%4%5")
        .arg(mode.width)
        .arg(mode.height)
        .arg(mode.refreshMilliHz)
        .arg(mode.preferred ? QStringLiteral("+") : QString(),
             mode.id.empty() ? QString() : QLatin1Char('=') + QString::fromStdString(mode.id));
}

// One line per output: name, on or off, "primary" where the desktop marks it, position, current mode, the
// modes listed.
inline QString describe(const std::vector<WaylandOutput>& outputs) {
    QStringList lines;
    for (const WaylandOutput& output : outputs) {
        QStringList modes;
        for (const OutputMode& mode : output.modes)
            modes << modeText(mode);
        lines << QStringLiteral("%1 %2%3 %4,%5 %6 [%7]")
                     .arg(QString::fromStdString(output.name),
                          output.enabled ? QStringLiteral("on") : QStringLiteral("off"),
                          output.primary ? QStringLiteral(" primary") : QString())
                     .arg(output.x)
                     .arg(output.y)
                     .arg(output.current ? modeText(*output.current) : QStringLiteral("-"),
                          modes.join(QLatin1Char(' ')));
    }
    return lines.join(QLatin1Char('\n'));
}
