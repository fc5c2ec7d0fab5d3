#include "tests/fakes/FakeServices.h"
#include "tests/fakes/RecordingFormRegistry.h"
#include "utilities/rmb/AmountForm.h"
#include "utilities/rmb/AmountWindow.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

class TestAmountWindow : public QObject {
    Q_OBJECT

    FakeServices fake;
    RecordingFormRegistry registry;
    std::unique_ptr<Form> form;

    AmountWindow* window() const { return static_cast<AmountWindow*>(form->window()); }
    template <class T> T* control(const char* name) const {
        T* found = window()->findChild<T*>(QString::fromLatin1(name));
        if (!found)
            qFatal("no control %s", name);
        return found;
    }
    QLineEdit* Text1() const { return control<QLineEdit>("Text1"); }
    QLineEdit* Text2() const { return control<QLineEdit>("Text2"); }
    void click(const char* button) const { QTest::mouseClick(control<QPushButton>(button), Qt::LeftButton); }

private slots:
    void initTestCase() {
        QLocale::setDefault(QLocale::c());
        form = makeAmountForm(fake.services, registry);
        QVERIFY(form);
        QCOMPARE(form->name(), QStringLiteral("金额"));
    }
    void init() {
        QVERIFY(form->showModeless());
        fake.messages->shown.clear();
    }
    void cleanup() { form->unload(); }

    void designerValues() {
        QCOMPARE(window()->objectName(), QStringLiteral("金额"));
        QCOMPARE(window()->windowTitle(), QStringLiteral("金额小写换大写"));
        QCOMPARE(control<QPushButton>("Command1")->text(), QStringLiteral("转换"));
        QCOMPARE(control<QPushButton>("Command3")->text(), QStringLiteral("复制结果"));
        QCOMPARE(control<QPushButton>("Command3")->toolTip(), QStringLiteral("复制结果"));
        QCOMPARE(control<QPushButton>("Command2")->text(), QStringLiteral("退出"));
        QVERIFY(Text1()->text().isEmpty());
        QVERIFY(Text2()->text().isEmpty());
        QVERIFY(window()->isVisible());
    }

    void convertShowsTheWords() {
        Text1()->setText(QStringLiteral("100.07"));
        click("Command1");
        QCOMPARE(Text2()->text(), QStringLiteral("壹佰零拾零元零角柒分整"));
        QVERIFY(fake.messages->shown.isEmpty());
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
        QTest::newRow("outside the currency range") << "1000000000000000";
    }
    void failedConversionKeepsThePreviousResultSilently() {
        QFETCH(QString, typed);
        Text1()->setText(QStringLiteral("5"));
        click("Command1");
        Text1()->setText(typed);
        click("Command1");
        QCOMPARE(Text2()->text(), QStringLiteral("伍元零角零分整"));
        QVERIFY(fake.messages->shown.isEmpty());
    }

    void clickIntoTheInputEmptiesItAndKeepsTheResult() {
        Text1()->setText(QStringLiteral("5"));
        click("Command1");
        QTest::mouseClick(Text1(), Qt::LeftButton);
        QVERIFY(Text1()->text().isEmpty());
        QCOMPARE(Text2()->text(), QStringLiteral("伍元零角零分整"));
    }

    void copyPutsTheResultOnTheClipboard_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("copied");
        QTest::newRow("result") << "10"
                                << "壹拾零元零角零分整";
        QTest::newRow("empty result still succeeds") << ""
                                                     << "";
    }
    void copyPutsTheResultOnTheClipboard() {
        QFETCH(QString, typed);
        QFETCH(QString, copied);
        fake.clipboard->content = QStringLiteral("old");
        Text1()->setText(typed);
        click("Command1");
        click("Command3");
        QCOMPARE(fake.clipboard->content, copied);
        QCOMPARE(fake.messages->shown.size(), 1);
        QCOMPARE(fake.messages->shown[0].text, QStringLiteral("转换的结果已复制到剪切板中"));
        QCOMPARE(fake.messages->shown[0].title, QStringLiteral("提示"));
        QCOMPARE(fake.messages->shown[0].icon, MessageIcon::Information);
    }

    void copyFailureIsReported() {
        fake.clipboard->succeed = false;
        click("Command3");
        fake.clipboard->succeed = true;
        QCOMPARE(fake.messages->shown.size(), 1);
        QCOMPARE(fake.messages->shown[0].text, QStringLiteral("复制失败！"));
        QCOMPARE(fake.messages->shown[0].title, QStringLiteral("错误-211"));
        QCOMPARE(fake.messages->shown[0].icon, MessageIcon::Information);
    }

    void exitUnloadsAndReopeningStartsEmpty() {
        Text1()->setText(QStringLiteral("5"));
        click("Command1");
        click("Command2");
        QVERIFY(!form->isLoaded());
        QVERIFY(form->showModeless());
        QVERIFY(Text1()->text().isEmpty());
        QVERIFY(Text2()->text().isEmpty());
    }

    void rmbIsPublicOnTheWindow() { QCOMPARE(window()->rmb(-50000), QStringLiteral("伍元零角零分整")); }
};

QTEST_MAIN(TestAmountWindow)
#include "tst_amount_window.moc"
