// "⏹ 停止" at the right end of the progress row: shown while a scan or a
// clean runs, it asks the worker to stop before its next folder or file. The
// worker then completes as usual with what it has done.
#include "disk_cleaner_app.h"
#include "flat_button.h"
#include "theme.h"

QPushButton* DiskCleanerApp::build_stop_button(QWidget* parent) {
    // Written like the label beside it; the margin is the gap to the label,
    // and goes with the button when it is hidden.
    // Text without padding: the focus ring goes around the button.
    auto* button = new FlatButton(tr("⏹ 停止"), parent, focus_ring::Place::outside);
    button->setFont(theme::font(10, true));
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(
        QStringLiteral("QPushButton { color: %1; background-color: %2; border: none; padding: 0px;"
                       " margin-left: 12px; }"
                       " QPushButton:pressed { color: %3; }"
                       " QPushButton:disabled { color: %4; }")
            .arg(QLatin1String(theme::muted_text), QLatin1String(theme::white),
                 QLatin1String(theme::title_text), QLatin1String(theme::grey_text)));
    button->hide();
    connect(button, &QPushButton::clicked, this, &DiskCleanerApp::stop_running);
    return button;
}

std::stop_token DiskCleanerApp::begin_run() {
    run_stop_.emplace();
    btn_stop->setEnabled(true);
    btn_stop->show();
    return run_stop_->get_token();
}

void DiskCleanerApp::end_run() {
    run_stop_.reset();
    btn_stop->hide();
}

void DiskCleanerApp::stop_running() {
    if (!run_stop_) return;
    run_stop_->request_stop();
    // Until the worker has answered, a second press has nothing to stop.
    btn_stop->setEnabled(false);
}
