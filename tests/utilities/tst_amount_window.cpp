/*
 * Tests the amount-to-words window through one fixture that lives for the whole test object. init
 * shows the form modeless and clears the fake message list, and cleanup unloads the form, so each
 * test starts with empty boxes. Conversion runs from Text1 into Text2 through Command1 or Enter.
 * Copying goes through Command3 to the fake clipboard, and Command2 unloads the form.
 */
#include "tests/fakes/WindowFixture.h"
#include "utilities/rmb/AmountForm.h"
#include "utilities/rmb/AmountWindow.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

class TestAmountWindow : public QObject {
    Q_OBJECT

    WindowFixture<AmountForm> f{makeAmountForm};
    QLineEdit* Text1() const { return f.control<QLineEdit>("Text1"); }
    QLineEdit* Text2() const { return f.control<QLineEdit>("Text2"); }

private slots:
    void initTestCase() {
        // Fixes the default locale to C so the results do not vary with the test machine's locale.
        QLocale::setDefault(QLocale::c());
        QCOMPARE(f.form->name(), QStringLiteral("金额"));
    }
    void init() {
        QVERIFY(f.form->showModeless());
        // Messages are cleared per test, so each count covers only that test's own clicks.
        f.fake.messages->shown.clear();
    }
    void cleanup() { f.form->unload(); }

    void designerValues() {
        QCOMPARE(f.window()->objectName(), QStringLiteral("金额"));
        QCOMPARE(f.window()->windowTitle(), QStringLiteral("金额小写换大写"));
        QCOMPARE(f.control<QPushButton>("Command1")->text(), QStringLiteral("转换"));
        QCOMPARE(f.control<QPushButton>("Command3")->text(), QStringLiteral("复制结果"));
        QCOMPARE(f.control<QPushButton>("Command3")->toolTip(), QStringLiteral("复制结果"));
        QCOMPARE(f.control<QPushButton>("Command2")->text(), QStringLiteral("退出"));
        QVERIFY(Text1()->text().isEmpty());
        QVERIFY(Text2()->text().isEmpty());
        QVERIFY(f.window()->isVisible());
    }

    void convertShowsTheWords() {
        Text1()->setText(QStringLiteral("100.07"));
        f.click("Command1");
        // Every empty place keeps a zero digit: 100.07 gives hundreds 1, tens 0, units 0, jiao 0
        // and fen 7, then the closing character.
        QCOMPARE(Text2()->text(), QStringLiteral("壹佰零拾零元零角柒分整"));
        QVERIFY(f.fake.messages->shown.isEmpty());
    }

    void enterConverts() {
        Text1()->setText(QStringLiteral("12"));
        QTest::keyClick(Text1(), Qt::Key_Return);
        QCOMPARE(Text2()->text(), QStringLiteral("壹拾贰元零角零分整"));
    }

    void failedConversionKeepsThePreviousResultSilently_data() {
        QTest::addColumn<QString>("typed");
        QTest::newRow("empty") << "";
        QTest::newRow("letters") << "abc";
        // 10^15 lies outside the range the conversion accepts.
        QTest::newRow("outside the currency range") << "1000000000000000";
    }
    // A good value is converted first, so the test can show that a failing input neither clears
    // the result nor brings any message.
    void failedConversionKeepsThePreviousResultSilently() {
        QFETCH(QString, typed);
        Text1()->setText(QStringLiteral("5"));
        f.click("Command1");
        Text1()->setText(typed);
        f.click("Command1");
        QCOMPARE(Text2()->text(), QStringLiteral("伍元零角零分整"));
        QVERIFY(f.fake.messages->shown.isEmpty());
    }

    void clickIntoTheInputEmptiesItAndKeepsTheResult() {
        Text1()->setText(QStringLiteral("5"));
        f.click("Command1");
        QTest::mouseClick(Text1(), Qt::LeftButton);
        QVERIFY(Text1()->text().isEmpty());
        QCOMPARE(Text2()->text(), QStringLiteral("伍元零角零分整"));
    }

    void copyPutsTheResultOnTheClipboard_data() {
        // clang-format off
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("copied");
        QTest::newRow("result") << "10" << "壹拾零元零角零分整";
        // With an empty result, the copy still stores an empty string and reports success.
        QTest::newRow("empty result still succeeds") << "" << "";
        // clang-format on
    }
    void copyPutsTheResultOnTheClipboard() {
        QFETCH(QString, typed);
        QFETCH(QString, copied);
        f.fake.clipboard->content = QStringLiteral("old");
        Text1()->setText(typed);
        f.click("Command1");
        f.click("Command3");
        QCOMPARE(f.fake.clipboard->content, copied);
        QCOMPARE(f.fake.messages->shown.size(), 1);
        QCOMPARE(f.fake.messages->shown[0].text, QStringLiteral("转换的结果已复制到剪切板中"));
        QCOMPARE(f.fake.messages->shown[0].title, QStringLiteral("提示"));
        QCOMPARE(f.fake.messages->shown[0].icon, MessageIcon::Information);
    }

    void copyFailureIsReported() {
        f.fake.clipboard->succeed = false;
        f.click("Command3");
        // The fixture is shared by all tests, so the clipboard must succeed again for the tests
        // that follow.
        f.fake.clipboard->succeed = true;
        QCOMPARE(f.fake.messages->shown.size(), 1);
        QCOMPARE(f.fake.messages->shown[0].text, QStringLiteral("复制失败！"));
        QCOMPARE(f.fake.messages->shown[0].title, QStringLiteral("错误-211"));
        QCOMPARE(f.fake.messages->shown[0].icon, MessageIcon::Information);
    }

    void exitUnloadsAndReopeningStartsEmpty() {
        Text1()->setText(QStringLiteral("5"));
        f.click("Command1");
        f.click("Command2");
        // After Command2 the form is unloaded, and showing it again builds fresh, empty controls.
        QVERIFY(!f.form->isLoaded());
        QVERIFY(f.form->showModeless());
        QVERIFY(Text1()->text().isEmpty());
        QVERIFY(Text2()->text().isEmpty());
    }

    // rmb can be called on the window directly, and -50000 gives the same words as typing 5.
    void rmbIsPublicOnTheWindow() { QCOMPARE(f.window()->rmb(-50000), QStringLiteral("伍元零角零分整")); }
};

QTEST_MAIN(TestAmountWindow)
#include "tst_amount_window.moc"
