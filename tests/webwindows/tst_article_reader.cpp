// Reading an article file, and the article table against the installed data.
#include "tests/fakes/FakeServices.h"
#include "webwindows/ArticleReader.h"
#include "webwindows/EncyclopediaMenus.h"

#include <QDir>
#include <QFile>
#include <QTest>

// Tests the line rule of articleText, reading GBK files through readArticle with fake services,
// and the article table from encyclopediaMenus against the files it names.
class TestArticleReader : public QObject {
    Q_OBJECT
private slots:
    void lineRule_data() {
        // clang-format off
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("text");
        QTest::newRow("empty file") << "" << "";
        // Every line ends in CR LF, and a last line without one gains it. An empty file has no
        // lines, so it stays empty.
        QTest::newRow("one line without an end") << "abc" << "abc\r\n";
        QTest::newRow("one line with CR LF") << "abc\r\n" << "abc\r\n";
        QTest::newRow("two lines") << "a\r\nb" << "a\r\nb\r\n";
        // Four lines, the last of them empty; no trailing empty line is dropped.
        QTest::newRow("empty lines are lines") << "a\r\n\r\nb\r\n\r\n" << "a\r\n\r\nb\r\n\r\n";
        QTest::newRow("only a line end") << "\r\n" << "\r\n";
        QTest::newRow("LF alone ends a line") << "a\nb\n" << "a\r\nb\r\n";
        // A bare CR and a bare LF both end a line and are rewritten as CR LF.
        QTest::newRow("CR alone ends a line") << "a\rb" << "a\r\nb\r\n";
        QTest::newRow("blanks kept") << "  a  \r\n" << "  a  \r\n";
        // clang-format on
    }
    void lineRule() {
        QFETCH(QString, file);
        QFETCH(QString, text);
        QCOMPARE(articleText(file), text);
    }

    void readsGbk() {
        FakeServices fake;
        // The file is written as ANSI bytes, so readArticle has to decode them, not take them as
        // UTF-8.
        fake.writeData(QStringLiteral("\\system\\text\\a.txt"),
                       fake.services.toAnsi(QStringLiteral("运行命令\r\ncmd")));
        // In UTF-8 this character would take three bytes.
        QCOMPARE(fake.services.toAnsi(QStringLiteral("运")).size(), 2); // really GBK on disk
        // readArticle decodes the bytes and then applies the line rule, so the missing final CR LF
        // appears.
        QCOMPARE(readArticle(fake.services, QStringLiteral("\\system\\text\\a.txt")),
                 std::optional<QString>(QStringLiteral("运行命令\r\ncmd\r\n")));
    }

    void emptyAndMissingFiles() {
        FakeServices fake;
        fake.writeData(QStringLiteral("\\empty.txt"), QByteArray());
        // A file that exists but is empty gives an optional holding empty text, while a missing
        // file gives nullopt.
        QCOMPARE(readArticle(fake.services, QStringLiteral("\\empty.txt")),
                 std::optional<QString>(QString()));
        QCOMPARE(readArticle(fake.services, QStringLiteral("\\missing.txt")), std::nullopt);
    }

    void theTableHasEveryArticle() {
        const std::vector<ArticleMenu>& menus = encyclopediaMenus();
        QStringList captions;
        for (const ArticleMenu& menu : menus)
            captions << menu.caption;
        QCOMPARE(captions, QStringList({"文件", "电脑常识", "电脑技巧", "故障解决", "关于"}));
        int articles = 0;
        for (const ArticleMenu& menu : menus)
            for (const ArticleItem& item : menu.items)
                articles += item.path.isEmpty() ? 0 : 1;
        QCOMPARE(articles, 23);
        // The first menu holds nothing but the exit item.
        QCOMPARE(menus[0].items.size(), size_t(1));
        QCOMPARE(menus[0].items[0].caption, QStringLiteral("退出"));
    }

    void pathsAsInstalled_data() {
        QTest::addColumn<QString>("path");
        // The installed file name has a blank before .txt; the other rows are captions that differ
        // from their file names.
        QTest::newRow("防黑客必备知识") << "\\system\\text\\防黑客必备知识 .txt";
        QTest::newRow("电脑无法开机处理办法") << "\\system\\text\\电脑无法开机处理方法.txt";
        QTest::newRow("计算机常用英文词汇") << "\\system\\text\\计算机常用英语词汇.txt";
        QTest::newRow("计算机硬件基础知识") << "\\system\\text\\电脑硬件基础知识.txt";
        QTest::newRow("查对方QQ的IP地址") << "\\system\\text\\查询对方qqip地址.txt";
        QTest::newRow("能登QQ但网页打不开") << "\\system\\text\\QQ能上网页打不开.txt";
        QTest::newRow("电脑桌面没了怎么办") << "\\system\\text\\桌面没有了怎么办.txt";
        QTest::newRow("CPU占用过高解决") << "\\system\\text\\CPU使用率高的解决办法.txt";
        QTest::newRow("更新内容") << "\\更新内容.txt";
        QTest::newRow("使用说明") << "\\使用说明.txt";
    }
    void pathsAsInstalled() {
        QFETCH(QString, path);
        // The data tag is the menu caption. currentDataTag returns a char pointer, so it is
        // decoded from UTF-8.
        const QString caption = QString::fromUtf8(QTest::currentDataTag());
        for (const ArticleMenu& menu : encyclopediaMenus())
            for (const ArticleItem& item : menu.items)
                if (item.caption == caption) {
                    QCOMPARE(item.path, path);
                    return;
                }
        // Reached only when no item in any menu has this caption.
        QFAIL("no such item");
    }

    // The installed data folder holds every file of the table, GBK with CR LF.
    void everyArticleIsInstalled() {
        FakeServices fake(true);
        QStringList missing;
        for (const ArticleMenu& menu : encyclopediaMenus())
            for (const ArticleItem& item : menu.items) {
                if (item.path.isEmpty())
                    continue;
                const std::optional<std::string> bytes =
                    fake.services.os.dataFolder->readAll(item.path.toStdString());
                // Missing or empty files are collected rather than failing at once, so one run
                // names them all.
                if (!bytes || bytes->empty()) {
                    missing << item.path;
                    continue;
                }
                const QByteArray raw = QByteArray::fromStdString(*bytes);
                // Every LF must belong to a CR LF, so the two counts are equal.
                QVERIFY2(raw.count('\n') == raw.count("\r\n"), qPrintable(item.path + " has bare line ends"));
                // Decoding and re-encoding must give back the same bytes; bytes that are not valid
                // in the ANSI encoding would not survive the round trip.
                QVERIFY2(fake.services.toAnsi(fake.services.fromAnsi(raw)) == raw,
                         qPrintable(item.path + " is not GBK"));
            }
        QVERIFY2(missing.isEmpty(), qPrintable(missing.join(QStringLiteral(", "))));
    }
};

QTEST_GUILESS_MAIN(TestArticleReader)
#include "tst_article_reader.moc"
