// The window 电脑百科: menus, articles, failures, "退出" and the layout.
#include "tests/fakes/WindowFixture.h"
#include "webwindows/EncyclopediaForm.h"
#include "webwindows/EncyclopediaWindow.h"

#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTest>

namespace {
// The text of the message box shown when an article file cannot be read, compared in full.
const QString missingText =
    QStringLiteral("该文件未找到，可能已被删除，请重新下载安装本软件，对此给您带来的不便敬请谅解！");
} // namespace

// init and cleanup build a new fixture around each test, so files written and messages shown in
// one test never reach the next.
class TestEncyclopedia : public QObject {
    Q_OBJECT

    std::unique_ptr<WindowFixture<EncyclopediaForm>> f;
    // Points into the fixture's registry and is fetched again after the form is reopened, because
    // the old window is deleted.
    EncyclopediaWindow* window = nullptr;

    // Triggers the menu action whose text matches, as a click would.
    void choose(const QString& item) { trigger(window->menuBar, item); }
    QString shown() const { return window->Text1->toPlainText(); }

private slots:
    void init() {
        f = std::make_unique<WindowFixture<EncyclopediaForm>>(makeEncyclopediaForm);
        f->addStandIn(QStringLiteral("Form1"));
        QVERIFY(f->registry.showModeless(QStringLiteral("电脑百科")));
        // qobject_cast returns null if the registered form's window is of another type; QVERIFY
        // catches that.
        window = qobject_cast<EncyclopediaWindow*>(f->registry.find(QStringLiteral("电脑百科"))->window());
        QVERIFY(window);
    }
    void cleanup() { f.reset(); }

