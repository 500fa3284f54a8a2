/*
 * Puts the program's messages and questions into modal Qt boxes and returns what the user chose.
 * warn, ask_yes_no and inform go through run_box, which builds the box, blocks until it closes and
 * returns the button. inform_failures exists twice: the base class turns the failures into text
 * for inform, while the message box version offers a button that opens a separate window.
 */
#include "dialogs.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QMessageBox>
#include <QPushButton>

#include "failure_details.h"
#include "focus_ring.h"
#include "theme.h"

namespace {

// The buttons' texts are Qt's, in the language ui_language installed.
int run_box(QMessageBox::Icon icon, QWidget* parent, const QString& title, const QString& text,
            QMessageBox::StandardButtons buttons, QMessageBox::StandardButton default_button,
            const QString& details = {}) {
    QMessageBox box(icon, title, text, buttons, parent);
    box.setFont(theme::with_emoji(box.font(), text));
    // button() gives null for a button the box does not have, so one list serves both the OK boxes
    // and the yes/no boxes.
    for (const QMessageBox::StandardButton button : {QMessageBox::Ok, QMessageBox::Yes, QMessageBox::No})
        if (QAbstractButton* widget = box.button(button))
            // The style's own focus mark on 是/否 is too faint to see.
            focus_ring::add(widget, focus_ring::Place::over);
    // Setting a detailed text makes Qt add its own button for showing it, so an empty one is not
    // set.
    if (!details.isEmpty()) box.setDetailedText(details);
    box.setDefaultButton(default_button);
    return box.exec();
}

}  // namespace

void MessageBoxDialogs::warn(QWidget* parent, const QString& title, const QString& text) {
    run_box(QMessageBox::Warning, parent, title, text, QMessageBox::Ok, QMessageBox::Ok);
}

bool MessageBoxDialogs::ask_yes_no(QWidget* parent, const QString& title, const QString& text,
                                   Default default_answer) {
    // Only Yes gives true. Qt treats No as the escape button here, so Esc or closing the box also
    // counts as no, even when Yes is the default.
    return run_box(QMessageBox::Warning, parent, title, text, QMessageBox::Yes | QMessageBox::No,
                   default_answer == Default::yes ? QMessageBox::Yes : QMessageBox::No) == QMessageBox::Yes;
}

void MessageBoxDialogs::inform(QWidget* parent, const QString& title, const QString& text,
                               const QString& details) {
    run_box(QMessageBox::Information, parent, title, text, QMessageBox::Ok, QMessageBox::Ok, details);
}

void Dialogs::inform_failures(QWidget* parent, const QString& title, const QString& text,
                              const kestrune::FailureList& failures) {
    inform(parent, title, text, failure_details(failures));
}

void MessageBoxDialogs::inform_failures(QWidget* parent, const QString& title, const QString& text,
                                        const kestrune::FailureList& failures) {
    // Built here instead of in run_box because the added button is not a standard one: it has to
    // be compared by pointer with clickedButton() while the box still exists.
    QMessageBox box(QMessageBox::Information, title, text, QMessageBox::Ok, parent);
    box.setFont(theme::with_emoji(box.font(), text));
    focus_ring::add(box.button(QMessageBox::Ok), focus_ring::Place::over);
    // Without failures the pointer stays null, and the function ends after the box closes.
    QPushButton* details = failures.empty()
                               ? nullptr
                               : box.addButton(QCoreApplication::translate("Dialogs", "查看失败详情..."),
                                               QMessageBox::ActionRole);
    if (details) focus_ring::add(details, focus_ring::Place::over);
    box.setDefaultButton(QMessageBox::Ok);
    box.exec();
    if (!details || box.clickedButton() != details) return;
    // The window gets its own shared copy of the list, so it does not depend on the caller's
    // reference. It opens after the box has closed, and exec() blocks again until the user leaves
    // it.
    FailureWindow window(std::make_shared<const kestrune::FailureList>(failures), parent);
    window.exec();
}
