#include "focus_ring.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QPointer>
#include <QWidget>

#include "theme.h"

namespace focus_ring {
namespace {

constexpr int band = 2;
constexpr theme::Color outer_band{"#000000"};
constexpr theme::Color inner_band = theme::white;

// The ring drawn by a widget of its own, which follows its target and lets
// every mouse event through: around a widget whose content reaches its edges
// (a check box's mark, a link's text), beside it in the same parent; or over
// the edge of a widget that paints itself without it (a message box's
// standard buttons), as a child laid over it.
class RingWidget : public QWidget {
public:
    RingWidget(QWidget* target, bool over)
        : QWidget(over ? target : target->parentWidget()), target_(target), over_(over) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        setFocusPolicy(Qt::NoFocus);
        hide();
        target->installEventFilter(this);
        connect(target, &QObject::destroyed, this, &QObject::deleteLater);
    }

    // Shows the ring where the widget is now, or hides it.
    void follow() {
        const bool show = target_ && target_->isVisible() && shown(target_);
        if (show) {
            setGeometry(over_ ? target_->rect()
                              : target_->geometry().adjusted(-2 * band, -2 * band, 2 * band, 2 * band));
            raise();
        }
        setVisible(show);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        switch (event->type()) {
            case QEvent::ParentChange:
                if (!over_) setParent(target_->parentWidget());
                follow();
                break;
            case QEvent::FocusIn:
            case QEvent::FocusOut:
            case QEvent::Move:
            case QEvent::Resize:
            case QEvent::Show:
            case QEvent::Hide:
            case QEvent::EnabledChange:
                follow();
                break;
            default:
                break;
        }
        return false;
    }
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        paint(painter, rect());
    }

private:
    QPointer<QWidget> target_;
    bool over_;
};

// Follows whether the keyboard or the mouse was used last. It watches the
// whole application, as a mouse press anywhere hides the ring, but only reads
// the events: the widgets draw the ring in their own paint events.
class Tracker : public QObject {
public:
    static Tracker& instance() {
        static Tracker* tracker = [] {
            auto* made = new Tracker();
            made->setParent(qApp);
            qApp->installEventFilter(made);
            return made;
        }();
        return *tracker;
    }

    bool keyboard_in_use() const { return keyboard_; }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        switch (event->type()) {
            case QEvent::KeyPress:
                set_keyboard(true);
                return false;
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonDblClick:
                set_keyboard(false);
                return false;
            default:
                return false;
        }
    }

private:
    static constexpr const char* ring_property = "kestrune_focus_ring_widget";
    friend bool focus_ring::add(QWidget* widget, Place place);

    void set_keyboard(bool keyboard) {
        if (keyboard_ == keyboard) return;
        keyboard_ = keyboard;
        if (QWidget* focused = QApplication::focusWidget()) {
            focused->update();
            if (auto* area = qobject_cast<QAbstractScrollArea*>(focused)) area->viewport()->update();
            if (auto* ring = focused->property(ring_property).value<QWidget*>())
                static_cast<RingWidget*>(ring)->follow();
        }
    }

    bool keyboard_ = false;
};

void fill_frame(QPainter& painter, const QRect& rect, int width, theme::Color name) {
    const QColor color(name);
    painter.fillRect(QRect(rect.left(), rect.top(), rect.width(), width), color);
    painter.fillRect(QRect(rect.left(), rect.bottom() - width + 1, rect.width(), width), color);
    painter.fillRect(QRect(rect.left(), rect.top(), width, rect.height()), color);
    painter.fillRect(QRect(rect.right() - width + 1, rect.top(), width, rect.height()), color);
}

}  // namespace

bool add(QWidget* widget, Place place) {
    Tracker::instance();  // from now on it follows the keyboard
    if (place == Place::inside || (place == Place::outside && !widget->parentWidget())) return true;
    auto* ring = new RingWidget(widget, place == Place::over);
    widget->setProperty(Tracker::ring_property, QVariant::fromValue<QWidget*>(ring));
    return false;
}

bool shown(const QWidget* widget) { return widget->hasFocus() && Tracker::instance().keyboard_in_use(); }

void paint(QPainter& painter, const QRect& rect) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    fill_frame(painter, rect, band, outer_band);
    fill_frame(painter, rect.adjusted(band, band, -band, -band), band, inner_band);
    painter.restore();
}

}  // namespace focus_ring
