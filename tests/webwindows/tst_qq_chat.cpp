// The window QQ聊天: the number bar and the engine menu searching the shared query's keyword.
#include "launchers/SearchQuery.h"
#include "tests/fakes/WindowFixture.h"
#include "webwindows/QqChatBrowser.h"
#include "webwindows/QqChatForm.h"
#include "webwindows/QqChatWindow.h"

#include <QAccessible>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>

// init builds a fresh fixture per test whose factory creates the SearchQuery over the fake
// services' web before the form, so each test drives the keyword and the menu request through the
// same query the window uses.
class TestQqChat : public QObject {
    Q_OBJECT

    std::unique_ptr<SearchQuery> query; // the program's, which the main window's box writes
    std::unique_ptr<WindowFixture<QqChatForm>> f;
    // Taken again after every show, since unloading the form destroys the window this points to.
    QqChatWindow* chat = nullptr;

    QStringList opened() const {
        QStringList urls;
        // Every address the fake opener was asked to open, in order, converted from std::string
        // for comparison.
        for (const std::string& url : f->fake.urls->opened)
            urls << QString::fromStdString(url);
        return urls;
    }
    void enter(const QString& number) {
        chat->Combo1->setEditText(number);
        // Filling the edit text and clicking the button is the path every number check takes.
        QTest::mouseClick(chat->Command2, Qt::LeftButton);
    }

private slots:
    void init() {
        // The query is assigned inside the factory so that makeQqChatForm receives the object the
        // tests later use.
        f = std::make_unique<WindowFixture<QqChatForm>>([this](Services& services, FormRegistry& registry) {
            query = std::make_unique<SearchQuery>(services.web);
            return makeQqChatForm(services, registry, *query);
        });
        QVERIFY(f->registry.showModeless(QStringLiteral("QQ聊天")));
        // The window is found by its object name; the cast leaves chat null, and init fails, if it
        // is not a QqChatWindow.
        chat = qobject_cast<QqChatWindow*>(f->registry.find(QStringLiteral("QQ聊天"))->window());
        QVERIFY(chat);
    }
    void cleanup() {
        // The form goes before the query it was given, so it never outlives it.
        f.reset();
        query.reset();
    }

    void designerValues() {
        QCOMPARE(chat->objectName(), QStringLiteral("QQ聊天"));
        QCOMPARE(chat->windowTitle(), QStringLiteral("请输入对方QQ号："));
        QCOMPARE(chat->size(), QSize(272, 43));
        QCOMPARE(chat->Command2->text(), QStringLiteral("确定"));
        QVERIFY(chat->Combo1->isEditable());
        QCOMPARE(chat->Combo1->count(), 0);
        QVERIFY(chat->rect().contains(chat->Combo1->geometry()));
        QVERIFY(chat->rect().contains(chat->Command2->geometry()));
        // The browser sits entirely outside the window's rectangle.
        QVERIFY(!chat->rect().intersects(chat->WebBrowser1->geometry()));
        QVERIFY(chat->findChild<QWidget*>(QStringLiteral("WebBrowser1")));
        QVERIFY(chat->findChild<QWidget*>(QStringLiteral("Label1")));
        // A hidden menu leaves no menu bar on the window at all.
        QVERIFY(!chat->findChild<QMenuBar*>()); // the menu is hidden: no menu bar
        QVERIFY(!chat->searchMenu->isVisible());
        QCOMPARE(chat->searchMenu->title(), QStringLiteral("搜索"));
    }

    // The box is named by the window's question for assistive tools; what lies beyond the window's edge is
    // hidden from them and from Tab.
    void theBoxIsNamedAndNothingOutsideIsShown() {
        // The box's accessible name is the window's title text.
        QCOMPARE(QAccessible::queryAccessibleInterface(chat->Combo1)->text(QAccessible::Name),
                 QStringLiteral("请输入对方QQ号："));
        // Both children placed outside the window must be hidden, each failure naming the child.
        for (const char* name : {"WebBrowser1", "Label1"})
            QVERIFY2(!chat->findChild<QWidget*>(QString::fromLatin1(name))->isVisible(), name);
        QVERIFY(chat->Combo1->isVisible());
        QVERIFY(chat->Command2->isVisible());
    }

