// The addresses behind the search box, the directory links and the maker's links.
#include "launchers/WebAddresses.h"
#include "launchers/WebUrls.h"

#include <QFile>
#include <QSet>
#include <QTest>

// Each URL builder is checked against literal strings, both with builtIn and with override strings
// that point hosts at a loopback address, so any changed host, path or query fails here.
class TestWebUrls : public QObject {
    Q_OBJECT
    const WebSettings builtIn; // no overrides: the built-in hosts

private slots:

    // The keyword goes into the query as given, with no percent-encoding and no trimming. The src
    // and ie parameters always follow it in a fixed order.
    void search360_data() {
        // clang-format off
        QTest::addColumn<QString>("keyword");
        QTest::addColumn<QString>("url");
        QTest::newRow("word") << "qt" << "http://www.so.com/s?q=qt&src=360chrome_addr&ie=utf-8";
        QTest::newRow("chinese words with a blank, unencoded") << "青禾 工具箱" << "http://www.so.com/s?q=青禾 工具箱&src=360chrome_addr&ie=utf-8";
        QTest::newRow("blanks around are kept") << " a " << "http://www.so.com/s?q= a &src=360chrome_addr&ie=utf-8";
        QTest::newRow("query characters are not escaped") << "a&b=c#d%20" << "http://www.so.com/s?q=a&b=c#d%20&src=360chrome_addr&ie=utf-8";
        // clang-format on
    }
    void search360() {
        QFETCH(QString, keyword);
        QFETCH(QString, url);
        QCOMPARE(search360Url(builtIn, keyword), url);
    }

    // Each row is tagged with a link's objectName, and the test finds the link by that tag, so the
    // tag must equal objectName exactly. The seventeen links fall into rows 1 to 6: two in the
    // first row and three in each of the others.
    void directoryLinksInOrder_data() {
        QTest::addColumn<QString>("url");
        QTest::addColumn<int>("row");
        const struct {
            const char* name;
            const char* url;
            int row;
        } expected[] = {
            {"hao123", "http://www.hao123.com/", 1},       {"多特", "http://www.duote.com/", 1},
            {"安全360", "http://hao.360.com/", 2},         {"啦11", "http://www.la11.com/", 2},
            {"搜狗", "http://123.sogou.com/", 2},          {"QQ", "http://hao.qq.com/", 3},
            {"金山", "http://www.duba.com/", 3},           {"谷歌", "http://www.google.cn/", 3},
            {"百度", "http://site.baidu.com/", 4},         {"网46", "http://www.46.com/", 4},
            {"网1166", "http://www.1166.com/", 4},         {"淘网址", "http://www.taowangzhi.com/", 5},
            {"网726", "http://www.726.com/", 5},           {"网568", "http://www.568.com/", 5},
            {"网1616", "http://www.1616.net/", 6},         {"网1122", "http://www.1122.com/", 6},
            {"中国精彩网址", "http://www.zgjcwz.com/", 6},
        };
        for (const auto& link : expected)
            QTest::newRow(link.name) << QString::fromUtf8(link.url) << link.row;
    }
    void directoryLinksInOrder() {
        QFETCH(QString, url);
        QFETCH(int, row);
        // The data tag doubles as the lookup key. It comes back as UTF-8 bytes, which is why both
        // sides use fromUtf8.
        const QString name = QString::fromUtf8(QTest::currentDataTag());
        const std::vector<DirectoryLink>& links = directoryLinks();
        const auto it =
            std::find_if(links.begin(), links.end(), [&](const auto& l) { return l.objectName == name; });
        QVERIFY(it != links.end());
        QCOMPARE(directoryUrl(builtIn, *it), url);
        QCOMPARE(it->row, row);
        QVERIFY(!it->title.isEmpty());
    }

    // Lookup by name ignores order, so the sequence of directoryLinks is pinned here on its own.
    // Adding, dropping or moving a link means changing both this list and the table above.
    void linksStandInThePagesOrder() {
        QStringList names;
        for (const DirectoryLink& link : directoryLinks())
            names << link.objectName;
        QCOMPARE(names, QStringList({"hao123", "多特", "安全360", "啦11", "搜狗", "QQ", "金山", "谷歌",
                                     "百度", "网46", "网1166", "淘网址", "网726", "网568", "网1616", "网1122",
                                     "中国精彩网址"}));
    }

