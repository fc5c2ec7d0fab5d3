/*
 * Checks that amount text, read by textToCurrency in the C locale, comes out as uppercase Chinese
 * money words from rmb. convert joins the two steps for the data-driven words test, which compares
 * whole strings. extremeValuesDoNotOverflow calls rmb directly on the limits of CurrencyValue,
 * which no typed text can reach.
 */
#include "utilities/rmb/CurrencyText.h"
#include "utilities/rmb/RmbConversion.h"

#include <QTest>

#include <limits>

// The amount as typed, read in the C locale, then written in words.
static QString convert(const QString& typed) {
    // textToCurrency gives an empty optional for unreadable text. convert turns that into a marker
    // string, so a row that fails to parse shows up in the comparison instead of dereferencing
    // nothing.
    const std::optional<CurrencyValue> amount = textToCurrency(typed, QLocale::c());
    return amount ? rmb(*amount) : QStringLiteral("<no amount>");
}

class TestRmb : public QObject {
    Q_OBJECT
private slots:
    void words_data() {
        // clang-format off
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("expected");
        QTest::newRow("zero") << "0" << "零元零角零分整";
        QTest::newRow("one digit takes the no-point branch") << "5" << "伍元零角零分整";
        QTest::newRow("zero keeps its unit") << "10" << "壹拾零元零角零分整";
        QTest::newRow("twelve") << "12" << "壹拾贰元零角零分整";
        QTest::newRow("fen") << "100.07" << "壹佰零拾零元零角柒分整";
        QTest::newRow("negative like its absolute value") << "-100.07" << "壹佰零拾零元零角柒分整";
        QTest::newRow("million") << "1000000" << "壹佰零拾零万零仟零佰零拾零元零角零分整";
        QTest::newRow("one decimal padded") << "100010001.10" << "壹亿零仟零佰零拾壹万零仟零佰零拾壹元壹角零分整";
        QTest::newRow("largest of the short table") << "99999999999.99" << "玖佰玖拾玖亿玖仟玖佰玖拾玖万玖仟玖佰玖拾玖元玖角玖分整";
        // From 100 billion on the extended table names every position.
        QTest::newRow("qian yi") << "123456789012" << "壹仟贰佰叁拾肆亿伍仟陆佰柒拾捌万玖仟零佰壹拾贰元零角零分整";
        QTest::newRow("wan yi") << "1000000000000" << "壹万零仟零佰零拾零亿零仟零佰零拾零万零仟零佰零拾零元零角零分整";
        // At the top of the range the count of 亿 itself passes ten thousand, so 万 appears again in
        // front of 亿.
        QTest::newRow("top of the currency range") << "922337203685477.5807" << "玖佰贰拾贰万叁仟叁佰柒拾贰亿零仟叁佰陆拾捌万伍仟肆佰柒拾柒元伍角捌分整";
        QTest::newRow("below one yuan keeps the integer zero") << "0.5" << "零元伍角零分整";
        QTest::newRow("point without integer digits") << ".05" << "零元零角伍分整";
        // The value is held with four decimals, as 12350 ten-thousandths, and the words round it
        // to fen. The 5 in the third decimal lifts 贰角叁分 to 贰角肆分.
        QTest::newRow("third decimal rounds half up") << "1.235" << "壹元贰角肆分整";
        QTest::newRow("third decimal rounds down") << "1.234" << "壹元贰角叁分整";
        QTest::newRow("negative half away from zero") << "-1.235" << "壹元贰角肆分整";
        // 9.995 rounds to 10.00, so the carry reaches the yuan digits and adds the 拾 position.
        QTest::newRow("rounding carries into yuan") << "9.995" << "壹拾零元零角零分整";
        // 0.0049 is held as 49 ten-thousandths, short of the 50 needed to round up to one fen.
        QTest::newRow("fourth decimal alone stays below half a fen") << "0.0049" << "零元零角零分整";
        QTest::newRow("grouping separators") << "1,234.5" << "壹仟贰佰叁拾肆元伍角零分整";
        QTest::newRow("blanks and plus sign") << "  +12  " << "壹拾贰元零角零分整";
        // Full-width digits and the full-width point are accepted even in the C locale.
        QTest::newRow("full-width digits") << "１２．３" << "壹拾贰元叁角零分整";
        // clang-format on
    }
    void words() {
        QFETCH(QString, typed);
        QFETCH(QString, expected);
        QCOMPARE(convert(typed), expected);
    }

    // The word text never depends on the sign, even for the one value without a positive counterpart.
    void extremeValuesDoNotOverflow() {
        const CurrencyValue max = std::numeric_limits<CurrencyValue>::max();
        QCOMPARE(rmb(-max), rmb(max));
        // The most negative value has no positive twin to compare against, so the test only checks
        // that the text is complete.
        QVERIFY(rmb(std::numeric_limits<CurrencyValue>::min()).endsWith(QStringLiteral("整")));
    }
};

QTEST_GUILESS_MAIN(TestRmb)
#include "tst_rmb.moc"
