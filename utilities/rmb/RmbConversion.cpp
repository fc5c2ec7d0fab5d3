#include "utilities/rmb/RmbConversion.h"

namespace {

const QString digitTable = QStringLiteral("零壹贰叁肆伍陆柒捌玖");
// Character p - 1 is the unit of the character at position p of the number text counted from the right;
// the blank stands for the decimal point. Beyond 佰亿 the table goes on with 仟亿 and the 万亿 positions,
// so every digit of the currency range has its unit.
const QString unitTable = QStringLiteral("分角 元拾佰仟万拾佰仟亿拾佰仟万拾佰仟");

// The number text brought to exactly two decimals, e.g. "100.07", "0.50", "5.00".
QString twoDecimalText(CurrencyValue amount) {
    // The magnitude as unsigned, so even the most negative value has one.
    const quint64 magnitude = amount < 0 ? 0 - static_cast<quint64>(amount) : static_cast<quint64>(amount);
    const quint64 fen = magnitude / 100 + (magnitude % 100 >= 50 ? 1 : 0);
    return QStringLiteral("%1.%2").arg(fen / 100).arg(fen % 100, 2, 10, QLatin1Char('0'));
}

} // namespace

QString rmb(CurrencyValue amount) {
    const QString text = twoDecimalText(amount);
    QString words;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'.')
            continue;
        words += digitTable[c.digitValue()];
        const qsizetype position = text.size() - i;
        if (position <= unitTable.size() && unitTable[position - 1] != u' ')
            words += unitTable[position - 1];
    }
    return words + QStringLiteral("整");
}
