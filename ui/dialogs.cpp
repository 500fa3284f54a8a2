#include "dialogs.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QEvent>
#include <QMessageBox>
#include <QPushButton>
#include <QTranslator>

#include "failure_details.h"
#include "focus_ring.h"
#include "theme.h"

namespace {

// The message box's own "Show Details..." and "Hide Details..." buttons, in
// the interface's language whatever the system's. The box sets their text
// itself each time it opens or closes the details, so only a translation
// reaches them.
class DetailsButtonTexts : public QTranslator {
public:
    bool isEmpty() const override { return false; }
    QString translate(const char* context, const char* source, const char* disambiguation = nullptr,
                      int n = -1) const override {
        Q_UNUSED(disambiguation);
        Q_UNUSED(n);
        if (qstrcmp(context, "QMessageBox") != 0) return {};
        if (qstrcmp(source, "Show Details...") == 0) return QStringLiteral("显示详细信息...");
        if (qstrcmp(source, "Hide Details...") == 0) return QStringLiteral("隐藏详细信息...");
        return {};
    }
};

void install_details_texts() {
    static DetailsButtonTexts* texts = nullptr;
    if (texts) return;
    texts = new DetailsButtonTexts();
    texts->setParent(QCoreApplication::instance());
    QCoreApplication::installTranslator(texts);
    // The change of language reaches the widgets as a posted event, upon
    // which a message box puts back its buttons' standard texts: let it pass
    // before the box gets its own.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
}

// Button texts in the interface's language, whatever the system's.
int run_box(QMessageBox::Icon icon, QWidget* parent, const QString& title, const QString& text,
            QMessageBox::StandardButtons buttons, QMessageBox::StandardButton default_button,
            const QString& details = {}) {
    if (!details.isEmpty()) install_details_texts();
    QMessageBox box(icon, title, text, buttons, parent);
    box.setFont(theme::with_emoji(box.font(), text));
    const std::pair<QMessageBox::StandardButton, const char16_t*> texts[] = {
        {QMessageBox::Ok, u"确定"}, {QMessageBox::Yes, u"是"}, {QMessageBox::No, u"否"}};
    for (const auto& [button, label] : texts)
        if (QAbstractButton* widget = box.button(button)) {
            widget->setText(QString::fromUtf16(label));
            // The style's own focus mark on 是/否 is too faint to see.
            focus_ring::add(widget, focus_ring::Place::over);
        }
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
    QMessageBox box(QMessageBox::Information, title, text, QMessageBox::Ok, parent);
    box.setFont(theme::with_emoji(box.font(), text));
    box.button(QMessageBox::Ok)->setText(QStringLiteral("确定"));
    focus_ring::add(box.button(QMessageBox::Ok), focus_ring::Place::over);
    QPushButton* details = failures.empty()
                               ? nullptr
                               : box.addButton(QStringLiteral("查看失败详情..."), QMessageBox::ActionRole);
    if (details) focus_ring::add(details, focus_ring::Place::over);
    box.setDefaultButton(QMessageBox::Ok);
    box.exec();
    if (!details || box.clickedButton() != details) return;
    FailureWindow window(std::make_shared<const kestrune::FailureList>(failures), parent);
    window.exec();
}
