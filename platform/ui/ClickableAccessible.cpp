/*
 * Registers a Qt accessibility factory for ClickableLabel. The interface takes its role from the
 * label's kind and its name from the shown text when no name is set. Page tabs report their
 * selection, and a press action calls activate on enabled labels other than pictures. The factory
 * is installed once per process.
 */
#include "platform/ui/ClickableAccessible.h"

#include "platform/ui/PictureBox.h"

#include <QAccessibleWidget>

namespace {
// Picture, and any other kind, maps to Graphic.
QAccessible::Role roleOf(ClickableLabel::Kind kind) {
    switch (kind) {
    case ClickableLabel::Kind::Button:
        return QAccessible::Button;
    case ClickableLabel::Kind::Link:
        return QAccessible::Link;
    case ClickableLabel::Kind::PageTab:
        return QAccessible::PageTab;
    case ClickableLabel::Kind::Picture:
        break;
    }
    return QAccessible::Graphic;
}

class ClickableAccessible : public QAccessibleWidget {
public:
    explicit ClickableAccessible(ClickableLabel* label) : QAccessibleWidget(label) {}

    QAccessible::Role role() const override { return roleOf(label()->kind()); }

    // A label named for what it does (the clock: "日期时间") still tells what it shows.
    QString text(QAccessible::Text t) const override {
        const QString shown = label()->text();
        const QString name = label()->accessibleName();
        // No name set: the shown text is the name, e.g. a button showing "确定" is named "确定".
        if (t == QAccessible::Name && name.isEmpty())
            return shown;
        QString text = QAccessibleWidget::text(t);
        // A name differing from the shown text adds that text to the description: name "日期时间"
        // showing "12:30" gives description "12:30", or "x 12:30" when the base gives "x".
        if (t == QAccessible::Description && !name.isEmpty() && !shown.isEmpty() && shown != name)
            text = text.isEmpty() ? shown : text + QLatin1Char(' ') + shown;
        return text;
    }

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        // Only page tabs are selectable, and selected follows isCurrent.
        if (label()->kind() == ClickableLabel::Kind::PageTab) {
            state.selectable = true;
            state.selected = label()->isCurrent();
        }
        return state;
    }

    QStringList actionNames() const override {
        QStringList names = QAccessibleWidget::actionNames();
        // Pictures and disabled labels offer no press action; prepending makes press the first
        // action listed.
        if (label()->kind() != ClickableLabel::Kind::Picture && label()->isEnabled())
            names.prepend(pressAction());
        return names;
    }

    void doAction(const QString& action) override {
        // Checking actionNames keeps a tool from pressing a picture or a disabled label; other
        // actions go to the base.
        if (action == pressAction() && actionNames().contains(action))
            label()->activate();
        else
            QAccessibleWidget::doAction(action);
    }

private:
    // The cast holds because the factory makes this interface only for ClickableLabel objects.
    ClickableLabel* label() const { return static_cast<ClickableLabel*>(widget()); }
};

QAccessibleInterface* clickableFactory(const QString&, QObject* object) {
    if (auto* label = qobject_cast<ClickableLabel*>(object))
        return new ClickableAccessible(label);
    // nullptr lets other factories or Qt's default handle other objects.
    return nullptr;
}
} // namespace

void installClickableAccessibility() {
    // A function-local static runs its initializer only once, even when many labels call this.
    static const bool installed = [] {
        QAccessible::installFactory(clickableFactory);
        return true;
    }();
    (void)installed;
}
