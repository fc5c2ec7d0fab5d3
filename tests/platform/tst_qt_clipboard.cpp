#include "platform/ui/UiServices.h"

#include <QApplication>
#include <QClipboard>
#include <QTest>

class TestQtClipboard : public QObject {
    Q_OBJECT
private slots:
    void copiedTextReadsBack() {
        const UiServices ui = makeQtUiServices();
        ClipboardService& clipboard = *ui.clipboard;
        QVERIFY(clipboard.setText(QStringLiteral("内存条: 总计16384M")));
        QCOMPARE(clipboard.text(), QStringLiteral("内存条: 总计16384M"));
        QVERIFY(clipboard.setText(QString())); // an empty result is copied too
    }

    // Another program takes the clipboard the moment it is set (or the program never owned it):
    // the copy is a failure, never a success.
    void textThatDoesNotReadBackIsAFailure() {
        if (QGuiApplication::platformName() == QLatin1String("windows"))
            QSKIP("Windows tells of a change only by a later message: nothing can take the clipboard between "
                  "the copy and its reading back here");
        const UiServices ui = makeQtUiServices();
        ClipboardService& clipboard = *ui.clipboard;
        QClipboard* system = QGuiApplication::clipboard();
        bool taken = false;
        const auto thief = connect(system, &QClipboard::dataChanged, this, [&] {
            if (taken || system->text().isEmpty())
                return;
            taken = true;
            system->setText(QStringLiteral("别的程序"));
        });
        QVERIFY(!clipboard.setText(QStringLiteral("转换结果")));
        disconnect(thief);
        QVERIFY(taken);
    }
};

QTEST_MAIN(TestQtClipboard)
#include "tst_qt_clipboard.moc"
