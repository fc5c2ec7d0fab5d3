/*
 * Parses a typed amount into a currency value counted in ten-thousandths of a yuan. textToCurrency
 * maps full-width ASCII forms to ASCII and trims blanks, then a Scanner walks the text once with a
 * cursor: an optional sign, integer digits with grouping separators, an optional decimal part, and
 * nothing after it. The integer part is built with overflow checks, the decimals are kept to four
 * places with the fifth deciding the rounding, and the combined magnitude is checked against the
 * qint64 range before the sign is applied. Any failure gives no value.
 */
#include "utilities/rmb/CurrencyText.h"

#include <QtNumeric>

#include <limits>

namespace {

// A Chinese input method in full-width mode types "１２３．４"; read it as its ASCII counterpart.
QString halfWidth(QString text) {
    for (QChar& c : text)
        if (c.unicode() >= 0xFF01 && c.unicode() <= 0xFF5E)
            c = QChar(c.unicode() - 0xFEE0);
    return text;
}

class Scanner {
public:
    Scanner(const QString& text, const QLocale& locale) : text_(text), locale_(locale) {}

    std::optional<CurrencyValue> read() {
        // The locale's signs are tried before the ASCII ones; once a minus is taken, no plus may
        // follow.
        const bool negative = take(locale_.negativeSign()) || take(QStringLiteral("-"));
        if (!negative && !take(locale_.positiveSign()))
            take(QStringLiteral("+"));

        quint64 yuan = 0;
        bool anyDigit = false;
        while (true) {
            if (const int digit = digitAt(at_); digit >= 0) {
                // Too many digits for quint64 fail the parse here, before the currency range is
                // checked.
                if (qMulOverflow(yuan, quint64(10), &yuan) || qAddOverflow(yuan, quint64(digit), &yuan))
                    return std::nullopt;
                anyDigit = true;
                ++at_;
            } else if (const qsizetype length = groupSeparatorAt(at_);
                       anyDigit && length > 0 && digitAt(at_ + length) >= 0) {
                at_ += length;
            } else {
                break;
            }
        }

        // Four decimals are kept; the fifth decides the rounding, the rest cannot change it.
        quint64 fraction = 0;
        int roundingDigit = 0;
        if (take(locale_.decimalPoint())) {
            int place = 0;
            // Example "12.34567": fraction takes 3,4,5,6 as 3456 and roundingDigit is 7; digits
            // after the fifth are consumed but ignored.
            for (; digitAt(at_) >= 0; ++place, ++at_) {
                anyDigit = true;
                if (place < 4)
                    fraction = fraction * 10 + quint64(digitAt(at_));
                else if (place == 4)
                    roundingDigit = digitAt(at_);
            }
            // Short decimals are padded to four places: "12.5" gives fraction 5, then 5000.
            for (; place < 4; ++place)
                fraction *= 10;
        }
        // "." alone has no digit, and leftover text such as "12abc" or a second sign fails the end
        // check.
        if (!anyDigit || at_ != text_.size())
            return std::nullopt;

        quint64 magnitude = 0;
        // With "12.34567" the magnitude is 12 × 10000 + 3456 + 1 = 123457. The cap at the qint64
        // maximum keeps the negation below in range, so -922337203685477.5808 is refused as well.
        if (qMulOverflow(yuan, quint64(10000), &magnitude) || qAddOverflow(magnitude, fraction, &magnitude) ||
            qAddOverflow(magnitude, quint64(roundingDigit >= 5 ? 1 : 0), &magnitude) ||
            magnitude > quint64(std::numeric_limits<CurrencyValue>::max()))
            return std::nullopt;
        const auto value = static_cast<CurrencyValue>(magnitude);
        // The sign is applied after rounding on the magnitude, so halves round away from zero:
        // "-0.00005" gives -1.
        return negative ? -value : value;
    }

private:
    bool take(const QString& symbol) {
        if (symbol.isEmpty() || !QStringView(text_).mid(at_).startsWith(symbol))
            return false;
        at_ += symbol.size();
        return true;
    }
    int digitAt(qsizetype i) const {
        // Any Unicode decimal digit counts, with its numeric value; past the end there is no
        // digit.
        return i < text_.size() && text_[i].isDigit() ? text_[i].digitValue() : -1;
    }
    // The length of the grouping separator at i, 0 when there is none. A blank stands for the locale's
    // separator when that is a blank itself (a no-break space, say), since that is what users type.
    qsizetype groupSeparatorAt(qsizetype i) const {
        if (i >= text_.size())
            return 0;
        const QString separator = locale_.groupSeparator();
        if (!separator.isEmpty() && QStringView(text_).mid(i).startsWith(separator))
            return separator.size();
        return separator.size() == 1 && separator[0].isSpace() && text_[i].isSpace() ? 1 : 0;
    }

    // The Scanner holds references only, so it must not outlive the text and locale;
    // textToCurrency keeps both alive for the single read.
    const QString& text_;
    const QLocale& locale_;
    qsizetype at_ = 0;
};

} // namespace

std::optional<CurrencyValue> textToCurrency(const QString& text, const QLocale& locale) {
    // Width mapping comes before trimming and scanning, so a full-width sign or decimal point
    // matches the locale's ASCII symbols.
    const QString cleaned = halfWidth(text).trimmed();
    return Scanner(cleaned, locale).read();
}
