#include "flat_button.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QStyleOptionButton>
#include <QStylePainter>

#include "accessible_text.h"
#include "focus_ring.h"

namespace {

// A button with the press action; Qt's own button tells nothing of an open or
// closed state, this one does for a button that opens and closes.
class FlatButtonAccessible : public QAccessibleWidget {
public:
    explicit FlatButtonAccessible(FlatButton* button) : QAccessibleWidget(button, QAccessible::Button) {}

    QString text(QAccessible::Text kind) const override {
        if (kind == QAccessible::Name && widget()->accessibleName().isEmpty())
            return without_emoji(button()->text());
        return QAccessibleWidget::text(kind);
    }
    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        if (const std::optional<bool> expanded = button()->expanded()) {
            state.expandable = true;
            state.expanded = *expanded;
            state.collapsed = !*expanded;
        }
        if (button()->isDown()) state.pressed = true;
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
    return new FlatButtonAccessible(static_cast<FlatButton*>(object));
}

}  // namespace

FlatButton::FlatButton(const QString& text, QWidget* parent, focus_ring::Place ring) : QPushButton(parent) {
    static const bool factory_installed = [] {
        QAccessible::installFactory(&make_accessible);
        return true;
    }();
    (void)factory_installed;
    // The text only now: setting it tells assistive technology, which then
    // makes and keeps the button's interface, and that has to be this class's.
    setText(text);
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleName(without_emoji(text));
    draws_ring_ = focus_ring::add(this, ring);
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

// As QPushButton paints itself, without the style's own focus mark: the focus
// ring shows the focus, and only while the keyboard is in use; on the
// button's edge it goes over the button.
void FlatButton::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    option.state &= ~QStyle::State_HasFocus;
    painter.drawControl(QStyle::CE_PushButton, option);
    if (draws_ring_ && focus_ring::shown(this)) focus_ring::paint(painter, rect());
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
