// The menu of a card's file list: open the file's folder, copy its path, and
// check or uncheck the highlighted rows; and the same from the keyboard.
#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QItemSelectionModel>
#include <QMenu>
#include <QProcess>
#include <QStringList>
#include <QUrl>
#include <algorithm>

#include "disk_cleaner_app.h"
#include "explorer_select.h"
#include "file_list_model.h"
#include "file_list_view.h"

namespace {

std::vector<int> highlighted_rows(const CategoryCard& card) {
    std::vector<int> rows;
    for (const QModelIndex& index : card.tree->selectionModel()->selectedRows()) rows.push_back(index.row());
    std::sort(rows.begin(), rows.end());
    return rows;
}

// The file's folder in the system's file manager, with the file selected
// where the file manager can be asked to: Explorer on Windows, and on Linux
// any file manager that offers the freedesktop.org FileManager1 interface;
// otherwise the folder alone.
void show_in_system_folder(const QString& path) {
#ifdef _WIN32
    QProcess explorer;
    explorer.setProgram(QStringLiteral("explorer.exe"));
    explorer.setNativeArguments(explorer_select_argument(path));
    explorer.startDetached();
#else
    const QString folder = QFileInfo(path).path();
    auto* ask = new QProcess(qApp);
    QObject::connect(ask, &QProcess::finished, ask, [ask, folder](int code, QProcess::ExitStatus status) {
        if (status != QProcess::NormalExit || code != 0)
            QDesktopServices::openUrl(QUrl::fromLocalFile(folder));
        ask->deleteLater();
    });
    QObject::connect(ask, &QProcess::errorOccurred, ask, [ask, folder](QProcess::ProcessError error) {
        if (error != QProcess::FailedToStart) return;
        QDesktopServices::openUrl(QUrl::fromLocalFile(folder));
        ask->deleteLater();
    });
    ask->start(QStringLiteral("dbus-send"),
               {QStringLiteral("--session"), QStringLiteral("--print-reply"),
                QStringLiteral("--dest=org.freedesktop.FileManager1"),
                QStringLiteral("/org/freedesktop/FileManager1"),
                QStringLiteral("org.freedesktop.FileManager1.ShowItems"),
                QStringLiteral("array:string:") + QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded),
                QStringLiteral("string:")});
#endif
}

}  // namespace

std::unique_ptr<QMenu> DiskCleanerApp::file_menu(const std::string& key, int row) {
    CategoryCard* card = category_cards.find(key);
    if (!card || row < 0 || row >= card->model->rowCount()) return nullptr;
    auto menu = std::make_unique<QMenu>();
    menu->setFont(card->tree->font());
    const QString path = QString::fromStdString(card->model->path(row));
    const std::vector<int> highlighted = highlighted_rows(*card);
    menu->addAction(tr("打开所在文件夹"), this, [this, path] {
        if (services_.show_in_folder) services_.show_in_folder(path);
        else show_in_system_folder(path);
    });
    // With several rows highlighted, among them the one clicked, every
    // highlighted path, one per line.
    QStringList paths{path};
    if (highlighted.size() > 1 && std::binary_search(highlighted.begin(), highlighted.end(), row)) {
        paths.clear();
        for (int at : highlighted) paths << QString::fromStdString(card->model->path(at));
    }
    menu->addAction(tr("复制路径"), this,
                    [paths] { QApplication::clipboard()->setText(paths.join(QLatin1Char('\n'))); });
    if (highlighted.size() > 1) {
        menu->addSeparator();
        menu->addAction(tr("勾选选中项"), this, [this, key] { check_highlighted(key, true); });
        menu->addAction(tr("取消勾选选中项"), this, [this, key] { check_highlighted(key, false); });
    }
    return menu;
}

void DiskCleanerApp::check_highlighted(const std::string& key, bool checked) {
    CategoryCard* card = category_cards.find(key);
    if (!card) return;
    const std::vector<int> rows = highlighted_rows(*card);
    card->model->set_checked(rows, checked);
    update_category_select_state(key);
}

// One row toggles exactly as a click on it does. Several highlighted rows
// all take one mark: checked, unless every one of them is checked already.
void DiskCleanerApp::toggle_current(const std::string& key) {
    CategoryCard* card = category_cards.find(key);
    if (!card) return;
    std::vector<int> rows = highlighted_rows(*card);
    if (rows.empty() && card->tree->currentIndex().isValid())
        rows.push_back(card->tree->currentIndex().row());
    if (rows.size() == 1) {
        on_file_click(key, rows.front());
        return;
    }
    if (rows.empty()) return;
    const bool all_checked =
        std::all_of(rows.begin(), rows.end(), [card](int row) { return card->model->is_checked(row); });
    check_highlighted(key, !all_checked);
}
