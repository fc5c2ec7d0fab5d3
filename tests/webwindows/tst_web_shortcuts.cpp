// The search box of the main page and the directory links, on their own with the real QQ聊天 window.
#include "forms/FormWithModel.h"
#include "launchers/SearchQuery.h"
#include "launchers/WebDirectoryLinks.h"
#include "launchers/WebSearchBox.h"
#include "platform/ui/PictureBox.h"
#include "tests/fakes/WindowFixture.h"
#include "webwindows/QqChatForm.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>

namespace {
// Stands in for Form1: its search area holds the box, its variable lives in the form.
struct SearchState {
    // Lives in the form's state rather than in the window, so it survives unloading. SearchBox
    // takes it by reference, and after the first click into the box the tests expect it to read 1.
    qint16 searchBoxActivated = 0;
};
// Declared ahead because SearchHostForm names SearchHost as its window type, while SearchHost's
// constructor takes that form.
class SearchHost;
using SearchHostForm = FormWithModel<SearchHost, SearchQuery, SearchState>;
class SearchHost : public FormWindow {
public:
    // The size is that of the main window's search area, and designerValues requires every child
    // to fit inside it.
    explicit SearchHost(SearchHostForm& form) : FormWindow(form) {
        resize(616, 124);
        // The box is given the form's activation counter and the shared SearchQuery model; through
        // that model, theBoxHoldsTheQuerysKeyword sees the typed text in query.
        new SearchBox(this, form.services(), form.registry(), form.state.searchBoxActivated, form.model);
    }
};
} // namespace

class TestWebShortcuts : public QObject {
    Q_OBJECT

    std::unique_ptr<SearchQuery> query; // the program's, shared by the box and QQ聊天
    // Built in init and dropped in cleanup, so each test function starts with a freshly shown
    // Form1 and empty fake URL and message records.
    std::unique_ptr<WindowFixture<SearchHostForm>> f;

    QWidget* window() const { return f->window(); }
    QLineEdit* sousuo() const { return f->control<QLineEdit>(QStringLiteral("sousuo")); }
    QLabel* label5() const { return f->control<QLabel>(QStringLiteral("Label5")); }
    void clickIntoBox() const { QTest::mouseClick(sousuo(), Qt::LeftButton); }
    // Copies the fake URL opener's record in opening order into QStrings, so tests can compare it
    // with QStringList literals.
    QStringList opened() const {
        QStringList urls;
        for (const std::string& url : f->fake.urls->opened)
            urls << QString::fromStdString(url);
        return urls;
    }

private slots:
    // query is made inside the factory because SearchQuery needs services.web, which exists only
    // once the fixture builds its Services; the QQ聊天 form added next gets the same *query.
    void init() {
        f = std::make_unique<WindowFixture<SearchHostForm>>(
            [this](Services& services, FormRegistry& registry) {
                query = std::make_unique<SearchQuery>(services.web);
                return std::make_unique<SearchHostForm>(QStringLiteral("Form1"), services, registry, *query);
            });
        f->add([this](Services& services, FormRegistry& registry) {
            return makeQqChatForm(services, registry, *query);
        });
        // Only Form1 is shown here; QQ聊天 stays unloaded until a test or the ↓ button brings it up.
        QVERIFY(f->registry.showModeless(QStringLiteral("Form1")));
    }
    // f goes before query because both forms were handed *query; dropping query first could leave
    // them referring to a destroyed model while they are torn down.
    void cleanup() {
        f.reset();
        query.reset();
    }

    // The box starts with the prompt as real text, not as a Qt placeholder, which is why later
    // tests find it in text() and in query->keyword().
    void designerValues() {
        QCOMPARE(sousuo()->text(), QStringLiteral("请输入关键字"));
        QCOMPARE(sousuo()->toolTip(), QStringLiteral("请在此输入关键字"));
        QCOMPARE(sousuo()->width(), 313);
        QCOMPARE(window()->findChild<QPushButton*>(QStringLiteral("baidusou"))->text(),
                 QStringLiteral("搜索"));
        QCOMPARE(window()->findChild<QPushButton*>(QStringLiteral("qitasou"))->text(), QStringLiteral("↓"));
        QCOMPARE(window()->findChild<QLabel*>(QStringLiteral("sousuozi"))->text(),
                 QStringLiteral("输入关键字："));
        QCOMPARE(window()->findChild<QLabel*>(QStringLiteral("Label35"))->text(),
                 QStringLiteral("☉搜索小助手☉"));
        QVERIFY(label5()->text().isEmpty());
        // Everything fits the area the main window gives.
        for (QWidget* child : window()->findChildren<QWidget*>())
            QVERIFY2(window()->rect().contains(child->geometry()), qPrintable(child->objectName()));
    }

