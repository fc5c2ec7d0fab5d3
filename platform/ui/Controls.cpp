/*
 * Helpers that create a child control on a parent, name it, and place it from twips through the
 * Twips.h converters. The parent owns each new widget through Qt parenting. shrinkCaptionToFit
 * lowers a button's font until the caption fits. It measures at once on a polished button and
 * otherwise waits for the first polish through a short-lived event filter.
 */
#include "platform/ui/Controls.h"

#include "platform/ui/PictureBox.h"
#include "platform/ui/Twips.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

namespace {
template <class Control> Control* named(Control* control, const char* name) {
    // A null name leaves the object name unset.
    if (name)
        control->setObjectName(QString::fromUtf8(name));
    return control;
}
} // namespace

QLabel* addLabel(QWidget* parent, const char* name, const QString& text, const QRect& twips,
                 const QString& styleSheet) {
    auto* label = named(new QLabel(text, parent), name);
    label->move(twipsPoint(twips.x(), twips.y()));
    // A rectangle with no positive width and height lets the label size itself to its text.
    if (twips.width() > 0 && twips.height() > 0)
        label->resize(twipsSize(twips.width(), twips.height()));
    else
        label->adjustSize();
    // An empty style sheet leaves the inherited style in force.
    if (!styleSheet.isEmpty())
        label->setStyleSheet(styleSheet);
    return label;
}

QPushButton* addButton(QWidget* parent, const char* name, const QString& caption, const QRect& twips,
                       const QString& toolTip) {
    auto* button = named(new QPushButton(caption, parent), name);
    button->setGeometry(twipsRect(twips));
    button->setAutoDefault(true); // Enter presses the button that has the focus, as Space does
    if (!toolTip.isEmpty())
        button->setToolTip(toolTip);
    return button;
}

namespace {
void fitCaption(QPushButton* button) {
    QFont font = button->font();
    // The font drops 0.5 pt per step until the caption fits within the width less 10, or the size
    // reaches 6 pt. A font sized in pixels reports -1 and is left as it is.
    while (QFontMetrics(font).horizontalAdvance(button->text()) > button->width() - 10 &&
           font.pointSizeF() > 6)
        font.setPointSizeF(font.pointSizeF() - 0.5);
    // The font is set only when it changed, so an untouched button keeps inheriting its font.
    if (font != button->font())
        button->setFont(font);
}

// Measuring a caption loads its face: a button on a page nobody has opened yet is measured when it is first
// polished, just before it is first shown.
class CaptionFitter : public QObject {
public:
    // Parented to the button, so it is deleted with a button that is never polished.
    explicit CaptionFitter(QPushButton* button) : QObject(button), button_(button) {
        button->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        // Fires once: the filter comes off, the caption is measured, and deletion is deferred
        // because the object is still inside its own filter. Returning false lets the button
        // handle the polish as usual.
        if (event->type() == QEvent::Polish) {
            button_->removeEventFilter(this);
            fitCaption(button_);
            deleteLater();
        }
        return false;
    }

private:
    QPushButton* button_;
};
} // namespace

void shrinkCaptionToFit(QPushButton* button) {
    // An already polished button gets no further Polish event, so it is measured now.
    if (button->testAttribute(Qt::WA_WState_Polished))
        fitCaption(button);
    else
        new CaptionFitter(button);
}

QLineEdit* addTextBox(QWidget* parent, const char* name, const QRect& twips) {
    auto* box = named(new QLineEdit(parent), name);
    box->setGeometry(twipsRect(twips));
    return box;
}

QCheckBox* addCheckBox(QWidget* parent, const char* name, const QString& caption, const QRect& twips) {
    auto* box = named(new QCheckBox(caption, parent), name);
    box->setGeometry(twipsRect(twips));
    return box;
}

QRadioButton* addOptionButton(QWidget* parent, const char* name, const QString& caption, const QRect& twips) {
    auto* option = named(new QRadioButton(caption, parent), name);
    option->setGeometry(twipsRect(twips));
    return option;
}

QComboBox* addList(QWidget* parent, const char* name, const QStringList& items, int left, int top,
                   int width) {
    auto* list = named(new QComboBox(parent), name);
    list->addItems(items);
    list->setCurrentIndex(-1); // nothing chosen: the text is empty
    // Position and width go through px instead of a twips rectangle; the height comes from the
    // box's own size hint.
    list->setGeometry(px(left), px(top), px(width), list->sizeHint().height());
    return list;
}

PictureBox* addPicture(QWidget* parent, const char* name, const QString& resource, const QString& tip,
                       const QRect& twips) {
    auto* picture = named(new PictureBox(parent), name);
    picture->setGeometry(twipsRect(twips));
    picture->setPicture(resource);
    // The tip serves as both tooltip and accessible name; an empty tip sets neither.
    if (!tip.isEmpty()) {
        picture->setToolTip(tip);
        picture->setAccessibleName(tip);
    }
    return picture;
}

QTimer* addTimer(QObject* parent, const char* name, int intervalMs) {
    auto* timer = named(new QTimer(parent), name);
    timer->setInterval(intervalMs);
    // A precise timer keeps millisecond accuracy instead of the coarse default.
    timer->setTimerType(Qt::PreciseTimer);
    return timer;
}
