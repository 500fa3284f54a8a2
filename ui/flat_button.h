#pragma once

#include <QPushButton>
#include <optional>

#include "focus_ring.h"

// A button of the window's own look (theme::flat_button). Besides a click,
// Space and Return press it; it shows the keyboard's focus ring, and tells a
// screen reader its text without emoji. A button that opens and closes
// something (a card's details button) also tells whether it is open.
class FlatButton : public QPushButton {
    Q_OBJECT
public:
    // `ring`: where the focus ring goes (outside for a button drawn without
    // room around its text).
    explicit FlatButton(const QString& text, QWidget* parent = nullptr,
                        focus_ring::Place ring = focus_ring::Place::inside);

    // Makes the button one that opens and closes, now open or closed.
    void set_expanded(bool expanded);
    std::optional<bool> expanded() const { return expanded_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    std::optional<bool> expanded_;
    bool draws_ring_ = true;
};
