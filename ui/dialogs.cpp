#include "dialogs.h"

#include <QAbstractButton>
#include <QMessageBox>

#include "theme.h"

namespace {

// Button texts in the interface's language, whatever the system's.
int run_box(QMessageBox::Icon icon, QWidget* parent, const QString& title, const QString& text,
            QMessageBox::StandardButtons buttons, QMessageBox::StandardButton default_button) {
    QMessageBox box(icon, title, text, buttons, parent);
    box.setFont(theme::with_emoji(box.font(), text));
    const std::pair<QMessageBox::StandardButton, const char16_t*> texts[] = {
        {QMessageBox::Ok, u"确定"}, {QMessageBox::Yes, u"是"}, {QMessageBox::No, u"否"}};
    for (const auto& [button, label] : texts)
        if (QAbstractButton* widget = box.button(button)) widget->setText(QString::fromUtf16(label));
    box.setDefaultButton(default_button);
    return box.exec();
}

}  // namespace

void MessageBoxDialogs::warn(QWidget* parent, const QString& title, const QString& text) {
    run_box(QMessageBox::Warning, parent, title, text, QMessageBox::Ok, QMessageBox::Ok);
}

bool MessageBoxDialogs::ask_yes_no(QWidget* parent, const QString& title, const QString& text) {
    return run_box(QMessageBox::Warning, parent, title, text, QMessageBox::Yes | QMessageBox::No,
                   QMessageBox::Yes) == QMessageBox::Yes;
}

void MessageBoxDialogs::inform(QWidget* parent, const QString& title, const QString& text) {
    run_box(QMessageBox::Information, parent, title, text, QMessageBox::Ok, QMessageBox::Ok);
}
