#pragma once

#include <QObject>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stop_token>
#include <string>
#include <thread>
#include <vector>

#include "catalogue.h"
#include "category_card.h"
#include "clean_worker.h"
#include "drive_space.h"
#include "file_list_model.h"
#include "keyed_map.h"
#include "recycle_bin.h"
#include "running_programs.h"
#include "scan_types.h"
#include "scan_worker.h"
#include "task_queue.h"

class QComboBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QScrollArea;
class QVBoxLayout;
class QWidget;
class Dialogs;
class QMenu;
struct CleanedRows;
namespace kestrune {
struct CheckedSources;
}

// The rows of a category's result that come from subcategories that may hold
// the user's own files, as [first, last) ranges of indexes into its files.
std::vector<std::pair<std::size_t, std::size_t>> user_file_rows(const kestrune::Category& category,
                                                                const kestrune::CategoryResult& result);

// What the application takes from the system; tests replace them.
struct AppServices {
    std::function<std::vector<kestrune::Category>()> catalogue = &kestrune::get_categories;
    kestrune::DriveQuery drive = kestrune::system_drive_query();
    std::shared_ptr<Dialogs> dialogs;                  // the standard message boxes when empty
    std::function<void(const QString& url)> open_url;  // the default browser when empty
    // Shows a file in the system's file manager; the standard one when empty.
    std::function<void(const QString& path)> show_in_folder;
    // The file names of the running processes' executables.
    std::function<std::vector<std::string>()> running_processes = &kestrune::running_executables;
    // Runs a worker: on a new detached thread, which never keeps the program
    // alive. Tests run it when they choose.
    std::function<void(std::function<void()> worker)> run_worker = [](std::function<void()> worker) {
        std::thread(std::move(worker)).detach();
    };
    // The workers themselves; tests wrap them to act at a known point of a run.
    std::function<void(std::vector<kestrune::Category>, kestrune::ScanEvents)> scan_worker =
        &kestrune::scan_thread;
    std::function<void(kestrune::FileList, kestrune::CleanEvents)> clean_worker = &kestrune::clean_thread;
    // Where workers post their tasks for the UI thread.
    std::shared_ptr<TaskQueue> task_queue;  // one of the window's own when empty
};

// The application: every widget of the main window and every piece of UI
// state, the handlers of the buttons and of the tasks the workers post.
// Everything here runs on the UI thread.
class DiskCleanerApp : public QObject {
    Q_OBJECT
public:
    explicit DiskCleanerApp(QWidget* root, AppServices services = {});
    ~DiskCleanerApp() override;

    // Main window and fixed panels.
    void update_progress(int value, const std::string& text);
    void load_disk_info();

    // Cards.
    void create_category_card(const kestrune::Category& category);
    void toggle_expand(const std::string& key);
    // `prepared`: the rows as the scan worker prepared them (prepare_rows);
    // without, they are prepared here.
    void update_category_card(const std::string& key, std::uint64_t count, std::uint64_t total_size,
                              const std::vector<kestrune::SubcategoryStat>& subcategory_stats,
                              std::optional<PreparedRows> prepared = std::nullopt);

    // Selection.
    void on_file_click(const std::string& key, int row);
    void on_category_select(const std::string& key);
    void update_category_select_state(const std::string& key);
    void select_all();
    void deselect_all();
    kestrune::FileList get_selected_files() const;

    // File list rows.
    // The menu of a card's list for the row at `row` (a row of the list as
    // shown), built for the rows highlighted now; nullptr below the last row.
    std::unique_ptr<QMenu> file_menu(const std::string& key, int row);
    // Checks or unchecks the rows highlighted in a card's list.
    void check_highlighted(const std::string& key, bool checked);
    // Space or Return in a card's list: toggles the highlighted rows, or the
    // current one when none is highlighted.
    void toggle_current(const std::string& key);

    // Scan and reset.
    // The card being walked: "正在扫描..." and, from the worker's counts (at
    // most every 100 ms), "正在扫描... 已发现 52,341 个文件"; nothing once the
    // category's result has come.
    void show_scanning(const std::string& key, std::uint64_t files);
    void start_scan();
    void scan_complete(bool stopped = false);
    void refresh();

    // Clean.
    void start_clean();
    void clean_complete(const kestrune::CleanOutcome& outcome);

    // Stops the running scan or clean before its next folder or file.
    void stop_running();

    // About.
    void show_about();
    void open_url(const QString& url);