    // Both buttons must refuse before the first click into the box even though the box is not
    // empty: it still holds the prompt text.
    void searchBeforeClickingIntoTheBoxIsRefused_data() {
        QTest::addColumn<QByteArray>("button");
        QTest::newRow("搜索") << QByteArray("baidusou");
        QTest::newRow("↓") << QByteArray("qitasou");
    }
    void searchBeforeClickingIntoTheBoxIsRefused() {
        QFETCH(QByteArray, button);
        // f->click looks the button up by object name; the data column carries that name as
        // Latin-1 bytes.
        f->click(QString::fromLatin1(button));
        QCOMPARE(label5()->text(), QStringLiteral("请输入关键字！"));
        QVERIFY(opened().isEmpty());
        // A refused ↓ click must not load QQ聊天, unlike the accepted one in
        // otherEnginesLoadTheChatWindowHidden.
        QVERIFY(!f->registry.find(QStringLiteral("QQ聊天"))->isLoaded());
        QVERIFY(f->fake.messages->shown.isEmpty());
    }

    // Tabbing into the box is not activation: the prompt stays, typed text is appended to it, a
    // search is still refused, and only a mouse click empties the box and sets the counter.
    void keyboardFocusKeepsThePlaceholder() {
        // Focus and key events need Form1 to be the active window first.
        QVERIFY(activated(window()));
        // Into the box from the button beside it, as a keyboard user gets there.
        auto* baidusou = window()->findChild<QPushButton*>(QStringLiteral("baidusou"));
        baidusou->setFocus();
        // Shift+Backtab from baidusou must land in sousuo, so the box comes just before that
        // button in tab order.
        QTest::keyClick(baidusou, Qt::Key_Backtab, Qt::ShiftModifier);
        QVERIFY(sousuo()->hasFocus());
        QTest::keyClicks(sousuo(), QStringLiteral("abc"));
        // Worked case: the prompt 请输入关键字 followed by the typed abc gives 请输入关键字abc, so focusing
        // cleared nothing.
        QCOMPARE(sousuo()->text(), QStringLiteral("请输入关键字abc"));
        f->click("baidusou");
        QCOMPARE(label5()->text(), QStringLiteral("请输入关键字！"));
        clickIntoBox();
        QVERIFY(sousuo()->text().isEmpty());
        QCOMPARE(f->form->state.searchBoxActivated, qint16(1));
        // Once activated, the box's text is drawn black; the test only looks for that word in the
        // style sheet.
        QVERIFY(sousuo()->styleSheet().contains(QStringLiteral("black")));
    }

    // The counter keeps the second click from emptying the box again, so the typed "qt" survives
    // it.
    void onlyTheFirstClickEmptiesTheBox() {
        clickIntoBox();
        QTest::keyClicks(sousuo(), QStringLiteral("qt"));
        clickIntoBox();
        QCOMPARE(sousuo()->text(), QStringLiteral("qt"));
    }

    void emptyBoxIsRefusedAndAValidSearchClearsTheHint() {
        QVERIFY(!label5()->isVisible()); // its light backing shows only with the hint
        clickIntoBox();
        f->click("baidusou");
        QCOMPARE(label5()->text(), QStringLiteral("请输入关键字！"));
        QVERIFY(label5()->isVisible());
        sousuo()->insert(QStringLiteral("青禾 工具箱")); // typed through an input method
        f->click("baidusou");
        QVERIFY(label5()->text().isEmpty());
        QVERIFY(!label5()->isVisible());
        // The keyword, with its space and Chinese characters, goes into the URL string handed to
        // the opener as typed, without escaping.
        QCOMPARE(opened(), QStringList{QStringLiteral(
                               "http://www.so.com/s?q=青禾 工具箱&src=360chrome_addr&ie=utf-8")});
    }

    void enterSearchesLikeTheButton() {
        clickIntoBox();
        QTest::keyClicks(sousuo(), QStringLiteral("x"));
        // Return in the box runs the same search as baidusou, so exactly one URL is opened.
        QTest::keyClick(sousuo(), Qt::Key_Return);
        QCOMPARE(opened().size(), 1);
    }

    void aFailingBrowserShowsNothing() {
        // With the fake opener failing, the attempt is still recorded once, but no message box
        // follows.
        f->fake.urls->succeed = false;
        clickIntoBox();
        QTest::keyClicks(sousuo(), QStringLiteral("x"));
        f->click("baidusou");
        QCOMPARE(opened().size(), 1);
        QVERIFY(f->fake.messages->shown.isEmpty());
    }

    // When QQ聊天 is already visible, ↓ leaves it loaded, hides it and pops up its 搜索 menu; choosing
    // 百度搜索 there opens a search on the box's keyword.
    void otherEnginesHideTheChatWindowAndPopUpItsMenu() {
        QVERIFY(f->registry.showModeless(QStringLiteral("QQ聊天")));
        QWidget* chat = f->registry.find(QStringLiteral("QQ聊天"))->window();
        QVERIFY(chat->isVisible());
        clickIntoBox();
        sousuo()->insert(QStringLiteral("青禾 工具箱")); // typed through an input method
        f->click("qitasou");
        QVERIFY(f->registry.find(QStringLiteral("QQ聊天"))->isLoaded());
        QVERIFY(!chat->isVisible());
        auto* menu = chat->findChild<QMenu*>(QStringLiteral("搜索"));
        QVERIFY(menu && menu->isVisible());
        trigger(menu, QStringLiteral("百度搜索"));
        menu->close();
        // This URL ends with a space after the keyword, unlike the one the 搜索 button opens.
        QCOMPARE(opened(), QStringList{QStringLiteral("http://www.baidu.com/s?wd=青禾 工具箱 ")});
    }

