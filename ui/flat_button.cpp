#include "flat_button.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QKeyEvent>

#include "accessible_text.h"
#include "focus_ring.h"

namespace {

// Qt's own button tells nothing of an open or closed state: a button that
// opens and closes gets this one, a button with an expandable state and the
// press action.
class ExpandableButtonAccessible : public QAccessibleWidget {
public:
    explicit ExpandableButtonAccessible(FlatButton* button)
        : QAccessibleWidget(button, QAccessible::Button) {}

    QString text(QAccessible::Text kind) const override {
        if (kind == QAccessible::Name && widget()->accessibleName().isEmpty())
            return without_emoji(button()->text());
        return QAccessibleWidget::text(kind);
    }
    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.expandable = true;
        state.expanded = button()->expanded().value_or(false);
        state.collapsed = !state.expanded;
        return state;
    }
    QStringList actionNames() const override {
        return QStringList{pressAction()} + QAccessibleWidget::actionNames();
    }
    void doAction(const QString& name) override {
        if (name != pressAction()) QAccessibleWidget::doAction(name);
        else if (button()->isEnabled()) button()->click();
    }

private:
    FlatButton* button() const { return static_cast<FlatButton*>(widget()); }
};

QAccessibleInterface* make_accessible(const QString& class_name, QObject* object) {
    if (class_name != QLatin1String("FlatButton")) return nullptr;
    auto* button = static_cast<FlatButton*>(object);
    // Any other: Qt's own button, found by the next class name.
    if (!button->expanded()) return nullptr;
    return new ExpandableButtonAccessible(button);
}

}  // namespace

FlatButton::FlatButton(const QString& text, QWidget* parent) : QPushButton(text, parent) {
    static const bool factory_installed = [] {
        QAccessible::installFactory(&make_accessible);
        return true;
    }();
    (void)factory_installed;
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleName(without_emoji(text));
    focus_ring::add(this);
}

void FlatButton::set_expanded(bool expanded) {
    const bool changed = expanded_ != expanded;
    expanded_ = expanded;
    if (!changed || !QAccessible::isActive()) return;
    QAccessible::State states;
    states.expanded = true;
    states.collapsed = true;
    QAccessibleStateChangeEvent event(this, states);
    QAccessible::updateAccessibility(&event);
}

void FlatButton::keyPressEvent(QKeyEvent* event) {
    // Space is the button's own; Return presses it too, as in a dialog.
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && !event->isAutoRepeat() && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        event->accept();
        click();
        return;
    }
    QPushButton::keyPressEvent(event);
}
