#pragma once

#include <QDialog>
#include <functional>

class QLabel;

// "关于 Kestrune": name, version, the maker's company, web address and contact
// address, the footer notice and a close button. Pressing the web address
// calls `open_url` with it; nothing else is ever opened.
class AboutDialog : public QDialog {
public:
    AboutDialog(QWidget* parent, std::function<void(const QString&)> open_url);

    QLabel* website_label = nullptr;
    QLabel* email_label = nullptr;
    QLabel* footer_label = nullptr;
};
