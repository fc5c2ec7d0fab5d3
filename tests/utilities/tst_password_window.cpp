/*
 * Drives the password window through its controls, which the WindowFixture finds by object name.
 * Its fakes stand in for the random source, the message boxes and the clipboard. The one fixture
 * serves every test, so init shows the form and empties the fakes, and cleanup unloads it. Each
 * test therefore starts from the load state that loadState checks: length 6, with only the digit
 * box ticked. Tests set the combo text and boxes, click CmdCreate or ComdCopy, then judge
 * ShowNum's text, the bounds the random fake was asked for and the messages shown.
 */
#include "tests/fakes/WindowFixture.h"
#include "utilities/password/PasswordForm.h"
#include "utilities/password/PasswordWindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

class TestPasswordWindow : public QObject {
    Q_OBJECT

    WindowFixture<PasswordForm> f{makePasswordForm};

    QComboBox* Combo1() const { return f.control<QComboBox>("Combo1"); }
    QLineEdit* ShowNum() const { return f.control<QLineEdit>("ShowNum"); }
    QCheckBox* box(const char* name) const { return f.control<QCheckBox>(name); }
    // With all four boxes ticked, the pool is the full 94 characters, as in the tests of
    // buildPool.
    void tickAll() const {
        for (const char* name : {"ChkNum", "ChkBigLetter", "ChkSmallLetter", "ChkOther"})
            box(name)->setCheckState(Qt::Checked);
    }

private slots:
    void initTestCase() { QCOMPARE(f.form->name(), QStringLiteral("密码")); }
    // The fakes outlive each test, so everything a test may set is reset here, including next and
    // broken.
    void init() {
        QVERIFY(f.form->showModeless());
        f.fake.messages->shown.clear();
        f.fake.random->values.clear();
        f.fake.random->next = 0;
        f.fake.random->bounds.clear();
        f.fake.random->broken = false;
    }
    // Unloading means the next init's showModeless runs the load handler again and restores the
    // defaults.
    void cleanup() { f.form->unload(); }

    void loadState() {
        QCOMPARE(f.window()->windowTitle(), QStringLiteral("青禾随机密码生成器"));
        QCOMPARE(Combo1()->currentText(), QStringLiteral("6"));
        QCOMPARE(Combo1()->count(), 7);
        QCOMPARE(Combo1()->itemText(6), QStringLiteral("14"));
        QVERIFY(Combo1()->isEditable());
        QCOMPARE(box("ChkNum")->checkState(), Qt::Checked);
        for (const char* name : {"ChkBigLetter", "ChkSmallLetter", "ChkOther"})
            QCOMPARE(box(name)->checkState(), Qt::Unchecked);
        QVERIFY(ShowNum()->text().isEmpty());
        QCOMPARE(f.control<QPushButton>("CmdCancel")->text(), QStringLiteral("退  出"));
    }

    // With only digits ticked and length 6, each draw is bounded by 10, and the fake's values
    // become the digits in order.
    void defaultsGiveSixDigits() {
        f.fake.random->values = {3, 1, 4, 1, 5, 9};
        f.click("CmdCreate");
        QCOMPARE(ShowNum()->text(), QStringLiteral("314159"));
        QCOMPARE(f.fake.random->bounds, std::vector<uint32_t>(6, 10));
    }

    void allClassesDrawFromTheWholePool() {
        tickAll();
        Combo1()->setCurrentText(QStringLiteral("5"));
        // Values index the full pool: 0, 10, 36 and 62 are the first digit, upper letter, lower
        // letter and symbol, and 93 is the last symbol.
        f.fake.random->values = {0, 10, 36, 62, 93};
        f.click("CmdCreate");
        QCOMPARE(ShowNum()->text(), QStringLiteral("0Aa!~"));
        QCOMPARE(f.fake.random->bounds, std::vector<uint32_t>(5, 94));
    }

    void listItemAndTypedLength_data() {
        QTest::addColumn<QString>("length");
        QTest::addColumn<int>("expected");
        QTest::newRow("list item") << "14" << 14;
        QTest::newRow("typed beyond the list") << "20" << 20;
        // Zero and negative lengths are accepted; they replace the old text with an empty one and
        // show no message.
        QTest::newRow("zero") << "0" << 0;
        QTest::newRow("negative") << "-3" << 0;
    }
    void listItemAndTypedLength() {
        QFETCH(QString, length);
        QFETCH(int, expected);
        ShowNum()->setText(QStringLiteral("old"));
        Combo1()->setCurrentText(length);
        f.click("CmdCreate");
        QCOMPARE(ShowNum()->text().size(), expected);
        QVERIFY(f.fake.messages->shown.isEmpty());
    }

    // A partially checked box counts as unticked, so only the 32 symbols form the pool and bound
    // every draw.
    void grayedBoxDoesNotCount() {
        box("ChkNum")->setCheckState(Qt::Unchecked);
        box("ChkBigLetter")->setCheckState(Qt::PartiallyChecked);
        box("ChkOther")->setCheckState(Qt::Checked);
        f.click("CmdCreate");
        QCOMPARE(f.fake.random->bounds, std::vector<uint32_t>(6, 32));
    }

