#pragma once

#include <QString>

class QWidget;

// The three message boxes of the program, behind an interface so that tests
// can answer them. All are modal over `parent`.
class Dialogs {
public:
    virtual ~Dialogs() = default;
    virtual void warn(QWidget* parent, const QString& title, const QString& text) = 0;
    // A yes/no question with a warning icon; true for yes.
    virtual bool ask_yes_no(QWidget* parent, const QString& title, const QString& text) = 0;
    virtual void inform(QWidget* parent, const QString& title, const QString& text) = 0;
};

// The system's standard message boxes.
class MessageBoxDialogs : public Dialogs {
public:
    void warn(QWidget* parent, const QString& title, const QString& text) override;
    bool ask_yes_no(QWidget* parent, const QString& title, const QString& text) override;
    void inform(QWidget* parent, const QString& title, const QString& text) override;
};
