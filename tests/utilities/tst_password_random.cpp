#include "platform/linux/LinuxBackends.h"
#include "utilities/password/CharacterSets.h"

#include <QTest>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Pearson's statistic of the counts against a uniform expectation.
double chiSquare(const std::vector<qint64>& counts, qint64 draws) {
    const double expected = double(draws) / double(counts.size());
    double sum = 0;
    for (const qint64 count : counts)
        sum += (double(count) - expected) * (double(count) - expected) / expected;
    return sum;
}

// The value a chi-square statistic with the given degrees of freedom exceeds with probability about 1e-9
// (Wilson-Hilferty, z = 6): a correct generator fails a test bounded by it practically never.
double chiSquareLimit(int degreesOfFreedom) {
    const double k = degreesOfFreedom;
    const double term = 2.0 / (9.0 * k);
    return k * std::pow(1.0 - term + 6.0 * std::sqrt(term), 3.0);
}

} // namespace

class TestPasswordRandom : public QObject {
    Q_OBJECT
private slots:
    // Every character of the full pool appears, and none more often than chance allows.
    void passwordCharactersAreUniformOverThePool() {
        const std::shared_ptr<RandomSource> random = makeLinuxRandomSource();
        QVERIFY(random);
        const QString pool = buildPool(CharacterSets::make(), {true, true, true, true});
        const qint64 draws = qint64(pool.size()) * 2000;
        std::vector<qint64> counts(pool.size(), 0);
        for (qint64 done = 0; done < draws; done += 1000) {
            const std::optional<QString> password = generatePassword(pool, 1000, *random);
            QVERIFY(password);
            for (const QChar c : *password)
                ++counts[pool.indexOf(c)];
        }
        for (qsizetype position = 0; position < pool.size(); ++position)
            QVERIFY2(counts[position] > 0,
                     qPrintable(QStringLiteral("position %1 never drawn").arg(position)));
        const double statistic = chiSquare(counts, draws);
        QVERIFY2(statistic < chiSquareLimit(int(pool.size()) - 1), qPrintable(QString::number(statistic)));
    }

    // A bound of three quarters of the range drawn from: a plain modulo would give the lowest third of the
    // results twice the chance of each other third. Drawn one at a time, and in blocks of words and of bytes
    // (where about a quarter of every block is rejected, so values straddle the blocks' ends).
    void boundedChoiceHasNoModuloBias_data() {
        QTest::addColumn<bool>("inBlocks");
        QTest::addColumn<uint>("bound");
        QTest::newRow("one at a time") << false << uint(3u << 30);
        QTest::newRow("in blocks of words") << true << uint(3u << 30);
        QTest::newRow("in blocks of bytes") << true << uint(192);
    }
    void boundedChoiceHasNoModuloBias() {
        QFETCH(bool, inBlocks);
        QFETCH(uint, bound);
        const std::shared_ptr<RandomSource> random = makeLinuxRandomSource();
        const qint64 draws = 30000;
        std::vector<uint32_t> values(draws);
        if (inBlocks) {
            QVERIFY(random->uniformInto(bound, values));
        } else {
            for (uint32_t& value : values) {
                const std::optional<uint32_t> drawn = random->uniform(bound);
                QVERIFY(drawn);
                value = *drawn;
            }
        }
        std::vector<qint64> thirds(3, 0);
        for (const uint32_t value : values) {
            QVERIFY(value < bound);
            ++thirds[value / (bound / 3)];
        }
        const double statistic = chiSquare(thirds, draws);
        QVERIFY2(statistic < chiSquareLimit(2), qPrintable(QString::number(statistic)));
    }

    void degenerateBounds() {
        const std::shared_ptr<RandomSource> random = makeLinuxRandomSource();
        QCOMPARE(random->uniform(0), std::nullopt);
        for (int i = 0; i < 100; ++i)
            QCOMPARE(random->uniform(1), std::optional<uint32_t>(0));
        std::vector<uint32_t> values(3000, 7);
        QVERIFY(!random->uniformInto(0, values));
        QVERIFY(random->uniformInto(1, values));
        QCOMPARE(std::count(values.begin(), values.end(), 0u), qsizetype(values.size()));
    }
};

QTEST_GUILESS_MAIN(TestPasswordRandom)
#include "tst_password_random.moc"
