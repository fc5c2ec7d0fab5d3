/*
 * Qt versions of the message box, clipboard and clock services, bundled with the child-program
 * starter into one UiServices. Message boxes run a modal loop while their parent is marked as
 * owning it.
 */
#include "platform/ui/UiServices.h"

#include "platform/BootClock.h"
#include "platform/ui/AppTitle.h"
#include "platform/ui/ChildProgram.h"
#include "platform/ui/ModalScope.h"

#include <QApplication>
#include <QClipboard>
#include <QMessageBox>
#include <QPushButton>

namespace {

class QtMessageBox : public MessageBoxService {
public:
    void show(QWidget* parent, const QString& text, const QString& title, MessageIcon icon) override {
        QMessageBox box(parent);
        box.setWindowTitle(title.isEmpty() ? appTitle() : title);
        box.setText(text);
        static const QMessageBox::Icon icons[] = {QMessageBox::NoIcon, QMessageBox::Information,
                                                  QMessageBox::Warning, QMessageBox::Critical};
        // The table is indexed by the enum's value, so the four values must run from 0 to 3 in the
        // same order as this table.
        box.setIcon(icons[static_cast<int>(icon)]);
        box.setStandardButtons(QMessageBox::Ok);
        box.button(QMessageBox::Ok)->setText(QStringLiteral("确定"));
        // Declared just before exec, so the parent window counts as under a modal exactly while
        // the loop runs; the window model waits for this before it destroys the window.
        const ModalScope open(parent);
        box.exec();
    }
};

class QtClipboard : public ClipboardService {
public:
    bool setText(const QString& text) override {
        QClipboard* clipboard = QGuiApplication::clipboard();
        if (!clipboard)
            return false;
        // Cleared first: if the old content were the same text, reading it back would prove
        // nothing.
        clipboard->clear();
        clipboard->setText(text);
        // Without a display, or when the program could not become the clipboard's owner, the text went
        // nowhere: only what reads back has been copied.
        return clipboard->text() == text;
    }
    QString text() const override {
        QClipboard* clipboard = QGuiApplication::clipboard();
        return clipboard ? clipboard->text() : QString();
    }
};

class SystemClock : public ClockService {
public:
    QDateTime now() const override { return QDateTime::currentDateTime(); }
    qint64 elapsedMs() const override { return millisecondsSinceBoot(); }
};

} // namespace

UiServices makeQtUiServices() {
    return {std::make_shared<QtMessageBox>(), std::make_shared<QtClipboard>(),
            std::make_shared<SystemClock>(), makeQtChildPrograms()};
}