    QWidget* root;
    std::vector<kestrune::Category> categories;
    KeyedMap<kestrune::CategoryResult> scan_results;
    KeyedMap<CategoryCard> category_cards;
    KeyedMap<bool> category_expanded;
    KeyedMap<RowMarks> file_selected;
    std::optional<std::uint64_t> disk_before;
    std::optional<std::uint64_t> disk_after;

    QWidget* main_bg = nullptr;
    QLabel* label_disk_before = nullptr;
    QLabel* label_disk_after = nullptr;
    QLabel* label_space_freed = nullptr;
    QPushButton* btn_scan = nullptr;
    QPushButton* btn_clean = nullptr;
    QPushButton* btn_select_all = nullptr;
    QPushButton* btn_deselect_all = nullptr;
    QPushButton* btn_refresh = nullptr;
    QPushButton* btn_about = nullptr;
    QPushButton* btn_space = nullptr;  // opens the space analysis window
    QProgressBar* progress_bar = nullptr;
    QLabel* progress_label = nullptr;
    // "已选择 N 个文件, X": the checked files, updated at every change of a mark.
    QLabel* label_selection = nullptr;
    // Which checked files a clean takes: all, or those not modified for a
    // while (age_options).
    QComboBox* age_choice = nullptr;
    QPushButton* btn_stop = nullptr;  // shown while a scan or a clean runs
    QScrollArea* page = nullptr;      // all of main_bg, scrolled when the window is too short
    QScrollArea* canvas = nullptr;
    QWidget* cards_container = nullptr;

private:
    void center_window();
    void setup_style();
    void build_ui();
    void build_header(QVBoxLayout* column);
    void build_disk_info(QVBoxLayout* column);
    void build_action_buttons(QVBoxLayout* column);
    void build_progress_bar(QVBoxLayout* column);
    void build_cards_area(QVBoxLayout* column);
    // Destroys every card and empties the per-category maps.
    void clear_cards();
    // A fresh card for every category, in catalogue order.
    void create_cards();

    // Sets the progress row from a flow (not from a worker).
    void set_progress_row(int value, const QString& text);
    void show_progress_text(const QString& text);
    // The height the card area needs for one card with its list open.
    int open_card_height() const;
    // Posts tasks from a worker thread to the UI thread, where they run in
    // posting order. Copied into the worker: a task that arrives after this
    // object is gone is dropped.
    struct Poster {
        std::shared_ptr<TaskQueue> queue;
        void operator()(std::function<void()> task) const { queue->post(std::move(task)); }
    };
    Poster poster() const { return Poster{tasks_}; }
    void on_scan_delivery(std::uint64_t scan_id, const std::string& key, kestrune::CategoryResult result,
                          const std::vector<kestrune::SubcategoryStat>& stats, PreparedRows prepared);
    void on_scan_complete(std::uint64_t scan_id, bool stopped);
    // False when programs behind the checked files run and the user would
    // rather not clean now.
    bool confirm_running_programs(const kestrune::CheckedSources& sources);
    QPushButton* build_stop_button(QWidget* parent);
    // A scan or clean starts or ends: the stop button shows while it runs.
    std::stop_token begin_run();
    void end_run();
    void on_clean_progress(int value, std::string text);
    // After a clean: the rows whose files are gone show deleted, and their
    // cards count what remains.
    void show_deleted(const std::vector<CleanedRows>& cleaned,
                      const std::vector<std::vector<std::size_t>>& gone);
    void show_remaining_figures(const std::string& key);
    QString remaining_text() const;
    void show_selection_total();
    // Scrolls the card area, then the page, so that `widget` (on a card) is seen.
    void bring_into_view(QWidget* widget);
    std::vector<std::string> category_keys() const;
    const kestrune::Category* category_of(const std::string& key) const;
    void flush_clean_progress();

    AppServices services_;
    std::shared_ptr<Dialogs> dialogs_;
    QVBoxLayout* cards_layout_ = nullptr;
    // Each scan's identifier; a refresh moves on to a new one, so that the
    // tasks of the scan it superseded are recognised and ignored.
    std::uint64_t current_scan_ = 0;
    // The clean worker posts a progress update per file; they are shown at
    // most once per frame, the last one always.
    std::optional<std::pair<int, std::string>> pending_clean_progress_;
    bool clean_progress_scheduled_ = false;
    std::shared_ptr<TaskQueue> tasks_;
    std::optional<std::stop_source> run_stop_;
    // Checked files the running clean keeps for being recent.
    std::uint64_t skipped_recent_ = 0;
    void set_box(CategoryCard& card, bool checked);
};