    void designerValues() {
        QCOMPARE(window->windowTitle(), QStringLiteral("青禾工具箱—电脑百科"));
        QVERIFY(window->Text1->toPlainText().isEmpty());
        // The box stays editable; only its content changes when an article is chosen.
        QVERIFY(!window->Text1->isReadOnly());
        QCOMPARE(window->Text1->font().pointSize(), 18);
        // Either font family passes, depending on which of them the machine has; the actual family
        // is printed on failure.
        QVERIFY2(window->Text1->fontInfo().family().contains(QStringLiteral("UMing")) ||
                     window->Text1->fontInfo().family().contains(QStringLiteral("SimSun")),
                 qPrintable(window->Text1->fontInfo().family()));
        QCOMPARE(window->Text1->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
        QStringList menus;
        for (QAction* top : window->menuBar->actions())
            menus << top->text();
        QCOMPARE(menus, QStringList({"文件", "电脑常识", "电脑技巧", "故障解决", "关于"}));
        // The submenu is found by an object name equal to its caption, and each item's object name
        // must equal its text as well.
        auto* tips = window->menuBar->findChild<QMenu*>(QStringLiteral("电脑技巧"));
        QStringList items;
        for (QAction* item : tips->actions()) {
            items << item->text();
            QCOMPARE(item->objectName(), item->text());
        }
        QCOMPARE(items, QStringList({"查对方QQ的IP地址", "系统优化方法", "防黑客必备知识",
                                     "电脑系统维护小知识", "局域网内打印机共享方法"}));
    }

    void articleLinesEachEndAndAnEmptyLineFollows() {
        f->fake.writeData(QStringLiteral("\\system\\text\\运行命令大全.txt"),
                          f->fake.services.toAnsi(QStringLiteral("第一行\r\n第二行")));
        choose(QStringLiteral("运行命令大全"));
        // The CR LF line ends become plain newlines in the box, and the line rule adds one after
        // 第二行.
        QCOMPARE(shown(), QStringLiteral("第一行\n第二行\n"));
        // The final newline leaves an empty last block, so two lines make three blocks.
        QCOMPARE(window->Text1->document()->blockCount(), 3);
        QVERIFY(f->fake.messages->shown.isEmpty());
    }

    void fileNamesThatDifferFromTheirCaptions_data() {
        QTest::addColumn<QString>("file");
        QTest::newRow("防黑客必备知识") << "\\system\\text\\防黑客必备知识 .txt";
        QTest::newRow("电脑无法开机处理办法") << "\\system\\text\\电脑无法开机处理方法.txt";
        QTest::newRow("计算机常用英文词汇") << "\\system\\text\\计算机常用英语词汇.txt";
        QTest::newRow("计算机硬件基础知识") << "\\system\\text\\电脑硬件基础知识.txt";
        QTest::newRow("更新内容") << "\\更新内容.txt";
        QTest::newRow("使用说明") << "\\使用说明.txt";
    }
    void fileNamesThatDifferFromTheirCaptions() {
        QFETCH(QString, file);
        f->fake.writeData(file, f->fake.services.toAnsi(QStringLiteral("内容")));
        // The data tag is the caption to choose; the row's file is the path that caption must
        // read.
        choose(QString::fromUtf8(QTest::currentDataTag()));
        QCOMPARE(shown(), QStringLiteral("内容\n"));
    }

    void theNameWithoutTheBlankIsNotRead() {
        // Only the name without the blank exists, so choosing the item still reports the file as
        // missing.
        f->fake.writeData(QStringLiteral("\\system\\text\\防黑客必备知识.txt"), "x");
        choose(QStringLiteral("防黑客必备知识"));
        QCOMPARE(f->fake.messages->shown.size(), 1);
        QCOMPARE(f->fake.messages->shown[0].title, QStringLiteral("错误-301"));
    }

    void aMissingFileEmptiesTheBoxThenTheNextOneOpens() {
        f->fake.writeData(QStringLiteral("\\使用说明.txt"), "guide");
        choose(QStringLiteral("使用说明"));
        QCOMPARE(shown(), QStringLiteral("guide\n"));
        // 更新内容.txt was never written, so this choice fails.
        choose(QStringLiteral("更新内容"));
        // The failure clears the earlier article from the box rather than leaving it there.
        QVERIFY(shown().isEmpty());
        QCOMPARE(f->fake.messages->shown.size(), 1);
        QCOMPARE(f->fake.messages->shown[0].text, missingText);
        QCOMPARE(f->fake.messages->shown[0].title, QStringLiteral("错误-301"));
        QVERIFY(f->fake.messages->shown[0].icon == MessageIcon::Information);
        // After the failure, an article that exists still opens normally.
        choose(QStringLiteral("使用说明"));
        QCOMPARE(shown(), QStringLiteral("guide\n"));
    }

    void anEmptyFileIsNoFailure() {
        // An empty file is present, unlike a missing one, so it shows an empty box and no message.
        f->fake.writeData(QStringLiteral("\\更新内容.txt"), QByteArray());
        choose(QStringLiteral("更新内容"));
        QVERIFY(shown().isEmpty());
        QVERIFY(f->fake.messages->shown.isEmpty());
    }

    void installedArticleShowsInChinese() {
        // This fixture reads the installed article files, not ones written by the test.
        WindowFixture<EncyclopediaForm> installed(makeEncyclopediaForm, true);
        EncyclopediaWindow* reader = installed.open();
        QVERIFY(reader);
        trigger(reader->menuBar, QStringLiteral("电脑快捷键大全"));
        QVERIFY(installed.fake.messages->shown.isEmpty());
        QVERIFY(reader->Text1->toPlainText().contains(QStringLiteral("Ctrl")));
        // The line rule leaves a trailing newline on the installed article too.
        QVERIFY(reader->Text1->toPlainText().endsWith(QLatin1Char('\n')));
    }

    void quitShowsTheMainWindow() {
        choose(QStringLiteral("退出"));
        // Runs the pending deferred deletes, so the form has really unloaded before isLoaded is
        // checked.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!f->registry.find(QStringLiteral("电脑百科"))->isLoaded());
        QVERIFY(f->registry.find(QStringLiteral("Form1"))->window()->isVisible());
        // Opening it again starts empty.
        QVERIFY(f->registry.showModeless(QStringLiteral("电脑百科")));
        // The window must be looked up again, because the old pointer belonged to the deleted
        // window.
        window = qobject_cast<EncyclopediaWindow*>(f->registry.find(QStringLiteral("电脑百科"))->window());
        QVERIFY(shown().isEmpty());
    }

    void textBoxCoversTheClientAreaUnderTheMenus() {
        window->resize(700, 500);
        const int menuHeight = window->menuBar->height();
        // For a 700×500 window with a menu bar h pixels high, the box sits at (0, h) and measures
        // 700 × (500 − h).
        QCOMPARE(window->Text1->geometry(), QRect(0, menuHeight, 700, 500 - menuHeight));
    }

    void minimisingIsNoFailure() {
        // A minimised window at 120×1, with FormResize called directly, must not be reported.
        window->showMinimized();
        window->resize(120, 1);
        window->FormResize();
        QVERIFY(f->fake.messages->shown.isEmpty());
    }

    void tooSmallAWindowIsReportedAndTheBoxKeepsItsSize() {
        window->resize(700, 500);
        const QRect before = window->Text1->geometry();
        // Unlike the minimised case, a normal window this small is reported, and the box is left
        // at the size it had at 700×500.
        window->resize(300, 4);
        QCOMPARE(f->fake.messages->shown.size(), 1);
        QCOMPARE(f->fake.messages->shown[0].text, QStringLiteral("窗体错误！"));
        QCOMPARE(f->fake.messages->shown[0].title, QStringLiteral("错误-302"));
        QVERIFY(f->fake.messages->shown[0].icon == MessageIcon::Information);
        QCOMPARE(window->Text1->size(), before.size());
    }
};

// QTEST_MAIN creates a full application object, which the widgets in these tests need.
QTEST_MAIN(TestEncyclopedia)
#include "tst_encyclopedia.moc"
