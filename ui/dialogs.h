#pragma once

#include <QString>

#include "clean_failure.h"

class QWidget;

// The three message boxes of the program, behind an interface so that tests
// can answer them. All are modal over `parent`.
class Dialogs {
public:
    enum class Default { yes, no };

    virtual ~Dialogs() = default;
    virtual void warn(QWidget* parent, const QString& title, const QString& text) = 0;
    // A yes/no question with a warning icon; true for yes. `default_answer` is
    // what Enter gives.
    virtual bool ask_yes_no(QWidget* parent, const QString& title, const QString& text,
                            Default default_answer = Default::yes) = 0;
    // With `details`, the box can show them on request, in a text field.
    virtual void inform(QWidget* parent, const QString& title, const QString& text,
                        const QString& details = {}) = 0;
    // The result of a clean with failures: the box offers the window that
    // lists them. Here, the failures go to inform() as text.
    virtual void inform_failures(QWidget* parent, const QString& title, const QString& text,
                                 const kestrune::FailureList& failures);
};

// The system's standard message boxes.
class MessageBoxDialogs : public Dialogs {
public:
    void warn(QWidget* parent, const QString& title, const QString& text) override;
    bool ask_yes_no(QWidget* parent, const QString& title, const QString& text,
                    Default default_answer = Default::yes) override;
    void inform(QWidget* parent, const QString& title, const QString& text,
                const QString& details = {}) override;
    // "查看失败详情..." beside OK opens the failure window (FailureWindow).
    void inform_failures(QWidget* parent, const QString& title, const QString& text,
                         const kestrune::FailureList& failures) override;
};
