/*
 * Checks the password helpers without a window. buildPool lays the ticked character sets end to
 * end. generatePassword draws each character with one bounded call to a RandomSource, and
 * PasswordLength::read turns the typed length into a number or a problem. The FakeRandomSource
 * takes the listed values as its draws in order, records each bound it is asked for and fails when
 * broken is set. Tests can therefore name the exact characters they expect and count the draws
 * made.
 */
#include "tests/fakes/FakeRandomSource.h"
#include "utilities/password/CharacterSets.h"
#include "utilities/password/PasswordLength.h"

#include <QTest>

class TestPassword : public QObject {
    Q_OBJECT
private slots:
    // The order matters because the tests below, and the fake's draws, pick characters by their
    // position in the pool.
    void setsHoldTheirCharactersInCodeOrder() {
        const CharacterSets sets = CharacterSets::make();
        QCOMPARE(sets.digits.join(QString()), QStringLiteral("0123456789"));
        QCOMPARE(sets.upper.join(QString()), QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ"));
        QCOMPARE(sets.lower.join(QString()), QStringLiteral("abcdefghijklmnopqrstuvwxyz"));
        QCOMPARE(sets.symbols.join(QString()), QStringLiteral("!\"#$%&'()*+,-./:;<=>?@[\\]^_`{|}~"));
        // Together the four sets are every printable ASCII character but the blank, once each.
        QString all;
        // Codes 33 ('!') to 126 ('~') are the 94 printable characters after the blank. Comparing
        // them with the sorted full pool proves that no character is missing or repeated.
        for (char16_t c = 33; c <= 126; ++c)
            all += QChar(c);
        QString joined = buildPool(sets, {true, true, true, true});
        std::sort(joined.begin(), joined.end());
        QCOMPARE(joined, all);
    }

    // Each ticks value is a bit mask. For example, 10 = 2 + 8 ticks upper and symbols, which gives
    // 26 + 32 = 58 characters starting with 'A', since the digits set is absent.
    void poolOrderAndSize_data() {
        QTest::addColumn<int>("ticks"); // bit 0 digits, 1 upper, 2 lower, 3 symbols
        QTest::addColumn<int>("size");
        QTest::addColumn<QString>("start");
        QTest::newRow("none") << 0 << 0 << "";
        QTest::newRow("digits") << 1 << 10 << "0";
        QTest::newRow("upper") << 2 << 26 << "A";
        QTest::newRow("symbols") << 8 << 32 << "!";
        QTest::newRow("digits upper") << 3 << 36 << "0";
        QTest::newRow("upper symbols") << 10 << 58 << "A";
        QTest::newRow("upper lower") << 6 << 52 << "A";
        QTest::newRow("digits upper lower") << 7 << 62 << "0";
        QTest::newRow("upper lower symbols") << 14 << 84 << "A";
        QTest::newRow("all") << 15 << 94 << "0";
    }
    void poolOrderAndSize() {
        QFETCH(int, ticks);
        QFETCH(int, size);
        QFETCH(QString, start);
        const QString pool = buildPool(CharacterSets::make(),
                                       {bool(ticks & 1), bool(ticks & 2), bool(ticks & 4), bool(ticks & 8)});
        QCOMPARE(pool.size(), size);
        QCOMPARE(pool.left(start.size()), start);
    }

    // The offsets follow from the set sizes: digits at 0, upper from 10, lower from 36 (10 + 26),
    // and symbols from 62 (36 + 26) up to 93, the last of 94.
    void allSetsLaidEndToEnd() {
        const QString pool = buildPool(CharacterSets::make(), {true, true, true, true});
        QCOMPARE(pool[0], u'0');
        QCOMPARE(pool[10], u'A');
        QCOMPARE(pool[36], u'a');
        QCOMPARE(pool[62], u'!');
        QCOMPARE(pool[93], u'~');
    }

    void eachCharacterIsOneDrawFromTheWholePool() {
        FakeRandomSource random;
        // Each value is an index into the full pool: 0 gives '0', 93 '~', 62 '!', 10 'A' and 36
        // 'a'.
        random.values = {0, 93, 62, 10, 36};
        const QString pool = buildPool(CharacterSets::make(), {true, true, true, true});
        QCOMPARE(generatePassword(pool, 5, random), std::optional<QString>(QStringLiteral("0~!Aa")));
        // Every draw is bounded by the whole pool's size, 94, not by one set's size, and there is
        // one draw per character.
        QCOMPARE(random.bounds, std::vector<uint32_t>(5, 94));
    }

    // A length below one yields an empty string, not nullopt, and asks the source for nothing,
    // even when the pool is empty.
    void noCharacterForALengthBelowOne() {
        FakeRandomSource random;
        QCOMPARE(generatePassword(QStringLiteral("0123456789"), 0, random),
                 std::optional<QString>(QString()));
        QCOMPARE(generatePassword(QString(), -3, random), std::optional<QString>(QString()));
        QVERIFY(random.bounds.empty());
    }

    void nothingFromAnEmptyPoolOrABrokenSource() {
        FakeRandomSource random;
        // An empty pool with a positive length gives nullopt, and so does a broken source, rather
        // than a partial password.
        QCOMPARE(generatePassword(QString(), 6, random), std::nullopt);
        random.broken = true;
        QCOMPARE(generatePassword(QStringLiteral("0123456789"), 6, random), std::nullopt);
    }

    void length_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("length");
        QTest::addColumn<int>("problem");
        const int none = int(PasswordLength::Problem::None);
        const int notWhole = int(PasswordLength::Problem::NotWholeNumber);
        const int tooLong = int(PasswordLength::Problem::TooLong);
        QTest::newRow("list item") << "6" << 6 << none;
        QTest::newRow("typed beyond the list") << "20" << 20 << none;
        QTest::newRow("blanks around") << " 8 " << 8 << none;
        QTest::newRow("zero") << "0" << 0 << none;
        // A negative length reads as 0 with no problem, just like zero itself.
        QTest::newRow("negative") << "-5" << 0 << none;
        // A whole number written with decimals is accepted; only a fractional part is
        // NotWholeNumber.
        QTest::newRow("whole number with decimals") << "8.0" << 8 << none;
        QTest::newRow("largest") << "1000" << 1000 << none;
        // Beyond 1000, including numbers too big for an int, the result is TooLong and length
        // stays 0.
        QTest::newRow("one too many") << "1001" << 0 << tooLong;
        QTest::newRow("huge") << "99999999999999999999" << 0 << tooLong;
        QTest::newRow("fraction") << "6.5" << 0 << notWhole;
        QTest::newRow("empty") << "" << 0 << notWhole;
        QTest::newRow("letters") << "abc" << 0 << notWhole;
        // Text after the digits makes the entry NotWholeNumber, rather than reading the leading 6.
        QTest::newRow("digits then letters") << "6位" << 0 << notWhole;
        QTest::newRow("not a number") << "nan" << 0 << notWhole;
    }
    void length() {
        QFETCH(QString, text);
        QFETCH(int, length);
        QFETCH(int, problem);
        const PasswordLength read = PasswordLength::read(text);
        QCOMPARE(int(read.problem), problem);
        QCOMPARE(read.length, length);
    }
};

QTEST_GUILESS_MAIN(TestPassword)
#include "tst_password.moc"
