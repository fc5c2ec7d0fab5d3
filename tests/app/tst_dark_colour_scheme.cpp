#include "tests/app/AppHarness.h"

#include "utilities/password/PasswordForm.h"
#include "utilities/resolution/ResolutionForm.h"
#include "utilities/rmb/AmountForm.h"

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>

namespace {
// What a dark desktop colour scheme (KDE's Breeze Dark) hands the program before it sets its own look.
QPalette darkDesktopPalette() {
    const QColor window(49, 54, 59), view(35, 38, 41), text(239, 240, 241);
    QPalette dark(window, window);
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        dark.setColor(role, text);
    dark.setColor(QPalette::Base, view);
    dark.setColor(QPalette::AlternateBase, window);
    dark.setColor(QPalette::Highlight, QColor(61, 174, 233));
    return dark;
}

// Pixels of a part of a window as drawn, background and all.
QImage drawn(QWidget* window, const QRect& part) {
    return window->grab(part).toImage();
}

struct Shades {
    int dark = 0;  // strokes of dark text (thin ones are drawn in grey)
    int light = 0; // a light background
    int all = 0;
};
Shades shadesOf(const QImage& image) {
    Shades shades;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const int grey = qGray(image.pixel(x, y));
            shades.dark += grey < 150;
            shades.light += grey > 190;
            ++shades.all;
        }
    return shades;
}

// Dark text on a light ground: some clearly dark strokes, and mostly light around them.
void expectDarkOnLight(const QImage& image, const char* what) {
    const Shades shades = shadesOf(image);
    if (shades.dark < 8 || shades.light * 2 < shades.all)
        QFAIL(qPrintable(QStringLiteral("%1: %2 dark and %3 light of %4 pixels")
                             .arg(QString::fromUtf8(what))
                             .arg(shades.dark)
                             .arg(shades.light)
                             .arg(shades.all)));
}
} // namespace

// The tool windows and the main window are drawn on light designed backgrounds: under a dark desktop colour
// scheme their text must stay dark and their fields light.
class TestDarkColourScheme : public QObject {
    Q_OBJECT

    QPalette startingPalette_;

private slots:
    void initTestCase() {
        startingPalette_ = QApplication::palette();
        QApplication::setPalette(darkDesktopPalette());
    }
    void cleanupTestCase() { QApplication::setPalette(startingPalette_); }

    void toolWindowsKeepTheirColours_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("control");
        QTest::newRow("金额: the amount's label") << FormNames::amount << "Label2";
        QTest::newRow("金额: the result's label") << FormNames::amount << "Label3";
        QTest::newRow("金额: the amount's box") << FormNames::amount << "Text1";
        QTest::newRow("密码: the length's label") << FormNames::password << "lblLabel1";
        QTest::newRow("密码: the contents' label") << FormNames::password << "lblLabel2";
        QTest::newRow("密码: a character class") << FormNames::password << "ChkSmallLetter";
        QTest::newRow("密码: the password's box") << FormNames::password << "ShowNum";
        QTest::newRow("分辨率: the current resolution") << FormNames::resolution << "Label1";
    }
    void toolWindowsKeepTheirColours() {
        QFETCH(QString, window);
        QFETCH(QString, control);
        AppHarness app;
        app.showMain(); // its start-up attaches the skin, as the program does before any tool window opens
        QVERIFY(app.forms.showModeless(window));
        QWidget* shown = app.forms.find(window)->window();
        QVERIFY(QTest::qWaitForWindowExposed(shown));
        QWidget* part = shown->findChild<QWidget*>(control);
        QVERIFY(part);
        if (auto* box = qobject_cast<QLineEdit*>(part))
            box->setText(QStringLiteral("壹佰8888"));
        expectDarkOnLight(drawn(shown, QRect(part->mapTo(shown, QPoint()), part->size())),
                          qPrintable(control));
    }

    // The hovered row of the hardware report keeps dark text on its light hover colour.
    void hoveredReportRowStaysReadable() {
        AppHarness app;
        MainWindow* window = app.showMain();
        auto* list = window->findChild<QListWidget*>(QStringLiteral("List1"));
        QVERIFY(list && list->count() > 0);
        list->item(0)->setText(QStringLiteral("主板:青禾 8888"));
        const QRect row = list->visualItemRect(list->item(0));
        QTest::mouseMove(list->viewport(), row.center());
        QTRY_VERIFY(list->viewport()->underMouse());
        expectDarkOnLight(drawn(window, QRect(list->viewport()->mapTo(window, row.topLeft()), row.size())),
                          "the hovered row");
    }
};

QTEST_MAIN(TestDarkColourScheme)
#include "tst_dark_colour_scheme.moc"
