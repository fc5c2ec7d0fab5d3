/*
 * Checks how textToCurrency reads amount text in a given locale into a CurrencyValue. The rows
 * show the value counts ten-thousandths, so 100.07 becomes 1000700. The fifth decimal is rounded
 * away from zero, and every malformed or out-of-range text yields an empty optional. read_data
 * pairs a locale name and a text with the expected optional, and read compares them. The French
 * test feeds the locale's own formatting back into the reader.
 */
#include "utilities/rmb/CurrencyText.h"

#include <QTest>

#include <limits>

using MaybeCurrency = std::optional<CurrencyValue>;
// Registers the optional with Qt's type system, so QTest::addColumn and QFETCH can hold it in the
// data table.
Q_DECLARE_METATYPE(MaybeCurrency)

class TestCurrencyText : public QObject {
    Q_OBJECT
private slots:
    void read_data() {
        // clang-format off
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("text");
        QTest::addColumn<MaybeCurrency>("expected");
        // The default-built optional is the expected result for every text that must be rejected.
        const MaybeCurrency none;
        const CurrencyValue max = std::numeric_limits<CurrencyValue>::max();
        QTest::newRow("plain") << "C" << "100.07" << MaybeCurrency(1000700);
        QTest::newRow("negative") << "C" << "-100.07" << MaybeCurrency(-1000700);
        QTest::newRow("blanks around") << "C" << " \t 5 " << MaybeCurrency(50000);
        QTest::newRow("ideographic blank") << "C" << "\u30005\u3000" << MaybeCurrency(50000);
        // In zh_CN the comma groups digits, so 1,234,567.89 × 10000 = 12345678900.
        QTest::newRow("grouped") << "zh_CN" << "1,234,567.89" << MaybeCurrency(12345678900);
        // 0.12345 is 1234.5 ten-thousandths, which rounds half up to 1235.
        QTest::newRow("rounded to four decimals") << "C" << "0.12345" << MaybeCurrency(1235);
        QTest::newRow("rounded down") << "C" << "0.123449999" << MaybeCurrency(1234);
        // -0.00005 is -0.5 ten-thousandths, which rounds away from zero to -1, not to zero.
        QTest::newRow("negative rounds away from zero") << "C" << "-0.00005" << MaybeCurrency(-1);
        QTest::newRow("trailing point") << "C" << "7." << MaybeCurrency(70000);
        QTest::newRow("leading zeros") << "C" << "007" << MaybeCurrency(70000);
        QTest::newRow("top of the range") << "C" << "922337203685477.5807" << MaybeCurrency(max);
        // The accepted bottom is the negated maximum, one above the most negative 64-bit value.
        QTest::newRow("bottom of the range") << "C" << "-922337203685477.5807" << MaybeCurrency(-max);
        QTest::newRow("german format") << "de_DE" << "-1.234,5" << MaybeCurrency(-12345000);
        // In de_DE the point groups digits, so "1.5" reads as 15 and gives 150000. Group size is
        // not enforced here.
        QTest::newRow("german point is a separator") << "de_DE" << "1.5" << MaybeCurrency(150000);
        QTest::newRow("french blank separator") << "fr_FR" << "1 234,25" << MaybeCurrency(12342500);

        QTest::newRow("empty") << "C" << "" << none;
        QTest::newRow("blanks only") << "C" << "   " << none;
        QTest::newRow("letters") << "C" << "abc" << none;
        QTest::newRow("trailing letters") << "C" << "12元" << none;
        QTest::newRow("sign only") << "C" << "-" << none;
        QTest::newRow("point only") << "C" << "." << none;
        QTest::newRow("two signs") << "C" << "--5" << none;
        QTest::newRow("blank inside") << "C" << "1 2" << none;
        QTest::newRow("leading separator") << "C" << ",123" << none;
        QTest::newRow("doubled separator") << "C" << "1,,234" << none;
        QTest::newRow("separator in the decimals") << "C" << "1.2,3" << none;
        QTest::newRow("two points") << "C" << "1.2.3" << none;
        QTest::newRow("exponent") << "C" << "1e3" << none;
        // One ten-thousandth above the maximum is rejected.
        QTest::newRow("just above the range") << "C" << "922337203685477.5808" << none;
        // .58075 rounds up to .5808, past the maximum, so the range is checked after rounding.
        QTest::newRow("rounds above the range") << "C" << "922337203685477.58075" << none;
        // This value fits in 64 bits but is rejected, so every value that is accepted can be
        // negated.
        QTest::newRow("most negative 64-bit value") << "C" << "-922337203685477.5808" << none;
        QTest::newRow("far above the range") << "C" << "99999999999999999999999" << none;
        // With the comma as the decimal mark, a second comma makes the text unreadable.
        QTest::newRow("german comma is not a point") << "de_DE" << "1.2.3,4,5" << none;
        // clang-format on
    }
    void read() {
        QFETCH(QString, locale);
        QFETCH(QString, text);
        QFETCH(MaybeCurrency, expected);
        // The locale is built from its name on each row; "C" gives the C locale.
        QCOMPARE(textToCurrency(text, QLocale(locale)), expected);
    }

    void frenchNoBreakSeparatorAsTheLocaleWritesIt() {
        const QLocale french(QStringLiteral("fr_FR"));
        // The locale writes its own group separator, which need not be an ASCII blank. Reading it
        // back must still give 1234567.50, which is 12345675000 ten-thousandths.
        QCOMPARE(textToCurrency(french.toString(1234567.5, 'f', 2), french), MaybeCurrency(12345675000));
    }
};

QTEST_GUILESS_MAIN(TestCurrencyText)
#include "tst_rmb_currency_text.moc"
