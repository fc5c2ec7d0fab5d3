// The QQ chat address, the number check and the six engines of the menu "搜索".
#include "webwindows/QqChatEngines.h"

#include <QTest>

class TestQqSearchUrls : public QObject {
    Q_OBJECT
    const WebSettings builtIn; // no overrides: the built-in hosts

private slots:

    void engines_data() {
        QTest::addColumn<QString>("keyword");
        QTest::addColumn<QString>("url");
        const QString both = QStringLiteral("青禾 工具箱");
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
        const QString item = QString::fromUtf8(QTest::currentDataTag());
        const std::vector<SearchEngine>& all = searchEngines();
        const auto it =
            std::find_if(all.begin(), all.end(), [&](const SearchEngine& e) { return e.item == item; });
        QVERIFY(it != all.end());
        QCOMPARE(searchEngineUrl(builtIn, *it, keyword), url);
    }

    void enginesInMenuOrder() {
        QStringList items;
        for (const SearchEngine& engine : searchEngines())
            items << engine.item;
        QCOMPARE(items,
                 QStringList({"百度搜索", "有道搜索", "搜狗搜索", "雅虎搜索", "淘宝搜索", "谷歌搜索"}));
    }

    void keywordIsNotEncodedAndPlaceholdersInItStay() {
        const SearchEngine& taobao = searchEngines().at(4);
        const QString url = searchEngineUrl(builtIn, taobao, QStringLiteral("{pid}&a=%1"));
        QVERIFY(url.contains(QStringLiteral("?q={pid}&a=%1&pid=mm_")));
        QVERIFY(url.endsWith(QStringLiteral("&spercent=0")));
    }

    void configuredPartnerIdAndHosts() {
        const WebSettings loopback{QStringLiteral("*=127.0.0.1:9;taobao-pid=mm_7_8_9"), {}};
        QCOMPARE(searchEngineUrl(loopback, searchEngines().at(4), QStringLiteral("k")),
                 QStringLiteral(
                     "http://127.0.0.1:9/browse/search_auction.htm?q=k&pid=mm_7_8_9&commend=all"
                     "&search_type=auction&user_action=initiative&f=D9_5_1&at_topsearch=1&sort=&spercent=0"));
        QCOMPARE(searchEngineUrl(loopback, searchEngines().at(0), QStringLiteral("k")),
                 QStringLiteral("http://127.0.0.1:9/s?wd=k "));
    }

    void chatUrlKeepsTheNumberAsTyped() {
        QCOMPARE(chatUrl(QStringLiteral("12345678")),
                 QStringLiteral("Tencent://Message/?Menu=YES&Exe=&Uin=12345678"));
        QCOMPARE(chatUrl(QStringLiteral("abcdef")),
                 QStringLiteral("Tencent://Message/?Menu=YES&Exe=&Uin=abcdef"));
    }

    void numberLength_data() {
        QTest::addColumn<QString>("number");
        QTest::addColumn<bool>("acceptable");
        QTest::newRow("empty") << "" << false;
        QTest::newRow("5") << "12345" << false;
        QTest::newRow("6") << "123456" << true;
        QTest::newRow("13") << "1234567890123" << true;
        QTest::newRow("14") << "12345678901234" << false;
        QTest::newRow("letters") << "abcdef" << true;
        QTest::newRow("six Chinese characters") << "一二三四五六" << true;
    }
    void numberLength() {
        QFETCH(QString, number);
        QFETCH(bool, acceptable);
        QCOMPARE(isAcceptableQqNumber(number), acceptable);
    }
};

QTEST_GUILESS_MAIN(TestQqSearchUrls)
#include "tst_qq_search_urls.moc"
