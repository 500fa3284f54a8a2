#pragma once

class QPainter;
class QRect;
class QWidget;

// Where the keyboard's focus is, drawn so that it can be seen: a ring of two
// bands, black outside and white inside, over the widget's own edge or around
// it. Against any colour at least one of the two stands out by 4.5:1, so the
// ring shows on every button colour, on the white cards and in the lists alike.
//
// Like a web page's focus-visible, the ring shows only while the keyboard is
// in use: a press of a mouse button hides it, the next key brings it back. A
// window used with the mouse looks exactly as it is drawn without it.
namespace focus_ring {

enum class Place {
    inside,   // over the widget's own edge: for a button, whose text has room around it
    outside,  // around the widget, in its parent: for a widget whose content reaches its edges
    over,     // as inside, drawn by a widget laid over it: for a widget that paints itself without it
};

// Shows the ring for `widget` while it has the focus and the keyboard is in
// use. A widget cannot draw beyond its own rect: the ring outside it is drawn
// by a widget of its own beside it in its parent, which covers nothing of it,
// follows it and lets every mouse event through. True when `widget` is to
// draw the ring itself, at the end of its own paintEvent (if shown(), paint()
// over its rect): for a ring inside, or outside a widget without a parent.
// A ring over a widget is drawn by a child of it laid over it, at its edge.
bool add(QWidget* widget, Place place = Place::inside);

// Whether `widget` has the focus while the keyboard is in use.
bool shown(const QWidget* widget);

// The ring, inside `rect`.
void paint(QPainter& painter, const QRect& rect);

}  // namespace focus_ring
