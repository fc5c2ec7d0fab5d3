/*
 * Creates the scheduler window's controls as children of a parent, and Qt's parent then deletes
 * them. Each control is named by its object name and placed from designer positions given in
 * twips. A label sizes itself unless both width and height are given, and a list takes its own
 * height. A timer is made precise but is not started.
 */
#include "shutdown/Controls.h"

#include "platform/ui/PictureBox.h"
#include "platform/ui/Twips.h"

#include <QComboBox>
#include <QPushButton>
#include <QTimer>

QLabel* addLabel(QWidget* parent, const char* name, const QString& text, int left, int top, int width,
                 int height) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->move(twipsPoint(left, top));
    // Both sizes are needed: a label given only a width still sizes itself.
    if (width > 0 && height > 0)
        label->resize(twipsSize(width, height));
    else
        label->adjustSize();
    return label;
}

QPushButton* addButton(QWidget* parent, const char* name, const QString& caption, int left, int top,
                       int width, int height) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setGeometry(twipsRect(left, top, width, height));
    return button;
}

QComboBox* addList(QWidget* parent, const char* name, const QStringList& items, int left, int top,
                   int width) {
    auto* list = new QComboBox(parent);
    list->setObjectName(QString::fromLatin1(name));
    list->addItems(items);
    list->setCurrentIndex(-1); // nothing chosen: the text is empty
    // The height is the list's own size hint, whatever height the designer gave.
    list->setGeometry(px(left), px(top), px(width), list->sizeHint().height());
    return list;
}

PictureBox* addPicture(QWidget* parent, const char* name, const QString& resource, const QString& tip,
                       int left, int top, int width, int height) {
    auto* picture = new PictureBox(parent);
    picture->setObjectName(QString::fromLatin1(name));
    picture->setGeometry(twipsRect(left, top, width, height));
    picture->setPicture(resource);
    if (!tip.isEmpty()) {
        picture->setToolTip(tip);
        picture->setAccessibleName(tip);
    }
    return picture;
}

QTimer* addTimer(QObject* parent, const char* name, int intervalMs) {
    auto* timer = new QTimer(parent);
    timer->setObjectName(QString::fromLatin1(name));
    timer->setInterval(intervalMs);
    // A precise timer keeps to the millisecond instead of drifting within the coarse timer's 5%
    // window.
    timer->setTimerType(Qt::PreciseTimer);
    return timer;
}

void initShutdownArt() {
    // The Qt macro is invoked here, outside any namespace, as it requires.
    Q_INIT_RESOURCE(shutdown_art);
}
