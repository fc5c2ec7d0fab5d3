// The search shared by the main window's box and QQ聊天: the keyword, the engines' addresses for it, and the
// box's request for the menu of the other engines.
#include "launchers/SearchQuery.h"

#include <QSignalSpy>
#include <QTest>

// Checks SearchQuery's addresses against the built-in hosts, its keyword signal and its menu
// request.
class TestSearchQuery : public QObject {
    Q_OBJECT
    const WebSettings builtIn; // no overrides: the built-in hosts

    // Looks an engine up by its menu item; qFatal does not return, so a missing item ends the test
    // program.
    static const SearchEngine& engineNamed(const SearchQuery& query, const QString& item) {
        for (const SearchEngine& engine : query.engines())
            if (engine.item == item)
                return engine;
        qFatal("no engine %s", qPrintable(item));
    }

private slots:
    // Rows are named after the engines' menu items, because engines() finds the engine by the
    // row's tag. The keyword goes in raw, with its space; Baidu, Youdao and Yahoo end in a blank
    // that Sogou and Google lack.
    void engines_data() {
        QTest::addColumn<QString>("keyword");
        QTest::addColumn<QString>("url");
        const QString both = QStringLiteral("青禾 工具箱");
        // The partner id used when no override is configured.
        const QString pid = QString::fromLatin1(defaultTaobaoPartnerId);
        const QString taobao = "http://s.taobao.com/browse/search_auction.htm?q=青禾 工具箱&pid=" + pid +
                               "&commend=all&search_type=auction&user_action=initiative&f=D9_5_1"
                               "&at_topsearch=1&sort=&spercent=0";
        QTest::newRow("百度搜索") << both << "http://www.baidu.com/s?wd=青禾 工具箱 ";
        QTest::newRow("有道搜索") << both << "http://www.youdao.com/search?q=青禾 工具箱 ";
        QTest::newRow("搜狗搜索") << both << "http://www.sogou.com/web?query=青禾 工具箱";
        QTest::newRow("雅虎搜索") << both << "http://search.cn.yahoo.com/search?p=青禾 工具箱 ";
        QTest::newRow("淘宝搜索") << both << taobao;
        QTest::newRow("谷歌搜索") << both << "http://www.google.com.hk/search?hl=zh-CN&q=青禾 工具箱";
    }
    void engines() {
        QFETCH(QString, keyword);
        QFETCH(QString, url);
        SearchQuery query(builtIn);
        query.setKeyword(keyword);
        // The data tag names the engine, so a row whose name is not an exact menu item ends the
        // program.
        QCOMPARE(query.engineUrl(engineNamed(query, QString::fromUtf8(QTest::currentDataTag()))), url);
    }

    void the360SearchTakesTheSameKeyword() {
        SearchQuery query(builtIn);
        query.setKeyword(QStringLiteral("青禾 工具箱"));
        // The 360 address takes the same unencoded keyword as the engines.
        QCOMPARE(query.search360Url(),
                 QStringLiteral("http://www.so.com/s?q=青禾 工具箱&src=360chrome_addr&ie=utf-8"));
    }

    void enginesInMenuOrder() {
        QStringList items;
        for (const SearchEngine& engine : SearchQuery(builtIn).engines())
            items << engine.item;
        // The order the engines are listed in, which is the menu's order.
        QCOMPARE(items,
                 QStringList({"百度搜索", "有道搜索", "搜狗搜索", "雅虎搜索", "淘宝搜索", "谷歌搜索"}));
    }

    void keywordIsNotEncodedAndPlaceholdersInItStay() {
        SearchQuery query(builtIn);
        // A keyword holding {pid} and %1 checks that it is inserted without further substitution:
        // both stay literal, the real partner id still follows, and the tail is intact.
        query.setKeyword(QStringLiteral("{pid}&a=%1"));
        const QString url = query.engineUrl(engineNamed(query, QStringLiteral("淘宝搜索")));
        QVERIFY(url.contains(QStringLiteral("?q={pid}&a=%1&pid=mm_")));
        QVERIFY(url.endsWith(QStringLiteral("&spercent=0")));
    }

    void configuredPartnerIdAndHosts() {
        // "*=" overrides every engine's host and taobao-pid the partner id; the paths and queries
        // stay as built in.
        const WebSettings loopback{QStringLiteral("*=127.0.0.1:9;taobao-pid=mm_7_8_9"), {}};
        SearchQuery query(loopback);
        query.setKeyword(QStringLiteral("k"));
        QCOMPARE(query.engineUrl(engineNamed(query, QStringLiteral("淘宝搜索"))),
                 QStringLiteral(
                     "http://127.0.0.1:9/browse/search_auction.htm?q=k&pid=mm_7_8_9&commend=all"
                     "&search_type=auction&user_action=initiative&f=D9_5_1&at_topsearch=1&sort=&spercent=0"));
        QCOMPARE(query.engineUrl(engineNamed(query, QStringLiteral("百度搜索"))),
                 QStringLiteral("http://127.0.0.1:9/s?wd=k "));
    }

    // Observers hear each change of the keyword once, and nothing when it is set to what it already is.
    void keywordChanges_data() {
        QTest::addColumn<QStringList>("set");
        QTest::addColumn<QStringList>("heard");
        QTest::newRow("typed") << QStringList{"q", "qt"} << QStringList{"q", "qt"};
        QTest::newRow("the same again") << QStringList{"qt", "qt"} << QStringList{"qt"};
        QTest::newRow("emptied") << QStringList{"qt", ""} << QStringList{"qt", ""};
        // A new query's keyword is already empty, so setting "" is no change and signals nothing.
        QTest::newRow("empty from the start") << QStringList{""} << QStringList{};
        // A trailing blank counts as a change, since the keyword is not trimmed.
        QTest::newRow("a blank more") << QStringList{"qt", "qt "} << QStringList{"qt", "qt "};
    }
    void keywordChanges() {
        QFETCH(QStringList, set);
        QFETCH(QStringList, heard);
        SearchQuery query(builtIn);
        QStringList signalled;
        connect(&query, &SearchQuery::keywordChanged, this,
                [&](const QString& keyword) { signalled << keyword; });
        for (const QString& keyword : set)
            query.setKeyword(keyword);
        QCOMPARE(signalled, heard);
        // Whatever was signalled, the keyword ends up as the last value set.
        QCOMPARE(query.keyword(), set.last());
    }

    void theMenuIsAskedForAtThePointGiven() {
        SearchQuery query(builtIn);
        QSignalSpy asked(&query, &SearchQuery::enginesMenuRequested);
        // popUpEngines only asks for the menu: it emits once and passes the point on unchanged.
        query.popUpEngines(QPoint(320, 240));
        QCOMPARE(asked.size(), 1);
        QCOMPARE(asked[0][0].toPoint(), QPoint(320, 240));
    }
};

// Needs no widgets, so a QCoreApplication serves.
QTEST_GUILESS_MAIN(TestSearchQuery)
#include "tst_search_query.moc"