    // Q_INIT_RESOURCE registers the weblinks resource so that QFile::exists can see the logo
    // paths. The set then holds as many entries as there are links only if no two links share a
    // logo.
    void everyLogoIsBuiltIn() {
        Q_INIT_RESOURCE(weblinks);
        QSet<QString> logos;
        for (const DirectoryLink& link : directoryLinks()) {
            QVERIFY2(QFile::exists(directoryLogo(link)), qPrintable(directoryLogo(link)));
            logos.insert(directoryLogo(link));
        }
        QCOMPARE(logos.size(), qsizetype(directoryLinks().size()));
    }

    // The home page has a host of its own. The other two pages share a second host and differ only
    // in the id, 109 and 105.
    void makerLinks() {
        QCOMPARE(makerHomeUrl(builtIn), QStringLiteral("http://www.qinghe-soft.example/"));
        QCOMPARE(helpAuthorUrl(builtIn), QStringLiteral("http://soft.qinghe-soft.example/col.jsp?id=109"));
        QCOMPARE(downloadPageUrl(builtIn), QStringLiteral("http://soft.qinghe-soft.example/col.jsp?id=105"));
    }

    // A single '*' override replaces every host but keeps each path and query. The search URL
    // keeps /s?q=x and its fixed parameters, and each directory link becomes the loopback root.
    void everyHostCanBePointedAtTheLoopback() {
        const WebSettings loopback{QStringLiteral("*=127.0.0.1:8123"), {}};
        QCOMPARE(search360Url(loopback, "x"),
                 QStringLiteral("http://127.0.0.1:8123/s?q=x&src=360chrome_addr&ie=utf-8"));
        QCOMPARE(makerHomeUrl(loopback), QStringLiteral("http://127.0.0.1:8123/"));
        for (const DirectoryLink& link : directoryLinks())
            QCOMPARE(directoryUrl(loopback, link), QStringLiteral("http://127.0.0.1:8123/"));
    }

    // Entries are separated by ';', and blanks around keys and values are trimmed. The empty
    // entry, the one without '=' and the one with an empty key are passed over without spoiling
    // the rest. The wildcard comes first, yet the key that names one host still wins.
    void oneHostOverrideBeatsTheWildcard() {
        const QString overrides = QStringLiteral(" * = 127.0.0.1:1 ; so360=127.0.0.1:2;;broken;=x");
        QCOMPARE(webHostFrom(overrides, WebHost::So360Search), QStringLiteral("127.0.0.1:2"));
        QCOMPARE(webHostFrom(overrides, WebHost::Hao123), QStringLiteral("127.0.0.1:1"));
    }

    // A configured taobao-pid is used only when the whole value is mm_ followed by three digit
    // groups. Two groups, letters, or trailing text such as &x=y all give defaultTaobaoPartnerId.
    void partnerId_data() {
        // clang-format off
        QTest::addColumn<QString>("overrides");
        QTest::addColumn<QString>("id");
        QTest::newRow("default") << "" << QString::fromLatin1(defaultTaobaoPartnerId);
        QTest::newRow("configured") << "taobao-pid=mm_1_22_333" << "mm_1_22_333";
        QTest::newRow("two groups is not the form") << "taobao-pid=mm_1_22" << QString::fromLatin1(defaultTaobaoPartnerId);
        QTest::newRow("letters are not the form") << "taobao-pid=mm_1_a_3" << QString::fromLatin1(defaultTaobaoPartnerId);
        QTest::newRow("no injection") << "taobao-pid=mm_1_2_3&x=y" << QString::fromLatin1(defaultTaobaoPartnerId);
        // clang-format on
    }
    void partnerId() {
        QFETCH(QString, overrides);
        QFETCH(QString, id);
        QCOMPARE(taobaoPartnerIdFrom(overrides), id);
        // The expected id must have that same form, so the built-in default is checked as well.
        QVERIFY(QRegularExpression(QStringLiteral("^mm_\\d+_\\d+_\\d+$")).match(id).hasMatch());
    }

    // Every host must be free of '/', and the key set must be as large as the table; any repeated
    // key would make it smaller.
    void everyHostIsPlainAndKeysAreUnique() {
        QSet<QString> keys;
        for (const WebHostRow& row : webHostTable) {
            keys.insert(QString::fromLatin1(row.key));
            QVERIFY(!QString::fromLatin1(row.host).contains(QLatin1Char('/')));
        }
        QCOMPARE(keys.size(), qsizetype(webHostTable.size()));
    }
};

QTEST_GUILESS_MAIN(TestWebUrls)
#include "tst_web_urls.moc"