    void openCasesAreRefusedWithoutChange_data() {
        QTest::addColumn<QString>("length");
        QTest::addColumn<bool>("noBox");
        QTest::addColumn<QString>("message");
        QTest::newRow("no box ticked") << "6" << true << "请至少勾选一种包含内容！";
        QTest::newRow("letters") << "abc" << false << "密码位数必须是整数，请重新选择或输入！";
        QTest::newRow("empty") << "" << false << "密码位数必须是整数，请重新选择或输入！";
        QTest::newRow("fraction") << "6.5" << false << "密码位数必须是整数，请重新选择或输入！";
        QTest::newRow("too long") << "100000000" << false << "密码位数不能超过1000位，请重新输入！";
    }
    // Each refusal keeps the shown text, makes no draw and shows exactly one message titled 提示
    // with the text for its case.
    void openCasesAreRefusedWithoutChange() {
        QFETCH(QString, length);
        QFETCH(bool, noBox);
        QFETCH(QString, message);
        if (noBox)
            box("ChkNum")->setCheckState(Qt::Unchecked);
        ShowNum()->setText(QStringLiteral("kept"));
        Combo1()->setCurrentText(length);
        f.click("CmdCreate");
        QCOMPARE(ShowNum()->text(), QStringLiteral("kept"));
        QVERIFY(f.fake.random->bounds.empty());
        QCOMPARE(f.fake.messages->shown.size(), 1);
        QCOMPARE(f.fake.messages->shown[0].text, message);
        QCOMPARE(f.fake.messages->shown[0].title, QStringLiteral("提示"));
    }

    // With length zero, having no box ticked is not an error: the text is emptied and no message
    // appears.
    void noBoxWithLengthZeroJustEmpties() {
        box("ChkNum")->setCheckState(Qt::Unchecked);
        ShowNum()->setText(QStringLiteral("old"));
        Combo1()->setCurrentText(QStringLiteral("0"));
        f.click("CmdCreate");
        QVERIFY(ShowNum()->text().isEmpty());
        QVERIFY(f.fake.messages->shown.isEmpty());
    }

    // A failing source keeps the old text and shows one message with the Stop icon, not a partial
    // password.
    void brokenRandomSourceShowsNoPassword() {
        ShowNum()->setText(QStringLiteral("kept"));
        f.fake.random->broken = true;
        f.click("CmdCreate");
        QCOMPARE(ShowNum()->text(), QStringLiteral("kept"));
        QCOMPARE(f.fake.messages->shown.size(), 1);
        QCOMPARE(f.fake.messages->shown[0].icon, MessageIcon::Stop);
    }

    // At 1000, the largest accepted length, the whole password must land in ShowNum uncut.
    void longestPasswordIsShownWhole() {
        tickAll();
        Combo1()->setCurrentText(QStringLiteral("1000"));
        f.click("CmdCreate");
        QCOMPARE(ShowNum()->text().size(), 1000);
    }

    void copyTakesWhateverIsShown_data() {
        QTest::addColumn<QString>("shown");
        QTest::newRow("password") << "a1!B";
        QTest::newRow("empty") << "";
    }
    // Copy sends ShowNum's text as it stands, even an empty one, replacing what the clipboard
    // held.
    void copyTakesWhateverIsShown() {
        QFETCH(QString, shown);
        f.fake.clipboard->content = QStringLiteral("old");
        ShowNum()->setText(shown);
        f.click("ComdCopy");
        QCOMPARE(f.fake.clipboard->content, shown);
        QVERIFY(f.fake.messages->shown.isEmpty());
    }

    void copyFailureIsReported() {
        // succeed is set back at once because the fixture and its fakes are shared by every later
        // test.
        f.fake.clipboard->succeed = false;
        f.click("ComdCopy");
        f.fake.clipboard->succeed = true;
        QCOMPARE(f.fake.messages->shown.size(), 1);
        QCOMPARE(f.fake.messages->shown[0].text, QStringLiteral("复制失败！"));
    }

    // CmdCancel unloads the form after a create with changed settings. Showing it again reruns the
    // load handler, so the length, boxes and text go back to their defaults.
    void cancelUnloadsAndReopeningRunsTheLoadHandlerAgain() {
        tickAll();
        Combo1()->setCurrentText(QStringLiteral("12"));
        f.click("CmdCreate");
        f.click("CmdCancel");
        QVERIFY(!f.form->isLoaded());
        QVERIFY(f.form->showModeless());
        QCOMPARE(Combo1()->currentText(), QStringLiteral("6"));
        QCOMPARE(box("ChkOther")->checkState(), Qt::Unchecked);
        QVERIFY(ShowNum()->text().isEmpty());
    }
};

// QTEST_MAIN, unlike the password helper tests' GUI-less main, creates the application object that
// widgets need.
QTEST_MAIN(TestPasswordWindow)
#include "tst_password_window.moc"