    // Starting from an unloaded QQ聊天, ↓ loads it but keeps its window hidden and shows only its
    // menu.
    void otherEnginesLoadTheChatWindowHidden() {
        clickIntoBox();
        QTest::keyClicks(sousuo(), QStringLiteral("x"));
        f->click("qitasou");
        Form* chat = f->registry.find(QStringLiteral("QQ聊天"));
        QVERIFY(chat->isLoaded());
        QVERIFY(!chat->window()->isVisible());
        auto* menu = chat->window()->findChild<QMenu*>(QStringLiteral("搜索"));
        QVERIFY(menu->isVisible());
        menu->close(); // choosing nothing does nothing
        QVERIFY(opened().isEmpty());
    }

    // The other engines search what the box holds at the moment of the click, and nothing once it is gone.
    void theBoxHoldsTheQuerysKeyword() {
        // Before any click, the model's keyword is the prompt text itself.
        QCOMPARE(query->keyword(), QStringLiteral("请输入关键字"));
        clickIntoBox();
        QVERIFY(query->keyword().isEmpty());
        QTest::keyClicks(sousuo(), QStringLiteral("qt"));
        QCOMPARE(query->keyword(), QStringLiteral("qt"));
        QVERIFY(f->form->unload());
        // Unloading alone does not clear the keyword; it empties only once the widgets are
        // deleted, which may happen later in the event loop, hence the polling.
        QTRY_VERIFY(query->keyword().isEmpty()); // once the closed window's widgets are gone
        QVERIFY(f->registry.showModeless(QStringLiteral("Form1")));
        // Showing Form1 again builds a new box, and its prompt becomes the keyword once more.
        QCOMPARE(query->keyword(), QStringLiteral("请输入关键字"));
    }

    void activationOutlivesTheWindow() {
        clickIntoBox();
        QVERIFY(f->form->unload());
        QVERIFY(f->registry.showModeless(QStringLiteral("Form1")));
        // The counter in the form state survived the unload: the new box shows the prompt again,
        // but a click no longer empties it.
        QCOMPARE(f->form->state.searchBoxActivated, qint16(1));
        QCOMPARE(sousuo()->text(), QStringLiteral("请输入关键字"));
        clickIntoBox(); // the box was already activated: the click leaves the text
        QCOMPARE(sousuo()->text(), QStringLiteral("请输入关键字"));
    }

    // The links are built into a stand-alone group box sized like the main page's frame, so no
    // Form1 is involved.
    void directoryLinks() {
        QGroupBox frame14(QStringLiteral("网海指迷-导航类网站的网址大全"));
        frame14.resize(599, 545);
        buildDirectoryLinks(&frame14, f->fake.services);
        const QStringList order = {"hao123", "多特",  "安全360", "啦11",   "搜狗",        "QQ",
                                   "金山",   "谷歌",  "百度",    "网46",   "网1166",      "淘网址",
                                   "网726",  "网568", "网1616",  "网1122", "中国精彩网址"};
        // Indices at which a new row begins: rows of 2, 3, 3, 3, 3 and 3 logos, 17 in all,
        // matching order.
        const QList<int> rowStarts = {0, 2, 5, 8, 11, 14};
        for (int i = 0; i < order.size(); ++i) {
            auto* logo = frame14.findChild<PictureBox*>(order[i]);
            QVERIFY2(logo, qPrintable(order[i]));
            QVERIFY(!logo->accessibleName().isEmpty());
            QVERIFY(!logo->pixmap().isNull());
            QVERIFY(frame14.rect().contains(logo->geometry()));
            if (i > 0) {
                auto* previous = frame14.findChild<PictureBox*>(order[i - 1]);
                // A row start must sit lower than the logo before it; any other logo must share
                // its y and lie to its right, so each row runs left to right.
                if (rowStarts.contains(i))
                    QVERIFY(logo->y() > previous->y());
                else
                    QVERIFY(logo->y() == previous->y() && logo->x() > previous->x());
            }
            QTest::mouseClick(logo, Qt::LeftButton);
            QCOMPARE(opened().size(), i + 1);
            QVERIFY(opened().last().startsWith(QStringLiteral("http://")));
            QVERIFY(opened().last().endsWith(QStringLiteral("/")));
        }
        QCOMPARE(opened().first(), QStringLiteral("http://www.hao123.com/"));
        // The note label can be anywhere in the frame, so every QLabel is searched for its exact
        // text.
        bool noteFound = false;
        for (QLabel* label : frame14.findChildren<QLabel*>())
            noteFound |= label->text() == QStringLiteral("根据百度搜索“网址导航”的结果进行先后排列");
        QVERIFY(noteFound);
    }
};

QTEST_MAIN(TestWebShortcuts)
#include "tst_web_shortcuts.moc"
