#include "sysinfo/MemoryGrouping.h"

#include <QRegularExpression>

#include <cmath>

namespace {
constexpr double bytesPerMegabyte = 1048576;

QString group(int count, const QString& size) {
    return QString::number(count) + QStringLiteral("条") + size + 'M';
}
} // namespace

QString shortestDecimal(double value) {
    return QString::number(value, 'g', 15);
}

double capacityLeadingNumber(const QString& text) {
    static const QRegularExpression number(QStringLiteral("^\\s*[-+]?(\\d+\\.?\\d*|\\.\\d+)"));
    const QRegularExpressionMatch match = number.match(text);
    return match.hasMatch() ? match.captured(0).trimmed().toDouble() : 0;
}

void MemoryGrouping::addModule(const std::optional<std::string>& capacity) {
    if (!capacity) {
        size_.clear(); // a module without a value is listed with an empty size
    } else {
        bool numeric = false;
        const double bytes = QString::fromStdString(*capacity).trimmed().toDouble(&numeric);
        if (numeric)
            size_ = shortestDecimal(bytes / bytesPerMegabyte);
        totalBytes_ += capacityLeadingNumber(QString::fromStdString(*capacity));
    }
    // The first of "1条", "2条", "3条" groups of this size that is there moves up one count;
    // a size already counted 4 times starts a new group.
    bool grouped = false;
    for (int count = 1; count <= 3 && !grouped; ++count) {
        if (groups_.contains(group(count, size_))) {
            groups_.replace(group(count, size_), group(count + 1, size_));
            grouped = true;
        }
    }
    if (!grouped)
        groups_ += group(1, size_);
    ++modules_;
}

QString MemoryGrouping::line() const {
    QString line = QStringLiteral("内存条:") + groups_;
    if (modules_ == 0 && systemTotalBytes_ > 0)
        line +=
            QStringLiteral(" 总计") + shortestDecimal(std::round(systemTotalBytes_ / bytesPerMegabyte)) + 'M';
    else if (modules_ != 1)
        line += QStringLiteral(" 总计") + shortestDecimal(totalBytes_ / bytesPerMegabyte) + 'M';
    return line;
}
