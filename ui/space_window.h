#pragma once

#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <stop_token>
#include <string>

#include "drive_space.h"
#include "usage_tree.h"

class QLabel;
class QMenu;
class QModelIndex;
class QProgressBar;
class QPushButton;
class QTabWidget;
class QTreeView;
class SpaceFileModel;
class SpaceFolderModel;
class SpaceTypeModel;
class TaskQueue;

// "空间分析 - C:": what fills the drive, counted by one walk on a thread of
// its own, shown as the folder tree, the largest files and the file types.
// A window of its own beside the main one, not modal; it deletes nothing.
// Closing it stops the walk, and nothing the walk posts afterwards reaches
// it.
class SpaceWindow : public QWidget {
    Q_OBJECT
public:
    struct Setup {
        std::string root;    // the folder counted
        QString drive_name;  // in the title
        // The drive's figures, for the bars' whole; none: the counted total.
        std::function<std::optional<kestrune::DriveSpace>()> drive;
    };

    SpaceWindow(Setup setup, QWidget* parent);
    ~SpaceWindow() override;

    // The window of the main window `main`, made and started on first use,
    // then brought to the front.
    static SpaceWindow* show_for(QWidget* main);

    void start();
    void stop();
    bool running() const { return stop_.has_value(); }

    // The view shown as CSV, UTF-8 with a byte-order mark; false when the
    // file cannot be written.
    bool export_csv(const QString& file_name) const;
    // The menu of a view's row: open the folder it is in, copy its path.
    std::unique_ptr<QMenu> row_menu(QTreeView* view, const QModelIndex& index);
    QTreeView* current_view() const;

    QLabel* label_title = nullptr;
    QProgressBar* progress_bar = nullptr;
    QLabel* progress_label = nullptr;
    QPushButton* btn_stop = nullptr;
    QPushButton* btn_export = nullptr;
    QTabWidget* tabs = nullptr;
    QTreeView* folder_view = nullptr;
    QTreeView* file_view = nullptr;
    QTreeView* type_view = nullptr;
    SpaceFolderModel* folder_model = nullptr;
    SpaceFileModel* file_model = nullptr;
    SpaceTypeModel* type_model = nullptr;
    std::shared_ptr<const kestrune::UsageTree> tree;

    // Replaced in tests: what "打开所在文件夹" does with a path, and where
    // "导出 CSV" writes (empty: nothing).
    std::function<void(const QString& path)> show_in_folder;
    std::function<QString()> ask_csv_file;

Q_SIGNALS:
    void walk_finished();

private:
    QTreeView* make_view(QWidget* parent, const QString& name);
    void on_progress(const kestrune::UsageProgress& progress);
    void on_complete(std::shared_ptr<const kestrune::UsageTree> counted);
    void export_shown();

    Setup setup_;
    std::optional<kestrune::DriveSpace> drive_;
    std::shared_ptr<TaskQueue> tasks_;
    std::optional<std::stop_source> stop_;
};
