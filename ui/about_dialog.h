#pragma once

#include <QDialog>

class QLabel;
class QPushButton;
class QVBoxLayout;

// "关于 Kestrune": name, version, the maker's company, web address and contact
// address, the footer notice and a close button. Pressing the web address
// asks for it to be opened; nothing else ever is.
class AboutDialog : public QDialog {
    Q_OBJECT
public:
    explicit AboutDialog(QWidget* parent);

    QLabel* website_label = nullptr;
    QLabel* email_label = nullptr;
    QLabel* footer_label = nullptr;
    QPushButton* close_button = nullptr;

Q_SIGNALS:
    void website_pressed(const QString& url);

private:
    QWidget* build_background();
    QVBoxLayout* build_card(QWidget* background);
    void build_details(QVBoxLayout* column);
    void build_website(QWidget* inner);
    void build_footer(QVBoxLayout* column);
    void fit_to_screen(const QWidget* content);
};