    void numberCheck_data() {
        QTest::addColumn<QString>("number");
        QTest::addColumn<bool>("accepted");
        // Only length is checked: 5 and 14 characters are refused, 6 to 13 accepted, and letters
        // pass too.
        QTest::newRow("5") << "12345" << false;
        QTest::newRow("6") << "123456" << true;
        QTest::newRow("13") << "1234567890123" << true;
        QTest::newRow("14") << "12345678901234" << false;
        QTest::newRow("letters") << "abcdef" << true;
    }
    void numberCheck() {
        QFETCH(QString, number);
        QFETCH(bool, accepted);
        enter(number);
        if (accepted) {
            // The number is appended to the address exactly as typed.
            QCOMPARE(opened(), QStringList{"Tencent://Message/?Menu=YES&Exe=&Uin=" + number});
            QCOMPARE(chat->Combo1->count(), 1);
            QCOMPARE(chat->Combo1->itemText(0), number);
            QVERIFY(f->fake.messages->shown.isEmpty());
        } else {
            QVERIFY(opened().isEmpty());
            QCOMPARE(chat->Combo1->count(), 0);
            QCOMPARE(f->fake.messages->shown.size(), 1);
            QCOMPARE(f->fake.messages->shown[0].text, QStringLiteral("你输入的QQ号有误，请重新输入！"));
            QCOMPARE(f->fake.messages->shown[0].title, QStringLiteral("青禾工具箱"));
            QVERIFY(f->fake.messages->shown[0].icon == MessageIcon::None);
            // A refused number stays in the edit box so it can be corrected.
            QCOMPARE(chat->Combo1->currentText(), number); // kept for correcting
        }
    }

    void theSameNumberIsListedEachTime() {
        enter(QStringLiteral("10001000"));
        enter(QStringLiteral("10001000"));
        // Numbers are not de-duplicated: each accepted entry lists it again and opens again.
        QCOMPARE(chat->Combo1->count(), 2);
        QCOMPARE(opened().size(), 2);
    }

    void aMissingChatClientStillListsTheNumber() {
        // The opener reports failure, yet the number is listed and no message box appears.
        f->fake.urls->succeed = false;
        enter(QStringLiteral("10001000"));
        QCOMPARE(chat->Combo1->count(), 1);
        QVERIFY(f->fake.messages->shown.isEmpty());
    }

    void enterInTheFieldIsLikeTheButton() {
        chat->Combo1->setEditText(QStringLiteral("10001000"));
        QTest::keyClick(chat->Combo1->lineEdit(), Qt::Key_Return);
        QCOMPARE(opened().size(), 1);
        // Return runs the same handler as the button, and the combo box's own insert on Return
        // adds no second item.
        QCOMPARE(chat->Combo1->count(), 1); // added once, by the handler only
    }

    void closingForgetsTheList() {
        enter(QStringLiteral("10001000"));
        // Unloading and showing again builds a new window whose list starts empty.
        QVERIFY(f->registry.unload(QStringLiteral("QQ聊天")));
        QVERIFY(f->registry.showModeless(QStringLiteral("QQ聊天")));
        chat = qobject_cast<QqChatWindow*>(f->registry.find(QStringLiteral("QQ聊天"))->window());
        QCOMPARE(chat->Combo1->count(), 0);
    }

    void menuItemsSearchTheKeyword_data() {
        QTest::addColumn<QString>("url");
        // The row tag is the menu item text passed to trigger; the keyword goes into each address
        // unencoded, and some expected addresses end with a space.
        QTest::newRow("百度搜索") << "http://www.baidu.com/s?wd=a b ";
        QTest::newRow("有道搜索") << "http://www.youdao.com/search?q=a b ";
        QTest::newRow("搜狗搜索") << "http://www.sogou.com/web?query=a b";
        QTest::newRow("雅虎搜索") << "http://search.cn.yahoo.com/search?p=a b ";
        QTest::newRow("谷歌搜索") << "http://www.google.com.hk/search?hl=zh-CN&q=a b";
    }
    void menuItemsSearchTheKeyword() {
        QFETCH(QString, url);
        query->setKeyword(QStringLiteral("a b"));
        trigger(chat->searchMenu, QString::fromUtf8(QTest::currentDataTag()));
        QCOMPARE(opened(), QStringList{url});
        QVERIFY(f->fake.messages->shown.isEmpty());
    }

    void taobaoItemEndsWithItsFixedQuery() {
        query->setKeyword(QStringLiteral("鞋"));
        trigger(chat->searchMenu, QStringLiteral("淘宝搜索"));
        QCOMPARE(opened().size(), 1);
        // Only the start and end of the address are checked; what lies between them is not.
        QVERIFY(opened()[0].startsWith(
            QStringLiteral("http://s.taobao.com/browse/search_auction.htm?q=鞋&pid=mm_")));
        QVERIFY(opened()[0].endsWith(QStringLiteral("&sort=&spercent=0")));
    }

    // The main window asks through the query; the menu pops up where it was asked to, the window staying
    // as it is.
    void theQuerysRequestPopsUpTheMenu() {
        // The window is hidden first, to show that the request pops up the menu without showing
        // the window.
        QVERIFY(f->registry.hide(QStringLiteral("QQ聊天")));
        query->popUpEngines(QPoint(40, 30));
        QVERIFY(chat->searchMenu->isVisible());
        QCOMPARE(chat->searchMenu->pos(), QPoint(40, 30));
        QVERIFY(!chat->isVisible());
        // The menu is closed so it is not left open when cleanup destroys the window.
        chat->searchMenu->close();
    }
};

QTEST_MAIN(TestQqChat)
#include "tst_qq_chat.moc"
