// The guide (使用说明.txt), read from the installed data as the article viewer reads it, says what this
// program does on Linux and on Windows, and states nothing that holds for only one of them as if it held for
// both.
#include "tests/fakes/FakeServices.h"
#include "tests/fakes/Fetch.h"
#include "webwindows/ArticleReader.h"

#include <QRegularExpression>
#include <QTest>

namespace {
QStringList guideLines() {
    FakeServices fake(true);
    const std::optional<QString> text = readArticle(fake.services, QStringLiteral("\\使用说明.txt"));
    return text ? text->split(QStringLiteral("\r\n")) : QStringList();
}
} // namespace

class TestGuide : public QObject {
    Q_OBJECT
private slots:
    void says_data() {
        QTest::addColumn<QString>("words");
        QTest::newRow("installed from the package on Linux") << "sudo apt install ./qinghe-toolbox_";
        QTest::newRow("the user's folder on Linux") << "~/.local/share/qinghe-toolbox/";
        QTest::newRow("the user's folder on Windows") << "%APPDATA%\\qinghe-toolbox\\";
        QTest::newRow("the installed data on Linux") << "/usr/share/qinghe-toolbox/";
        QTest::newRow("the options") << "qinghe-toolbox --help";
    }
    void says() {
        const QString words = fetch<QString>("words");
        const QStringList lines = guideLines();
        QVERIFY2(!lines.isEmpty(), "the guide cannot be read");
        QVERIFY2(lines.join(QLatin1Char('\n')).contains(words), qPrintable(words));
    }

    void claimsOnlyWhereTheyHold_data() {
        QTest::addColumn<QString>("subject");
        QTest::addColumn<QString>("qualifier");
        QTest::newRow("the fixed gateway is Windows' own") << "192\\.168\\.0\\.254"
                                                           << "Windows";
        QTest::newRow("nothing to install is Windows' folder") << "无需安装|免安装"
                                                               << "Windows";
        QTest::newRow("X11 is not the only Linux desktop (F4, the tools)") << "X11"
                                                                           << "Wayland";
    }
    // Every line that speaks of the subject also names where it holds.
    void claimsOnlyWhereTheyHold() {
        const QRegularExpression subject(fetch<QString>("subject"));
        const QString qualifier = fetch<QString>("qualifier");
        const QStringList lines = guideLines();
        QVERIFY2(!lines.isEmpty(), "the guide cannot be read");
        for (const QString& line : lines)
            QVERIFY2(!subject.match(line).hasMatch() || line.contains(qualifier), qPrintable(line));
    }
};

QTEST_GUILESS_MAIN(TestGuide)
#include "tst_guide.moc"
